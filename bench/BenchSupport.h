// What the frame benchmarks share: clocks and medians, a count of the main thread's heap
// allocations, the requests sent to the display server, and child processes whose output
// lines are read back.
#ifndef ORRIVANE_BENCH_BENCHSUPPORT_H
#define ORRIVANE_BENCH_BENCHSUPPORT_H

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

double MonotonicSeconds();
std::int64_t MonotonicNanoseconds();
double Median(std::vector<double> values_p);

// Counts malloc, calloc and realloc made on the thread that called Start, whoever makes them
// (the framework, SDL, Mesa), between Start and Stop.
namespace AllocationCounter
{
void Start();
std::int64_t Stop();
} // namespace AllocationCounter

// A window of the given size on X11 with a double-buffered compatibility OpenGL context made
// current, as the framework asks for one; false, with SDL's reason on stderr, when there is none.
bool OpenGlWindow(int width_p, int height_p, SDL_Window*& window_p, SDL_GLContext& context_p);

// The number of requests sent so far on the display connection of this SDL window (X11).
std::uint64_t DisplayRequests(SDL_Window* window_p);

// The path of a program in the folder this one was started from.
std::string BesideThisProgram(const char* program_p);

// A child process whose standard output is read line by line.
class Child
{
public:
    explicit Child(const std::vector<std::string>& arguments_p);
    ~Child();
    // The next line, without its end; false at the end of the output.
    bool ReadLine(std::string& line_p);
    // The value of the first line "key value..." with this key, read on from here.
    std::string ValueOf(const std::string& key_p);
    int Wait();
    pid_t Id() const { return id_m; }

private:
    pid_t id_m = -1;
    FILE* output_m = nullptr;
};

// A benchmark game runs in a folder of its own under the temporary directory, where the
// framework writes its reports, with OpenAL's silent device: sound is not measured, and ALSA's
// complaints stay out of the tables. The folder goes when this does.
class BenchFolder
{
public:
    explicit BenchFolder(const std::string& name_p);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

private:
    std::string directory_m;
};

// Processor seconds a process has used so far (user and system).
double ProcessorSecondsOf(pid_t process_p);

#endif
