// What a game sets of its window and loop, read back through the window system on the
// platform's window (the null backend's on Linux, a real one under Wine): the title in the
// caption, the swap interval, and the frame limit, which sleeps rather than spins.
#include "GameHooks.h"
#include "LoopInput.h"
#include "ProcessorTime.h"
#include "TestClock.h"
#include "WindowCaption.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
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
    EXPECT_LE(rate_l, 33.0);
    EXPECT_GE(rate_l, 15.0);
    // Sleeping, the loop takes a small part of one core; spinning, all of it.
    EXPECT_LT(processor_l, 0.5 * wall_l) << processor_l << " s of " << wall_l << " s";
}
} // namespace
