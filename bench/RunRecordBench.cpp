// What recording a run costs: the writer's per-frame call for an empty frame (the loop's own
// readings, quiet, so a run record is written again in place), the same with its clocks
// jittered (quiet frames of a few shapes, still runs) and for a busy one (messages,
// a controller moving, checks), each beside a plain pwrite(2) of the same bytes to the same
// kind of file, timed in the same benchmark (vs_plain_write is ours / that); and the bytes a
// minute of scripted play takes, at 60 and 1,000 frames a second, with clocks steady and
// jittered. The loop's empty frame, for the share: orrivane_frame_bench.
#include "PlayScript.h"
#include "RunRecordWriter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Every allocation of the program is counted, to show a frame's write takes none.
extern "C"
{
    void* __libc_malloc(size_t size_p);
    void* __libc_calloc(size_t count_p, size_t size_p);
    void* __libc_realloc(void* block_p, size_t size_p);
}

namespace
{
std::atomic<long long> allocations_s{0};
} // namespace

extern "C" void* malloc(size_t size_p)
{
    ++allocations_s;
    return __libc_malloc(size_p);
}

extern "C" void* calloc(size_t count_p, size_t size_p)
{
    ++allocations_s;
    return __libc_calloc(count_p, size_p);
}

extern "C" void* realloc(void* block_p, size_t size_p)
{
    ++allocations_s;
    return __libc_realloc(block_p, size_p);
}

namespace
{
// The benchmarks' files go in a folder of their own, removed again as the program ends.
char folder_s[] = "/tmp/orrivane-run-record-bench-XXXXXX";

void RemoveFolder()
{
    rmdir(folder_s);
}

std::string Folder()
{
    static const bool made_s = [] {
        bool made_l = mkdtemp(folder_s) != nullptr;
        if (made_l)
        {
            std::atexit(RemoveFolder);
        }
        return made_l;
    }();
    return made_s ? folder_s : "/tmp";
}

std::uint64_t SizeOf(const std::string& file_p)
{
    struct stat status_l
    {
    };
    return stat(file_p.c_str(), &status_l) == 0 ? static_cast<std::uint64_t>(status_l.st_size) : 0;
}

RunRecord::Header BenchHeader()
{
    RunRecord::Header header_l;
    header_l.buildId = std::vector<std::uint8_t>(20, 0xAB);
    header_l.seed = 42;
    return header_l;
}

// Nanoseconds a pwrite of length_p bytes takes, each at the offset the frame's own went to.
double PlainWriteNanoseconds(std::size_t length_p, bool inPlace_p, int times_p)
{
    std::string file_l = Folder() + "/plain";
    int descriptor_l = open(file_l.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::vector<std::uint8_t> bytes_l(length_p, 0x5A);
    off_t at_l = 0;
    auto start_l = std::chrono::steady_clock::now();
    for (int time_l = 0; time_l < times_p; ++time_l)
    {
        benchmark::DoNotOptimize(pwrite(descriptor_l, bytes_l.data(), length_p, at_l));
        at_l += inPlace_p ? 0 : static_cast<off_t>(length_p);
    }
    double elapsed_l =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start_l)
            .count();
    close(descriptor_l);
    unlink(file_l.c_str());
    return elapsed_l / times_p;
}

void EmptyFrame(RunRecordWriter& writer_p, std::uint64_t frame_p)
{
    XINPUT_STATE rest_l{};
    for (DWORD slot_l = 0; slot_l < XUSER_MAX_COUNT; ++slot_l)
    {
        writer_p.Gamepad(slot_l, ERROR_DEVICE_NOT_CONNECTED, rest_l);
    }
    writer_p.TickCount(static_cast<DWORD>(frame_p));
    writer_p.TickCount(static_cast<DWORD>(frame_p));
    writer_p.ProgramClock(static_cast<std::clock_t>(frame_p));
}

// The loop's readings with its clocks 0 or 1 ms late at random, as an unthrottled loop
// sees them: the quiet frames take a few shapes.
void JitteredFrame(RunRecordWriter& writer_p, std::uint64_t frame_p)
{
    static std::uint32_t noise_s = 2463534242u;
    noise_s ^= noise_s << 13;
    noise_s ^= noise_s >> 17;
    noise_s ^= noise_s << 5;
    EmptyFrame(writer_p, frame_p + (noise_s & 1u));
}

// The mean size of a run record over a run of the most frames it holds: what a quiet
// frame writes in place.
std::size_t RunRecordMeanSize()
{
    std::size_t total_l = 0;
    for (std::size_t count_l = 1; count_l <= RunRecord::runFrames_c; ++count_l)
    {
        total_l += 1 + 1 + 1 + (count_l + 3) / 4 + 4;
    }
    return (total_l + RunRecord::runFrames_c / 2) / RunRecord::runFrames_c;
}

void BusyFrame(RunRecordWriter& writer_p, std::uint64_t frame_p)
{
    for (int message_l = 0; message_l < 8; ++message_l)
    {
        writer_p.Message(WM_MOUSEMOVE, 0,
                         MAKELPARAM((frame_p + message_l) % 800, (frame_p * 3) % 600));
    }
    writer_p.Message(WM_KEYDOWN, 'A', 0x001E0001);
    XINPUT_STATE pad_l{};
    pad_l.dwPacketNumber = static_cast<DWORD>(frame_p);
    pad_l.Gamepad.sThumbLX = static_cast<SHORT>(frame_p * 37);
    pad_l.Gamepad.wButtons = static_cast<WORD>(frame_p & 0xF000);
    writer_p.Gamepad(0, ERROR_SUCCESS, pad_l);
    EmptyFrame(writer_p, frame_p * 17);
    writer_p.Checks(static_cast<std::uint32_t>(frame_p), static_cast<std::uint32_t>(~frame_p));
}

template <void (*Readings)(RunRecordWriter&, std::uint64_t)>
void RecordFrame(benchmark::State& state_p)
{
    std::string file_l = Folder() + "/frames.orv";
    RunRecordWriter writer_l;
    std::string error_l;
    if (!writer_l.Open(file_l, BenchHeader(), error_l))
    {
        state_p.SkipWithError(error_l.c_str());
        return;
    }
    std::uint64_t frame_l = 0;
    // Warmed up: the first frames size the writer's buffers.
    for (int frame_r = 0; frame_r < 100; ++frame_r)
    {
        Readings(writer_l, frame_l++);
        writer_l.EndFrame();
    }
    std::uint64_t before_l = SizeOf(file_l);
    std::uint64_t firstTimed_l = frame_l;
    long long allocationsBefore_l = allocations_s.load();
    auto start_l = std::chrono::steady_clock::now();
    for (auto _ : state_p)
    {
        Readings(writer_l, frame_l++);
        benchmark::DoNotOptimize(writer_l.EndFrame());
    }
    double ours_l =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start_l)
            .count() /
        static_cast<double>(frame_l - firstTimed_l);
    long long allocations_l = allocations_s.load() - allocationsBefore_l;
    std::uint64_t timed_l = frame_l - firstTimed_l;
    std::uint64_t grown_l = SizeOf(file_l) - before_l;
    bool quiet_l = grown_l < timed_l;
    // A quiet frame rewrites its run's record in place; a busy one appends its record.
    std::size_t written_l =
        quiet_l ? RunRecordMeanSize() : static_cast<std::size_t>(grown_l / timed_l);
    writer_l.Finish();
    unlink(file_l.c_str());
    double plain_l = PlainWriteNanoseconds(written_l, quiet_l, 20000);
    state_p.counters["file_bytes_per_frame"] =
        static_cast<double>(grown_l) / static_cast<double>(timed_l);
    state_p.counters["allocations_per_frame"] =
        static_cast<double>(allocations_l) / static_cast<double>(timed_l);
    state_p.counters["written_bytes"] = static_cast<double>(written_l);
    state_p.counters["plain_write_ns"] = plain_l;
    state_p.counters["vs_plain_write"] = plain_l > 0 ? ours_l / plain_l : 0;
}

// Bytes a minute of play takes, written for real; the time is that of writing it.
void MinuteOfPlay(benchmark::State& state_p)
{
    int rate_l = static_cast<int>(state_p.range(0));
    bool jitter_l = state_p.range(1) != 0;
    std::string file_l = Folder() + "/minute.orv";
    std::uint64_t bytes_l = 0;
    for (auto _ : state_p)
    {
        RunRecordWriter writer_l;
        std::string error_l;
        if (!writer_l.Open(file_l, BenchHeader(), error_l))
        {
            state_p.SkipWithError(error_l.c_str());
            return;
        }
        PlayScript play_l(rate_l, jitter_l);
        std::uint64_t frames_l = std::uint64_t(rate_l) * 60;
        for (std::uint64_t frame_l = 0; frame_l < frames_l; ++frame_l)
        {
            play_l.Frame(writer_l, frame_l + 1 == frames_l);
        }
        writer_l.Finish();
        bytes_l = SizeOf(file_l);
    }
    unlink(file_l.c_str());
    state_p.counters["bytes_per_minute"] = static_cast<double>(bytes_l);
    state_p.counters["MB_per_hour"] = static_cast<double>(bytes_l) * 60 / 1e6;
}
} // namespace

BENCHMARK_TEMPLATE(RecordFrame, EmptyFrame)->Name("RecordFrame/empty");
BENCHMARK_TEMPLATE(RecordFrame, JitteredFrame)->Name("RecordFrame/empty_jittered");
BENCHMARK_TEMPLATE(RecordFrame, BusyFrame)->Name("RecordFrame/busy");
BENCHMARK(MinuteOfPlay)
    ->ArgNames({"fps", "jitter"})
    ->Args({60, 0})
    ->Args({60, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
