// The game of the recorded-play benchmark: scripted play (PlayScript's key, mouse, click and
// wheel messages, posted to the window at their moments) on the real loop with the offscreen
// backend, recorded as any game's run is when ORRIVANE_RECORD is set. On "steady" or
// "jittered" a clock of its own gives exactly FPS frames a second (jittered, each frame's
// clock 0 or 1 ms late at random, as an unthrottled loop sees it); on "real" the loop runs
// unthrottled on the system's clock. Prints the frames run and the seconds of play.
// Usage: orrivane_recorded_play_game FPS steady|jittered|real SECONDS
#include "PlayScript.h"

#include "BenchSupport.h"
#include "QRV.h"
#include "WindowSystemHooks.h"
#include "WindowSystemTesting.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{
class PlayClock final : public WindowSystemHooks::ClockSource,
                        public WindowSystemHooks::QueueObserver
{
public:
    PlayClock(int framesPerSecond_p, bool jitter_p, bool real_p)
        : framesPerSecond_m(framesPerSecond_p), jitter_m(jitter_p), real_m(real_p)
    {
    }
    DWORD TickCount() override { return static_cast<DWORD>(start_c + now_m); }
    std::clock_t ProgramClock() override { return static_cast<std::clock_t>(now_m); }
    // The loop finds its queue empty before every frame (again after it has taken what was
    // posted then): the first time, the next frame's moment comes and its messages are posted.
    void QueueEmpty() override;
    void FrameRun() { ++frames_m; }
    std::uint64_t Frames() const { return frames_m; }
    double PlayedSeconds() const;

private:
    static const std::uint64_t start_c = 5000;
    std::uint64_t MillisecondOf(std::uint64_t frame_p);

    int framesPerSecond_m;
    bool jitter_m;
    bool real_m;
    double realStart_m = -1;
    std::uint64_t frames_m = 0;
    std::uint64_t prepared_m = 0;
    std::uint64_t now_m = 0;
    // Play up to here has been posted.
    std::uint64_t postedTo_m = 0;
    std::uint32_t noise_m = 2463534242u;
};

std::uint64_t PlayClock::MillisecondOf(std::uint64_t frame_p)
{
    if (real_m)
    {
        return static_cast<std::uint64_t>((MonotonicSeconds() - realStart_m) * 1000.0);
    }
    std::uint64_t now_l = frame_p * 1000 / static_cast<std::uint64_t>(framesPerSecond_m);
    if (jitter_m)
    {
        noise_m ^= noise_m << 13;
        noise_m ^= noise_m >> 17;
        noise_m ^= noise_m << 5;
        now_l += noise_m & 1u;
    }
    return now_l;
}

void PlayClock::QueueEmpty()
{
    HWND window_l = FindWindowA("Orrivane", nullptr);
    if (window_l == nullptr || prepared_m > frames_m)
    {
        return;
    }
    if (realStart_m < 0)
    {
        realStart_m = MonotonicSeconds();
    }
    ++prepared_m;
    now_m = MillisecondOf(frames_m);
    // What happened up to the frame's moment, in the seconds it happened in.
    while (postedTo_m < now_m)
    {
        std::uint64_t second_l = postedTo_m / 1000;
        std::uint64_t to_l = std::min<std::uint64_t>(now_m, (second_l + 1) * 1000);
        PlayScript::MessagesOf(second_l, static_cast<int>(postedTo_m % 1000),
                               static_cast<int>(to_l - second_l * 1000),
                               [window_l](UINT message_p, WPARAM wParam_p, LPARAM lParam_p) {
                                   PostMessageA(window_l, message_p, wParam_p, lParam_p);
                               });
        postedTo_m = to_l;
    }
}

double PlayClock::PlayedSeconds() const
{
    return real_m ? MonotonicSeconds() - realStart_m : static_cast<double>(now_m) / 1000.0;
}

PlayClock* clock_s = nullptr;
double seconds_s = 0;
} // namespace

int WINAPI WinMain(HINSTANCE instance_p, HINSTANCE, LPSTR commandLine_p, int)
{
    std::istringstream words_l(commandLine_p);
    int framesPerSecond_l = 0;
    std::string kind_l;
    words_l >> framesPerSecond_l >> kind_l >> seconds_s;
    if (framesPerSecond_l <= 0 || seconds_s <= 0 ||
        (kind_l != "steady" && kind_l != "jittered" && kind_l != "real"))
    {
        std::printf("usage: orrivane_recorded_play_game FPS steady|jittered|real SECONDS\n");
        return 2;
    }
    bool real_l = kind_l == "real";
    if (!real_l && !WindowSystemTesting::UseOffscreenBackend())
    {
        std::printf("no OpenGL on the offscreen backend\n");
        return 1;
    }
    PlayClock clock_l(framesPerSecond_l, kind_l == "jittered", real_l);
    clock_s = &clock_l;
    if (!real_l)
    {
        WindowSystemHooks::SetClockSource(&clock_l);
    }
    WindowSystemHooks::SetQueueObserver(&clock_l);
    QRV::qrv_i()->LoadQRV(instance_p);
    WindowSystemHooks::SetQueueObserver(nullptr);
    WindowSystemHooks::SetClockSource(nullptr);
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*) {}

// The frame's moment is the one its queue set; the play ends with the frame that reaches
// its last second.
void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    clock_s->FrameRun();
    if (clock_s->PlayedSeconds() >= seconds_s)
    {
        std::printf("frames %llu\n", static_cast<unsigned long long>(clock_s->Frames()));
        std::printf("seconds %.4f\n", clock_s->PlayedSeconds());
        std::fflush(stdout);
        PostQuitMessage(0);
    }
}

void QRV::Destroy() {}
