// What a streamed sound costs a frame: the sound manager's per-frame call, which refills the
// stream's buffers on the main thread, timed at 60 frames a second while a minute of stereo Ogg
// Vorbis plays in a loop on OpenAL's silent device, beside the same call with nothing streamed
// (its device check alone). Refilling in the frame, not on a thread of its own, is right while
// a refill stays a small part of a frame: the figures say whether it does.
#include "BenchSupport.h"

#include "Sound.h"
#include "SoundManager.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
constexpr double frameSeconds_c = 1.0 / 60.0;

bool WriteMusic(const char* file_p, int seconds_p)
{
    SF_INFO info_l{};
    info_l.samplerate = 44100;
    info_l.channels = 2;
    info_l.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file_l = sf_open(file_p, SFM_WRITE, &info_l);
    if (file_l == nullptr)
    {
        return false;
    }
    std::vector<float> second_l(44100 * 2);
    for (int s_l = 0; s_l < seconds_p; ++s_l)
    {
        for (int frame_l = 0; frame_l < 44100; ++frame_l)
        {
            double time_l = s_l + frame_l / 44100.0;
            float value_l = 0.3f * static_cast<float>(std::sin(2 * M_PI * 440 * time_l) +
                                                      std::sin(2 * M_PI * 659 * time_l));
            second_l[2 * frame_l] = value_l;
            second_l[2 * frame_l + 1] = -value_l;
        }
        sf_writef_float(file_l, second_l.data(), 44100);
    }
    sf_close(file_l);
    return true;
}

struct Figures
{
    double median_m;
    double percentile99_m;
    double worst_m;
    double total_m;
    std::int64_t allocations_m;
};

// Frames for the given seconds: each call timed, the rest of the frame slept.
Figures Frames(SoundManager* manager_p, double seconds_p)
{
    std::vector<double> calls_l;
    std::int64_t allocations_l = 0;
    double end_l = MonotonicSeconds() + seconds_p;
    while (MonotonicSeconds() < end_l)
    {
        double start_l = MonotonicSeconds();
        AllocationCounter::Start();
        manager_p->UpdateSound();
        allocations_l += AllocationCounter::Stop();
        double took_l = MonotonicSeconds() - start_l;
        calls_l.push_back(took_l);
        std::this_thread::sleep_for(std::chrono::duration<double>(frameSeconds_c - took_l));
    }
    double total_l = 0;
    for (double call_l : calls_l)
    {
        total_l += call_l;
    }
    std::vector<double> sorted_l = calls_l;
    std::sort(sorted_l.begin(), sorted_l.end());
    return {Median(calls_l), sorted_l[sorted_l.size() * 99 / 100], sorted_l.back(),
            total_l / seconds_p, allocations_l};
}
} // namespace

int main()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!WriteMusic("sound-stream-bench.ogg", 60))
    {
        std::fprintf(stderr, "cannot write sound-stream-bench.ogg\n");
        return 1;
    }
    SoundManager* manager_l = SoundManager::soundManager_i();
    manager_l->InitilizeSoundManager();
    Sound music_l(1);
    if (!music_l.StreamSound("sound-stream-bench.ogg"))
    {
        std::fprintf(stderr, "%s\n", music_l.GetLoadError().c_str());
        return 1;
    }
    manager_l->InitializeSound(&music_l);
    manager_l->AssignSource(&music_l, true);

    Figures alone_l = Frames(manager_l, 2.0);
    manager_l->Play(&music_l);
    Figures streaming_l = Frames(manager_l, 10.0);
    manager_l->Stop(&music_l);
    manager_l->DestorySound(&music_l);
    manager_l->DestroySoundManager();
    std::remove("sound-stream-bench.ogg");

    std::printf("The sound manager's per-frame call at 60 frames a second (%u cores)\n",
                std::thread::hardware_concurrency());
    std::printf("%-34s %10s %10s %10s %14s %12s\n", "", "median", "99th", "worst", "share of time",
                "allocations");
    for (const auto& [name_l, figures_l] :
         {std::pair<const char*, Figures>{"device check alone (reference)", alone_l},
          std::pair<const char*, Figures>{"streaming stereo Ogg Vorbis", streaming_l}})
    {
        std::printf("%-34s %7.1f us %7.1f us %7.1f us %13.3f%% %12lld\n", name_l,
                    figures_l.median_m * 1e6, figures_l.percentile99_m * 1e6,
                    figures_l.worst_m * 1e6, figures_l.total_m * 100.0,
                    static_cast<long long>(figures_l.allocations_m));
    }
    std::printf("worst streaming call: %.1f%% of a 60 Hz frame, %.1f times the reference's worst\n",
                streaming_l.worst_m / frameSeconds_c * 100.0,
                streaming_l.worst_m / alone_l.worst_m);
    return 0;
}
