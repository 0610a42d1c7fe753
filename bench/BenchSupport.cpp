#include "BenchSupport.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern "C"
{
    // glibc's own entry points: calling malloc from the replacement below would recurse without
    // end.
    void* __libc_malloc(size_t size_p);
    void* __libc_calloc(size_t count_p, size_t size_p);
    void* __libc_realloc(void* block_p, size_t size_p);
}
extern char** environ;

namespace
{
std::atomic<bool> counting_s{false};
std::atomic<std::int64_t> allocations_s{0};
pthread_t countedThread_s;

// Runs inside every replaced allocation call, so it must not allocate itself.
void Count()
{
    if (counting_s.load(std::memory_order_relaxed) &&
        pthread_equal(pthread_self(), countedThread_s))
    {
        allocations_s.fetch_add(1, std::memory_order_relaxed);
    }
}
} // namespace

// The program's own malloc family comes first for every library in the process.
extern "C" void* malloc(size_t size_p)
{
    Count();
    return __libc_malloc(size_p);
}

extern "C" void* calloc(size_t count_p, size_t size_p)
{
    Count();
    return __libc_calloc(count_p, size_p);
}

extern "C" void* realloc(void* block_p, size_t size_p)
{
    Count();
    return __libc_realloc(block_p, size_p);
}

void AllocationCounter::Start()
{
    // The flag is raised last, so this thread's counting begins with its id stored and the total
    // at zero.
    countedThread_s = pthread_self();
    allocations_s = 0;
    counting_s = true;
}

std::int64_t AllocationCounter::Stop()
{
    counting_s = false;
    return allocations_s.load();
}

double MonotonicSeconds()
{
    return static_cast<double>(MonotonicNanoseconds()) / 1e9;
}

std::int64_t MonotonicNanoseconds()
{
    timespec now_l{};
    clock_gettime(CLOCK_MONOTONIC, &now_l);
    return static_cast<std::int64_t>(now_l.tv_sec) * 1000000000 + now_l.tv_nsec;
}

double Median(std::vector<double> values_p)
{
    if (values_p.empty())
    {
        return 0.0;
    }
    std::sort(values_p.begin(), values_p.end());
    // For 9, 1, 4, 2 the sorted middle index is 2, giving (2 + 4) / 2 = 3.
    std::size_t middle_l = values_p.size() / 2;
    return values_p.size() % 2 == 1 ? values_p[middle_l]
                                    : (values_p[middle_l - 1] + values_p[middle_l]) / 2.0;
}

std::uint64_t DisplayRequests(SDL_Window* window_p)
{
    SDL_SysWMinfo info_l;
    // SDL checks this version before filling the structure, so it has to be set before the call.
    SDL_VERSION(&info_l.version);
    if (window_p == nullptr || !SDL_GetWindowWMInfo(window_p, &info_l) ||
        info_l.subsystem != SDL_SYSWM_X11)
    {
        return 0;
    }
    // This is the serial number of the next request, so only the difference of two readings is a
    // count.
    return XNextRequest(info_l.info.x11.display);
}

std::string BesideThisProgram(const char* program_p)
{
    char self_l[4096] = {};
    ssize_t length_l = readlink("/proc/self/exe", self_l, sizeof self_l - 1);
    std::string path_l(self_l, length_l > 0 ? static_cast<std::size_t>(length_l) : 0);
    return path_l.substr(0, path_l.rfind('/') + 1) + program_p;
}

Child::Child(const std::vector<std::string>& arguments_p)
{
    int pipe_l[2];
    if (pipe(pipe_l) != 0)
    {
        std::perror("pipe");
        std::exit(1);
    }
    posix_spawn_file_actions_t actions_l;
    posix_spawn_file_actions_init(&actions_l);
    // The child performs these actions in the order they are added, before the program starts.
    posix_spawn_file_actions_adddup2(&actions_l, pipe_l[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions_l, pipe_l[0]);
    posix_spawn_file_actions_addopen(&actions_l, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv_l;
    for (const std::string& argument_l : arguments_p)
    {
        argv_l.push_back(const_cast<char*>(argument_l.c_str()));
    }
    argv_l.push_back(nullptr);
    if (posix_spawn(&id_m, argv_l[0], &actions_l, nullptr, argv_l.data(), environ) != 0)
    {
        std::perror(argv_l[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions_l);
    // While the parent held this write end, reading would never reach the end of the output.
    close(pipe_l[1]);
    output_m = fdopen(pipe_l[0], "r");
}

Child::~Child()
{
    // The pipe is closed before waiting, so a child still writing cannot block for ever on a full
    // pipe.
    if (output_m != nullptr)
    {
        std::fclose(output_m);
    }
    if (id_m > 0)
    {
        Wait();
    }
}

bool Child::ReadLine(std::string& line_p)
{
    // A line longer than 4095 characters comes back in pieces over several calls.
    char buffer_l[4096];
    if (output_m == nullptr || std::fgets(buffer_l, sizeof buffer_l, output_m) == nullptr)
    {
        return false;
    }
    line_p = buffer_l;
    while (!line_p.empty() && (line_p.back() == '\n' || line_p.back() == '\r'))
    {
        line_p.pop_back();
    }
    return true;
}

// Lines passed over are gone, so keys must be asked for in the order they are printed. A missing
// key uses up the rest of the output and gives an empty string.
std::string Child::ValueOf(const std::string& key_p)
{
    std::string line_l;
    while (ReadLine(line_l))
    {
        if (line_l.compare(0, key_p.size() + 1, key_p + " ") == 0)
        {
            return line_l.substr(key_p.size() + 1);
        }
    }
    return std::string();
}

// Gives -1 for a child ended by a signal. The id is cleared once reaped, so a later call does not
// wait and returns 0.
int Child::Wait()
{
    int status_l = 0;
    if (id_m > 0)
    {
        waitpid(id_m, &status_l, 0);
        id_m = -1;
    }
    return WIFEXITED(status_l) ? WEXITSTATUS(status_l) : -1;
}

double ProcessorSecondsOf(pid_t process_p)
{
    std::ifstream stat_l("/proc/" + std::to_string(process_p) + "/stat");
    std::string text_l((std::istreambuf_iterator<char>(stat_l)), std::istreambuf_iterator<char>());
    // Fields after the command name, which ends with the last ')'.
    std::istringstream fields_l(text_l.substr(text_l.rfind(')') + 2));
    std::string field_l;
    double ticks_l = 0;
    // Numbering starts at 3, the first field after the name. Fields 14 and 15 are user and system
    // time in clock ticks: 150 + 50 at 100 ticks a second is 2 s.
    for (int index_l = 3; index_l <= 15 && fields_l >> field_l; ++index_l)
    {
        if (index_l == 14 || index_l == 15)
        {
            ticks_l += std::stod(field_l);
        }
    }
    return ticks_l / static_cast<double>(sysconf(_SC_CLK_TCK));
}

BenchFolder::BenchFolder(const std::string& name_p)
{
    // The final 0 keeps a driver already set in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::filesystem::path directory_l =
        std::filesystem::temp_directory_path() / (name_p + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_l);
    std::filesystem::current_path(directory_l);
    directory_m = directory_l.string();
}

BenchFolder::~BenchFolder()
{
    std::filesystem::path directory_l(directory_m);
    // Steps out first, so the working directory is not the one being removed.
    std::filesystem::current_path(directory_l.parent_path());
    std::filesystem::remove_all(directory_l);
}

bool OpenGlWindow(int width_p, int height_p, SDL_Window*& window_p, SDL_GLContext& context_p)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    window_p = nullptr;
    context_p = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    window_p = SDL_CreateWindow("", 0, 0, width_p, height_p, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    context_p = window_p != nullptr ? SDL_GL_CreateContext(window_p) : nullptr;
    if (context_p == nullptr)
    {
        std::fprintf(stderr, "no OpenGL window: %s\n", SDL_GetError());
        return false;
    }
    return true;
}
