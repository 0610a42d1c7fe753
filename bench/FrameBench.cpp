// Runs the frame benchmarks side by side and prints their tables: the framework's frame path
// against a hand-written loop of the same OpenGL calls, the empty frame and the start-up
// against a bare SDL2 window, the allocations and display requests of steady frames, and the
// processor time of an inactive window. Usage: orrivane_frame_bench [--quick]
#include "BenchSupport.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The numbers one run printed; the two counts are totals over its measured frames, not per frame.
struct EmptyRun
{
    double medianMs = 0;
    long long allocations = 0;
    long long requests = 0;
    int captionChanges = 0;
};

// Runs the command to its end. The keys are read in the order both programs print them, because
// ValueOf cannot go back.
EmptyRun RunEmpty(const std::vector<std::string>& command_p)
{
    Child child_l(command_p);
    EmptyRun run_l;
    // The leading "0" turns a missing value into 0 instead of an exception and leaves others
    // unchanged: "01.25" is still 1.25.
    run_l.medianMs = std::stod("0" + child_l.ValueOf("median_ms"));
    run_l.allocations = std::stoll("0" + child_l.ValueOf("allocations"));
    run_l.requests = std::stoll("0" + child_l.ValueOf("requests"));
    // The bare reference prints no such line, so the search runs to the end of its output and the
    // count stays 0.
    std::string changes_l = child_l.ValueOf("caption_changes");
    run_l.captionChanges = changes_l.empty() ? 0 : std::stoi(changes_l);
    child_l.Wait();
    return run_l;
}

struct Startup
{
    double mainMs = -1;
    double presentedMs = -1;
};

// From process start to its entry point, and to the first presented frame.
Startup StartupOf(const std::vector<std::string>& command_p)
{
    std::int64_t start_l = MonotonicNanoseconds();
    Child child_l(command_p);
    std::string main_l = child_l.ValueOf("main");
    std::string presented_l = child_l.ValueOf("presented");
    child_l.Wait();
    Startup startup_l;
    if (!main_l.empty() && !presented_l.empty())
    {
        startup_l.mainMs = static_cast<double>(std::stoll(main_l) - start_l) / 1e6;
        startup_l.presentedMs = static_cast<double>(std::stoll(presented_l) - start_l) / 1e6;
    }
    return startup_l;
}

// A reference of zero or less, as after a failed run, gives 0 rather than a division by zero.
double Ratio(double ours_p, double reference_p)
{
    return reference_p > 0 ? ours_p / reference_p : 0;
}
} // namespace

int main(int argc_p, char** argv_p)
{
    bool quick_l = argc_p > 1 && std::strcmp(argv_p[1], "--quick") == 0;
    if (argc_p > 1 && !quick_l)
    {
        std::printf("usage: orrivane_frame_bench [--quick]\n"
                    "Prints the frame benchmarks; --quick leaves out the sprite scenes.\n");
        return std::strcmp(argv_p[1], "--help") == 0 ? 0 : 2;
    }
    const std::string game_l = BesideThisProgram("orrivane_frame_bench_game");
    const std::string bare_l = BesideThisProgram("orrivane_bare_reference");
    const std::string startup_l = BesideThisProgram("orrivane_startup_game");
    std::printf("Orrivane frame benchmarks: %u cores, display %s\n\n",
                std::thread::hardware_concurrency(), getenv("DISPLAY") ? getenv("DISPLAY") : "?");

    if (!quick_l)
    {
        std::printf("Frame time, N textured rotated 32 x 32 sprites (median ms)\n");
        std::printf("%8s %12s %12s %8s\n", "N", "framework", "reference", "ratio");
        Child sprites_l({game_l, "sprites"});
        std::string line_l;
        while (sprites_l.ReadLine(line_l))
        {
            std::istringstream fields_l(line_l);
            std::string key_l;
            int count_l = 0;
            double framework_l = 0;
            double reference_l = 0;
            if (fields_l >> key_l >> count_l >> framework_l >> reference_l && key_l == "sprites")
            {
                std::printf("%8d %12.3f %12.3f %8.3f\n", count_l, framework_l, reference_l,
                            Ratio(framework_l, reference_l));
                std::fflush(stdout);
            }
        }
        sprites_l.Wait();
        std::printf("\n");
    }

    std::vector<double> framework_l;
    std::vector<double> bare_l_times;
    EmptyRun lastFramework_l;
    EmptyRun lastBare_l;
    for (int round_l = 0; round_l < 3; ++round_l)
    {
        lastFramework_l = RunEmpty({game_l, "empty"});
        lastBare_l = RunEmpty({bare_l, "empty", "1000"});
        framework_l.push_back(lastFramework_l.medianMs);
        bare_l_times.push_back(lastBare_l.medianMs);
    }
    double frameworkEmpty_l = Median(framework_l);
    double bareEmpty_l = Median(bare_l_times);
    std::printf("Empty scene (median ms a frame, 3 runs of 1,000 frames each)\n");
    std::printf("%12s %12s %8s\n", "framework", "bare SDL2", "ratio");
    std::printf("%12.4f %12.4f %8.3f\n\n", frameworkEmpty_l, bareEmpty_l,
                Ratio(frameworkEmpty_l, bareEmpty_l));

    std::printf("Steady frames (1,000 empty frames after 100 to settle)\n");
    std::printf("  heap allocations on the main thread: framework %lld (caption changed %d times), "
                "bare SDL2 %lld\n",
                lastFramework_l.allocations, lastFramework_l.captionChanges,
                lastBare_l.allocations);
    EmptyRun own_l = RunEmpty({game_l, "null"});
    std::printf("  heap allocations of the framework itself (null backend, 100 sprites): %lld "
                "(caption changed %d times)\n",
                own_l.allocations, own_l.captionChanges);
    std::printf("  display requests per frame: framework %.2f, bare SDL2 %.2f\n\n",
                static_cast<double>(lastFramework_l.requests) / 1000.0,
                static_cast<double>(lastBare_l.requests) / 1000.0);

    // The empty game linked as a game is, beside a bare SDL2 + OpenGL program.
    // The framework opens the sound device at start: so does the second reference.
    std::vector<double> mainFramework_l;
    std::vector<double> mainBare_l;
    std::vector<double> startFramework_l;
    std::vector<double> startBare_l;
    std::vector<double> startSound_l;
    const int startups_l = 30;
    for (int round_l = 0; round_l < startups_l; ++round_l)
    {
        Startup ours_l = StartupOf({startup_l});
        Startup reference_l = StartupOf({bare_l, "startup"});
        Startup sound_l = StartupOf({bare_l, "startup", "sound"});
        mainFramework_l.push_back(ours_l.mainMs);
        startFramework_l.push_back(ours_l.presentedMs);
        mainBare_l.push_back(reference_l.mainMs);
        startBare_l.push_back(reference_l.presentedMs);
        startSound_l.push_back(sound_l.presentedMs);
    }
    std::printf("Start-up from process start (median ms of 30, alternating)\n");
    std::printf("%22s %12s %12s %8s\n", "", "framework", "bare SDL2", "ratio");
    std::printf("%22s %12.2f %12.2f %8.3f\n", "to main", Median(mainFramework_l),
                Median(mainBare_l), Ratio(Median(mainFramework_l), Median(mainBare_l)));
    std::printf("%22s %12.1f %12.1f %8.3f\n", "to the first frame", Median(startFramework_l),
                Median(startBare_l), Ratio(Median(startFramework_l), Median(startBare_l)));
    std::printf("%22s %12.1f %12.1f %8.3f  (the reference opening OpenAL's device too)\n\n",
                "to the first frame", Median(startFramework_l), Median(startSound_l),
                Ratio(Median(startFramework_l), Median(startSound_l)));

    Child inactive_l({game_l, "inactive"});
    double activeCpu_l = 0;
    double inactiveCpu_l = -1;
    if (inactive_l.ValueOf("inactive") == "ready")
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        double before_l = ProcessorSecondsOf(inactive_l.Id());
        std::this_thread::sleep_for(std::chrono::seconds(5));
        inactiveCpu_l = ProcessorSecondsOf(inactive_l.Id()) - before_l;
        activeCpu_l = before_l;
    }
    kill(inactive_l.Id(), SIGTERM);
    int status_l = inactive_l.Wait();
    std::printf("Inactive window: %.2f s of processor time over 5 s (%.2f s in the ~1 s active "
                "before), exit status %d after SIGTERM\n",
                inactiveCpu_l, activeCpu_l, status_l);
    return 0;
}
