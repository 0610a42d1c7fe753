// What a game sets of its window and loop, read back through the window system on the
// platform's window (the null backend's on Linux, a real one under Wine): the title in the
// caption, the swap interval, and the frame limit, which sleeps rather than spins.
#include "GameHooks.h"
#include "LoopInput.h"
#include "ProcessorTime.h"
#include "Render2D.h"
#include "TestClock.h"
#include "WindowCaption.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace
{
typedef BOOL(WINAPI* SetIntervalFunction)(int);
typedef int(WINAPI* GetIntervalFunction)();

std::string Caption()
{
    return WindowCaption::Read(LoopInput::GameWindow());
}

int SwapIntervalNow()
{
    GetIntervalFunction get_l = reinterpret_cast<GetIntervalFunction>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglGetSwapIntervalEXT")));
    return get_l != nullptr ? get_l() : -1;
}

struct Placement
{
    RECT outer;
    RECT client;
    LONG style;
    // What the frame and the renderer were told.
    int width;
    int height;
    int renderWidth;
    int renderHeight;
};

Placement PlacementNow()
{
    HWND window_l = LoopInput::GameWindow();
    Placement placement_l = {};
    GetWindowRect(window_l, &placement_l.outer);
    GetClientRect(window_l, &placement_l.client);
    placement_l.style = static_cast<LONG>(GetWindowLongA(window_l, GWL_STYLE));
    placement_l.width = WindowManager::winManager_i()->GetWidth();
    placement_l.height = WindowManager::winManager_i()->GetHeight();
    placement_l.renderWidth = Render2D::render2D_i()->GetWidth();
    placement_l.renderHeight = Render2D::render2D_i()->GetHeight();
    return placement_l;
}

int Width(const RECT& rect_p)
{
    return rect_p.right - rect_p.left;
}

int Height(const RECT& rect_p)
{
    return rect_p.bottom - rect_p.top;
}

class WindowSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { LoopInput::UseTestWindow(); }
    void TearDown() override { TestClock::Detach(); }
};

TEST_F(WindowSettingsTest, TitleIsShownAtOnceThenBesideTheRateAndCanBeTakenAway)
{
    // Program clock per frame (seconds): second 2 closes a measurement of 5 frames over 2
    // seconds, as the caption without a title shows it.
    const std::vector<std::clock_t> seconds_l = {0, 0, 1, 1, 2, 2, 2};
    std::vector<std::string> captions_l;
    std::string atOnce_l;
    TestClock::Set(1000, 0);
    GameHooks game_l;
    game_l.initialize = [&] {
        WindowManager::winManager_i()->SetTitle("Gründlich \xE2\x98\x85");
        atOnce_l = Caption();
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        int frame_l = static_cast<int>(captions_l.size());
        captions_l.push_back(Caption());
        if (frame_l == 6)
        {
            WindowManager::winManager_i()->SetTitle("");
            captions_l.push_back(Caption());
            QuitGame();
            return;
        }
        TestClock::Set(1000, seconds_l[frame_l] * 1000);
    };
    RunGame(game_l);
    EXPECT_EQ(atOnce_l, "Gründlich \xE2\x98\x85");
    const std::string title_l = "Gründlich \xE2\x98\x85";
    EXPECT_EQ(captions_l, (std::vector<std::string>{title_l, title_l, title_l, title_l, title_l,
                                                    title_l + " · 2", title_l + " · 2", "2"}));
}

TEST_F(WindowSettingsTest, SwapIntervalIsSetThroughTheDriversExtension)
{
    std::vector<int> seen_l;
    std::vector<bool> taken_l;
    GameHooks game_l;
    game_l.initialize = [&] {
        WindowManager* window_l = WindowManager::winManager_i();
        for (int interval_l : {0, 1, 0})
        {
            taken_l.push_back(window_l->SetSwapInterval(interval_l));
            seen_l.push_back(SwapIntervalNow());
        }
        taken_l.push_back(window_l->SetSwapInterval(-1));
        QuitGame();
    };
    RunGame(game_l);
    EXPECT_EQ(taken_l, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(seen_l, (std::vector<int>{0, 1, 0}));
}

TEST_F(WindowSettingsTest, ClientSizeIsSetInInitializeAndTheFrameGrowsAroundIt)
{
    Placement before_l = {};
    Placement after_l = {};
    Placement firstFrame_l = {};
    std::vector<bool> taken_l;
    GameHooks game_l;
    game_l.initialize = [&] {
        WindowManager* window_l = WindowManager::winManager_i();
        before_l = PlacementNow();
        for (std::pair<int, int> size_l :
             {std::make_pair(0, 200), std::make_pair(200, -1), std::make_pair(640, 360)})
        {
            taken_l.push_back(window_l->SetClientSize(size_l.first, size_l.second));
        }
        after_l = PlacementNow();
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        firstFrame_l = PlacementNow();
        QuitGame();
    };
    RunGame(game_l);
    EXPECT_EQ(taken_l, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Width(before_l.client), 800);
    EXPECT_EQ(Height(before_l.client), 600);
    for (const Placement& placement_l : {after_l, firstFrame_l})
    {
        EXPECT_EQ(Width(placement_l.client), 640);
        EXPECT_EQ(Height(placement_l.client), 360);
        EXPECT_EQ(placement_l.width, 640);
        EXPECT_EQ(placement_l.height, 360);
        EXPECT_EQ(placement_l.renderWidth, 640);
        EXPECT_EQ(placement_l.renderHeight, 360);
        // The same frame, at the same place.
        EXPECT_EQ(Width(placement_l.outer) - 640, Width(before_l.outer) - 800);
        EXPECT_EQ(Height(placement_l.outer) - 360, Height(before_l.outer) - 600);
        EXPECT_EQ(placement_l.outer.left, before_l.outer.left);
        EXPECT_EQ(placement_l.outer.top, before_l.outer.top);
    }
}

TEST_F(WindowSettingsTest, FullscreenCoversTheDisplayAndGoesBackToTheSizeAndPlaceBefore)
{
    Placement windowed_l = {};
    Placement full_l = {};
    Placement back_l = {};
    MONITORINFO display_l = {};
    display_l.cbSize = sizeof display_l;
    bool fullFlag_l = false;
    GameHooks game_l;
    game_l.initialize = [&] {
        WindowManager* window_l = WindowManager::winManager_i();
        // Where a user might have left it.
        SetWindowPos(LoopInput::GameWindow(), nullptr, 30, 20, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        window_l->SetClientSize(640, 360);
        windowed_l = PlacementNow();
        GetMonitorInfoA(MonitorFromWindow(LoopInput::GameWindow(), MONITOR_DEFAULTTONEAREST),
                        &display_l);
    };
    int frame_l = 0;
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        WindowManager* window_l = WindowManager::winManager_i();
        if (frame_l == 0)
        {
            window_l->SetFullscreen(true);
            full_l = PlacementNow();
            fullFlag_l = window_l->IsFullscreen();
        }
        else if (frame_l == 2)
        {
            window_l->SetFullscreen(false);
            back_l = PlacementNow();
            QuitGame();
        }
        ++frame_l;
    };
    RunGame(game_l);
    const RECT& whole_l = display_l.rcMonitor;
    ASSERT_GT(Width(whole_l), 0);
    EXPECT_TRUE(fullFlag_l);
    EXPECT_EQ(windowed_l.outer.left, 30);
    EXPECT_EQ(windowed_l.outer.top, 20);
    // Borderless: the client area is the display's whole rectangle.
    EXPECT_EQ(full_l.outer.left, whole_l.left);
    EXPECT_EQ(full_l.outer.top, whole_l.top);
    EXPECT_EQ(Width(full_l.outer), Width(whole_l));
    EXPECT_EQ(Height(full_l.outer), Height(whole_l));
    EXPECT_EQ(Width(full_l.client), Width(whole_l));
    EXPECT_EQ(Height(full_l.client), Height(whole_l));
    EXPECT_EQ(full_l.width, Width(whole_l));
    EXPECT_EQ(full_l.renderHeight, Height(whole_l));
    EXPECT_EQ(full_l.style & WS_CAPTION, 0);
    // Back as it was: frame, size, place and what the renderer draws into.
    EXPECT_EQ(back_l.outer.left, windowed_l.outer.left);
    EXPECT_EQ(back_l.outer.top, windowed_l.outer.top);
    EXPECT_EQ(Width(back_l.outer), Width(windowed_l.outer));
    EXPECT_EQ(Height(back_l.outer), Height(windowed_l.outer));
    EXPECT_EQ(Width(back_l.client), 640);
    EXPECT_EQ(Height(back_l.client), 360);
    EXPECT_EQ(back_l.style, windowed_l.style);
    EXPECT_EQ(back_l.renderWidth, 640);
    EXPECT_EQ(back_l.renderHeight, 360);
}

// The system's clocks: the limit is real time. Without it the loop runs frames back to back,
// thousands a second on one whole core.
TEST_F(WindowSettingsTest, FrameLimitSleepsOutTheRestOfEachFrame)
{
    TestClock::Detach();
    const double runSeconds_c = 1.5;
    int frames_l = 0;
    std::chrono::steady_clock::time_point start_l;
    double startProcessor_l = 0.0;
    double wall_l = 0.0;
    double processor_l = 0.0;
    GameHooks game_l;
    game_l.initialize = [] { WindowManager::winManager_i()->SetFrameLimit(30); };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        std::chrono::steady_clock::time_point now_l = std::chrono::steady_clock::now();
        if (frames_l++ == 0)
        {
            start_l = now_l;
            startProcessor_l = ProcessorTime::Seconds();
            return;
        }
        wall_l = std::chrono::duration<double>(now_l - start_l).count();
        if (wall_l >= runSeconds_c)
        {
            processor_l = ProcessorTime::Seconds() - startProcessor_l;
            QuitGame();
        }
    };
    RunGame(game_l);
    double rate_l = (frames_l - 1) / wall_l;
    RecordProperty("framesPerSecond", std::to_string(rate_l));
    RecordProperty("processorShare", std::to_string(processor_l / wall_l));
    EXPECT_LE(rate_l, 33.0);
    EXPECT_GE(rate_l, 15.0);
    // Sleeping, the loop takes a small part of one core; spinning, all of it.
    EXPECT_LT(processor_l, 0.5 * wall_l) << processor_l << " s of " << wall_l << " s";
}
} // namespace
