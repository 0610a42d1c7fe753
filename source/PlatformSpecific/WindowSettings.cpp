// What a game sets of its window and its loop: the title, the swap interval and the frame
// limit, each through the window system's own calls.
#include "WindowManager.h"

#include "GeneralPurposeFunctions.h"
#include "RunReadings.h"
#include "WindowCaption.h"

#include <thread>

namespace
{
typedef BOOL(WINAPI* SwapIntervalFunction)(int);
} // namespace

void WindowManager::SetTitle(const std::string& title_p)
{
    gameTitle_m = title_p;
    captionStale_m = true;
    if (currentWindow_m != nullptr)
    {
        ShowCaption();
    }
}

// Every frame sets the caption; its text is made anew only when it changes, so a steady frame
// allocates nothing. A rate of 0 shows as no number.
void WindowManager::ShowCaption()
{
    int shown_l = static_cast<int>(fps_m);
    bool replaying_l = RunReadings::runReadings_i()->Replaying();
    if (shown_l != captionValue_m || replaying_l != captionReplay_m || captionStale_m)
    {
        captionValue_m = shown_l;
        captionReplay_m = replaying_l;
        captionStale_m = false;
        std::string number_l = shown_l == 0 ? std::string() : tostring<int>(shown_l);
        std::string rate_l = !replaying_l       ? number_l
                             : number_l.empty() ? std::string("Replay")
                                                : "Replay · " + number_l;
        captionText_m = gameTitle_m.empty() ? rate_l
                        : rate_l.empty()    ? gameTitle_m
                                            : gameTitle_m + " · " + rate_l;
        caption_m->SetText(captionText_m);
    }
    caption_m->Show(currentWindow_m);
}

bool WindowManager::SetSwapInterval(int interval_p)
{
    if (interval_p < 0)
    {
        return false;
    }
    swapInterval_m = interval_p;
    return glRenderingContext_m == nullptr || ApplySwapInterval();
}

// The driver's extension, looked up while the context is current, as the system requires.
bool WindowManager::ApplySwapInterval()
{
    if (swapInterval_m < 0)
    {
        return true;
    }
    SwapIntervalFunction set_l = reinterpret_cast<SwapIntervalFunction>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglSwapIntervalEXT")));
    return set_l != nullptr && set_l(swapInterval_m) != FALSE;
}

void WindowManager::SetFrameLimit(int framesPerSecond_p)
{
    frameLimit_m = framesPerSecond_p > 0 ? framesPerSecond_p : 0;
    nextFrame_m = std::chrono::steady_clock::time_point();
}

// Frames are due one period apart; one more than a period late starts the schedule anew, so
// that a stall is not made up by frames back to back.
void WindowManager::WaitForFrameLimit()
{
    if (frameLimit_m == 0)
    {
        return;
    }
    std::chrono::steady_clock::time_point now_l = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration period_l =
        std::chrono::nanoseconds(1000000000 / frameLimit_m);
    if (nextFrame_m + period_l < now_l)
    {
        nextFrame_m = now_l;
    }
    else
    {
        std::this_thread::sleep_until(nextFrame_m);
    }
    nextFrame_m += period_l;
}
