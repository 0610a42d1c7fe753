// Starts a program and sends it SIGTERM (or the signal --signal names: HUP, INT, TERM) a given
// time after its exec succeeded, and again a given time later if asked; prints nothing, exits
// with the program's own exit status (128 + the signal's number if a signal ended it). The
// moment of the exec is known exactly: a pipe that closes on exec ends the wait for it. With
// --once-caught the time counts from the moment the program has a handler for the signal
// instead, however long the loader took to get there. The program starts with the signal's
// default action, as from a terminal, whatever this tool was started with.
// Usage: signal-after-exec [--signal NAME] [--once-caught] FIRST_MS [SECOND_MS] -- PROGRAM
//        [ARGUMENT...]
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// Whether the process has a handler for the signal, by the caught-signals mask the kernel
// shows.
bool Catches(pid_t process_p, int signal_p)
{
    std::string path_l = "/proc/" + std::to_string(process_p) + "/status";
    FILE* status_l = std::fopen(path_l.c_str(), "r");
    if (status_l == nullptr)
    {
        return false;
    }
    char line_l[256];
    unsigned long long caught_l = 0;
    while (std::fgets(line_l, sizeof line_l, status_l) != nullptr)
    {
        if (std::sscanf(line_l, "SigCgt: %llx", &caught_l) == 1)
        {
            break;
        }
    }
    std::fclose(status_l);
    return (caught_l & (1ull << (signal_p - 1))) != 0;
}

int Usage()
{
    std::fprintf(
        stderr,
        "usage: signal-after-exec [--signal HUP|INT|TERM] [--once-caught] FIRST_MS [SECOND_MS] "
        "-- PROGRAM [ARGUMENT...]\n"
        "Runs PROGRAM and sends it the signal (SIGTERM if not named) FIRST_MS after its exec, "
        "and again SECOND_MS after that if given; exits with PROGRAM's status.\n");
    return 2;
}

int SignalNamed(const char* name_p)
{
    const struct
    {
        const char* name;
        int number;
    } signals_l[] = {{"HUP", SIGHUP}, {"INT", SIGINT}, {"TERM", SIGTERM}};
    for (const auto& signal_l : signals_l)
    {
        if (std::strcmp(name_p, signal_l.name) == 0)
        {
            return signal_l.number;
        }
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    int signal_l = SIGTERM;
    if (argc > 2 && std::strcmp(argv[1], "--signal") == 0)
    {
        signal_l = SignalNamed(argv[2]);
        argc -= 2;
        argv += 2;
    }
    bool onceCaught_l = argc > 1 && std::strcmp(argv[1], "--once-caught") == 0;
    if (onceCaught_l)
    {
        --argc;
        ++argv;
    }
    int separator_l = 1;
    while (separator_l < argc && std::strcmp(argv[separator_l], "--") != 0)
    {
        ++separator_l;
    }
    if (signal_l == 0 || argc < 2 || std::strcmp(argv[1], "--help") == 0 || separator_l < 2 ||
        separator_l > 3 || separator_l + 1 >= argc)
    {
        return Usage();
    }
    int first_l = std::atoi(argv[1]);
    int second_l = separator_l == 3 ? std::atoi(argv[2]) : -1;
    int exec_l[2];
    if (pipe2(exec_l, O_CLOEXEC) != 0)
    {
        std::perror("signal-after-exec: pipe");
        return 2;
    }
    pid_t child_l = fork();
    if (child_l == 0)
    {
        close(exec_l[0]);
        std::signal(signal_l, SIG_DFL);
        execv(argv[separator_l + 1], argv + separator_l + 1);
        _exit(127);
    }
    close(exec_l[1]);
    char byte_l = 0;
    while (read(exec_l[0], &byte_l, 1) < 0 && errno == EINTR)
    {
    }
    for (int waited_l = 0; onceCaught_l && !Catches(child_l, signal_l) && waited_l < 10000;
         ++waited_l)
    {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(first_l));
    kill(child_l, signal_l);
    if (second_l >= 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(second_l));
        kill(child_l, signal_l);
    }
    int status_l = 0;
    while (waitpid(child_l, &status_l, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status_l) ? WEXITSTATUS(status_l) : 128 + WTERMSIG(status_l);
}
