// What recording a run costs the framework's loop, and the bytes it writes, through the
// framework's own path (ORRIVANE_RECORD, as any game is recorded).
//
// RecordingCost: the loop's frame on a window of the display (orrivane_frame_bench_game
// "steady N": N textured rotated sprites, 0 for the empty frame) run live and recorded, one
// process each, in rounds that alternate which goes first; the recording goes to a file in a
// folder of its own, removed after each run. A run's frame time is the median over 20 blocks
// of the mean frame of 30 in a row: every block holds one frame that takes the recording's
// checks (the back buffer read back and hashed, the state's checksum), so their cost counts.
// Medians of the runs: live_ms, recorded_ms and difference_us between them;
// paired_difference_us, the median of each round's difference (what drifts between rounds
// cancels), and that as a share of the live empty frame (of_empty_frame_pct; the empty frame
// is run in the same rounds). Runs differ from each other by more than the cost, so the
// recorded runs also time their own frames apart: checks_frame_extra_ms is how much longer a
// frame that takes the checks is than one that does not, checks_us_per_frame that spread over
// its 30 frames, and checks_of_empty_frame_pct its share of the empty frame.
//
// RecordedPlay: a minute of scripted play (PlayScript: a key tapped, the mouse moved ten times,
// a click and a wheel turn every second) at 60 and 1,000 frames a second on the loop's own
// clock hook, steady or jittered, and 10 s of the unthrottled loop on the system clock
// (fps:0): bytes_per_minute of the file and MB_per_hour extrapolated.
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string recordingFile_s;

std::uint64_t SizeOf(const std::string& file_p)
{
    struct stat status_l
    {
    };
    return stat(file_p.c_str(), &status_l) == 0 ? static_cast<std::uint64_t>(status_l.st_size) : 0;
}

// The recording is asked for as a player would: in the game's environment.
void RecordNextRun(bool recorded_p)
{
    if (recorded_p)
    {
        setenv("ORRIVANE_RECORD", recordingFile_s.c_str(), 1);
    }
    else
    {
        unsetenv("ORRIVANE_RECORD");
    }
}

double Number(Child& child_p, const char* key_p)
{
    return std::atof(child_p.ValueOf(key_p).c_str());
}

struct SteadyRun
{
    double blockMs = 0;
    double checkedMs = 0;
    double uncheckedMs = 0;
};

SteadyRun RunSteady(int sprites_p, bool recorded_p)
{
    RecordNextRun(recorded_p);
    Child child_l(
        {BesideThisProgram("orrivane_frame_bench_game"), "steady " + std::to_string(sprites_p)});
    SteadyRun run_l;
    run_l.blockMs = Number(child_l, "block_ms");
    run_l.checkedMs = Number(child_l, "checked_ms");
    run_l.uncheckedMs = Number(child_l, "unchecked_ms");
    child_l.Wait();
    RecordNextRun(false);
    std::remove(recordingFile_s.c_str());
    return run_l;
}

void RecordingCost(benchmark::State& state_p)
{
    int sprites_l = static_cast<int>(state_p.range(0));
    int rounds_l = static_cast<int>(state_p.range(1));
    std::vector<double> live_l;
    std::vector<double> recorded_l;
    std::vector<double> paired_l;
    std::vector<double> empty_l;
    std::vector<double> checksExtra_l;
    for (auto _ : state_p)
    {
        for (int round_l = 0; round_l < rounds_l; ++round_l)
        {
            bool liveFirst_l = round_l % 2 == 0;
            SteadyRun first_l = RunSteady(sprites_l, !liveFirst_l);
            SteadyRun second_l = RunSteady(sprites_l, liveFirst_l);
            const SteadyRun& live_r = liveFirst_l ? first_l : second_l;
            const SteadyRun& recorded_r = liveFirst_l ? second_l : first_l;
            live_l.push_back(live_r.blockMs);
            recorded_l.push_back(recorded_r.blockMs);
            paired_l.push_back(recorded_r.blockMs - live_r.blockMs);
            checksExtra_l.push_back(recorded_r.checkedMs - recorded_r.uncheckedMs);
            empty_l.push_back(sprites_l == 0 ? live_r.blockMs : RunSteady(0, false).blockMs);
        }
    }
    double empty_m = Median(empty_l);
    double paired_m = Median(paired_l);
    double checks_m = Median(checksExtra_l) / 30.0;
    state_p.counters["live_ms"] = Median(live_l);
    state_p.counters["recorded_ms"] = Median(recorded_l);
    state_p.counters["difference_us"] = (Median(recorded_l) - Median(live_l)) * 1000.0;
    state_p.counters["paired_difference_us"] = paired_m * 1000.0;
    state_p.counters["empty_frame_ms"] = empty_m;
    state_p.counters["of_empty_frame_pct"] = empty_m > 0 ? paired_m / empty_m * 100 : 0;
    state_p.counters["checks_frame_extra_ms"] = Median(checksExtra_l);
    state_p.counters["checks_us_per_frame"] = checks_m * 1000.0;
    state_p.counters["checks_of_empty_frame_pct"] = empty_m > 0 ? checks_m / empty_m * 100 : 0;
}

void RecordedPlay(benchmark::State& state_p)
{
    int rate_l = static_cast<int>(state_p.range(0));
    bool jitter_l = state_p.range(1) != 0;
    bool real_l = rate_l == 0;
    std::string clock_l = real_l ? "real" : jitter_l ? "jittered" : "steady";
    std::string seconds_l = real_l ? "10" : "60";
    double frames_l = 0;
    double played_l = 0;
    std::uint64_t bytes_l = 0;
    for (auto _ : state_p)
    {
        RecordNextRun(true);
        Child child_l({BesideThisProgram("orrivane_recorded_play_game"),
                       std::to_string(real_l ? 1000 : rate_l) + " " + clock_l + " " + seconds_l});
        frames_l = Number(child_l, "frames");
        played_l = Number(child_l, "seconds");
        int status_l = child_l.Wait();
        RecordNextRun(false);
        bytes_l = SizeOf(recordingFile_s);
        std::remove(recordingFile_s.c_str());
        if (status_l != 0 || played_l <= 0)
        {
            state_p.SkipWithError("the recorded game did not run");
            return;
        }
    }
    double perMinute_l = static_cast<double>(bytes_l) * 60.0 / played_l;
    state_p.counters["frames_per_second"] = frames_l / played_l;
    state_p.counters["bytes_per_minute"] = perMinute_l;
    state_p.counters["MB_per_hour"] = perMinute_l * 60 / 1e6;
}
} // namespace

BENCHMARK(RecordingCost)
    ->ArgNames({"sprites", "rounds"})
    ->Args({0, 30})
    ->Args({1000, 16})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(RecordedPlay)
    ->ArgNames({"fps", "jitter"})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({0, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int main(int argc_p, char** argv_p)
{
    BenchFolder folder_l("orrivane-recording-cost-bench");
    char here_l[4096] = {};
    recordingFile_s =
        std::string(getcwd(here_l, sizeof here_l) != nullptr ? here_l : "/tmp") + "/run.orv";
    benchmark::Initialize(&argc_p, argv_p);
    if (benchmark::ReportUnrecognizedArguments(argc_p, argv_p))
    {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
