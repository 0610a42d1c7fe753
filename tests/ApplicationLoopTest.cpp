// The loop with a clock the test sets, on the platform's window (the null backend's on Linux,
// a real one on Windows): ticks, frames, the frame rate in the caption, and the shutdown,
// exactly and whatever the machine's speed. Each test runs in a folder of its own.
#include "DeviceInput.h"
#include "ErrorReport.h"
#include "GameHooks.h"
#include "InputEngine.h"
#include "LoopInput.h"
#include "QRV.h"
#include "TestClock.h"
#include "TimeQRV.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
void SetTestClock(DWORD tickCount_p, std::clock_t programClock_p)
{
    TestClock::Set(tickCount_p, programClock_p);
}

std::string ReadFile(const std::string& name_p)
{
    std::ifstream file_l(name_p, std::ios_base::binary);
    std::ostringstream content_l;
    content_l << file_l.rdbuf();
    return content_l.str();
}

class ApplicationLoopTest : public ::testing::Test
{
protected:
    void SetUp() override { LoopInput::UseTestWindow(); }
    void TearDown() override { TestClock::Detach(); }

    // Runs the game: frame_p is called in every frame's IndepedentUpdate with the frame's
    // number (from 0) and the ticks that frame ran; it returns false to quit.
    void Run(
        DWORD startTick_p, const std::function<bool(int, int)>& frame_p,
        const std::function<void()>& initialize_p = [] {})
    {
        SetTestClock(startTick_p, 0);
        GameHooks game_l;
        game_l.initialize = initialize_p;
        game_l.update = [this](TimeQRV*, InputEngine*) { ++ticks_m; };
        game_l.indepedentUpdate = [this, frame_p](TimeQRV*, InputEngine*) {
            ticksPerFrame_m.push_back(ticks_m);
            ticks_m = 0;
            if (!frame_p(static_cast<int>(ticksPerFrame_m.size()) - 1, ticksPerFrame_m.back()))
            {
                QuitGame();
            }
        };
        game_l.destroy = [this] { destroyed_m = true; };
        RunGame(game_l);
    }

    static HWND Window() { return LoopInput::GameWindow(); }
    static std::string Caption()
    {
        char text_l[64] = {};
        GetWindowTextA(Window(), text_l, sizeof(text_l));
        return text_l;
    }

    int ticks_m = 0;
    std::vector<int> ticksPerFrame_m;
    bool destroyed_m = false;
};

TEST_F(ApplicationLoopTest, TickScheduleWorksOffOwedTicksFiveAFrame)
{
    // Start-up took a second after the window manager was made: 31 ticks are owed (the
    // first is due at 1001, the last at 1990).
    Run(
        1000, [](int frame_p, int) { return frame_p < 8; }, [] { SetTestClock(2000, 0); });
    EXPECT_EQ(ticksPerFrame_m, (std::vector<int>{5, 5, 5, 5, 5, 5, 1, 0, 0}));
}

TEST_F(ApplicationLoopTest, TickIsDueOnlyWhenTheCountIsPastItsTime)
{
    // Each frame's clock is set by the frame before it.
    const std::vector<DWORD> clock_l = {1001, 1033, 1034, 1066, 1067, 1067, 1200};
    Run(1000, [&](int frame_p, int) {
        if (frame_p < static_cast<int>(clock_l.size()))
        {
            SetTestClock(clock_l[frame_p], 0);
        }
        return frame_p < static_cast<int>(clock_l.size());
    });
    // Frame 0 ran at 1000, equal to the first tick's time: not due.
    EXPECT_EQ(ticksPerFrame_m, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 4}));
}

TEST_F(ApplicationLoopTest, TenSecondsAwayOweTicksThatAreWorkedOffNotDropped)
{
    int awayFrame_l = -1;
    Run(1000, [&](int frame_p, int) {
        if (frame_p == 0)
        {
            SetTestClock(1001, 0);
        }
        if (frame_p == 1)
        {
            // One tick ran; the next is due after 1033. Away for ten seconds.
            LoopInput::FocusLost();
            SetTestClock(11001, 0);
            LoopInput::FocusGained();
            awayFrame_l = frame_p;
        }
        return frame_p < 80;
    });
    ASSERT_EQ(awayFrame_l, 1);
    std::vector<int> after_l(ticksPerFrame_m.begin() + 2, ticksPerFrame_m.end());
    int owed_l = 0;
    for (std::size_t frame_l = 0; frame_l < after_l.size(); ++frame_l)
    {
        owed_l += after_l[frame_l];
        EXPECT_EQ(after_l[frame_l], frame_l < 60 ? 5 : (frame_l == 60 ? 3 : 0)) << frame_l;
    }
    // Due times 1033, 1066, ... up to 10999: 303 of them.
    EXPECT_EQ(owed_l, 303);
}

TEST_F(ApplicationLoopTest, TicksKeepRunningWhenTheTickCountWraps)
{
    DWORD now_l = 0xFFFFFF00u;
    Run(now_l, [&](int frame_p, int) {
        now_l += 33;
        SetTestClock(now_l, 0);
        return frame_p < 20;
    });
    // The first frame ran at the start time: nothing due yet; then one tick a frame, also
    // across 2^32 (after frame 7).
    EXPECT_EQ(ticksPerFrame_m.front(), 0);
    for (std::size_t frame_l = 1; frame_l < ticksPerFrame_m.size(); ++frame_l)
    {
        EXPECT_EQ(ticksPerFrame_m[frame_l], 1) << frame_l;
    }
}

TEST_F(ApplicationLoopTest, RestartedScheduleOwesNothingForTheTimeBefore)
{
    // Initialize took a second, then restarted the schedule: the first tick runs as soon as
    // the count passes the restart, one a frame after that.
    Run(
        1000,
        [](int frame_p, int) {
            SetTestClock(static_cast<DWORD>(2001 + 33 * frame_p), 0);
            return frame_p < 4;
        },
        [] {
            SetTestClock(2000, 0);
            WindowManager::winManager_i()->RestartTickSchedule();
        });
    EXPECT_EQ(ticksPerFrame_m, (std::vector<int>{0, 1, 1, 1, 1}));
}

// A tap between two ticks is seen by the next tick and the frame it runs in, though the key is
// up again by then; a key's repeats are no presses; several ticks in a frame see a press once.
TEST_F(ApplicationLoopTest, TapsBetweenTicksAreSeenByTheNextTickAndFrame)
{
    const auto down_l = [] { LoopInput::KeyDown(VK_SPACE); };
    const auto repeat_l = [] { LoopInput::KeyDown(VK_SPACE, true); };
    const auto up_l = [] { LoopInput::KeyUp(VK_SPACE); };
    // Per frame: the input given for the next frame and the clock it runs at.
    const std::vector<std::pair<std::vector<std::function<void()>>, DWORD>> next_l = {
        {{down_l, up_l}, 1001},
        {{down_l, repeat_l}, 1067},
        {{repeat_l}, 1067},
        {{up_l}, 1067},
        {{}, 1100},
    };
    std::vector<std::string> seen_l;
    auto look_l = [&](const char* where_p, InputEngine* input_p) {
        const unsigned int space_l = KeysAndButtons::SPACE_KEYBOARD;
        seen_l.push_back(std::string(where_p) +
                         (input_p->WasKeyOrButtonPressed(space_l) ? "P" : "-") +
                         (input_p->WasKeyOrButtonReleased(space_l) ? "R" : "-") +
                         (input_p->IsKeyOrButtonPressed(space_l) ? "H" : "-"));
    };
    int frame_l = 0;
    GameHooks game_l;
    game_l.update = [&](TimeQRV*, InputEngine* input_p) { look_l("tick ", input_p); };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        look_l("frame ", input_p);
        if (frame_l == static_cast<int>(next_l.size()))
        {
            QuitGame();
            return;
        }
        for (const std::function<void()>& input_l : next_l[static_cast<std::size_t>(frame_l)].first)
        {
            input_l();
        }
        SetTestClock(next_l[static_cast<std::size_t>(frame_l)].second, 0);
        ++frame_l;
    };
    SetTestClock(1000, 0);
    RunGame(game_l);
    EXPECT_EQ(seen_l, (std::vector<std::string>{"frame ---", "tick PR-", "frame PR-", "tick P-H",
                                                "tick --H", "frame P-H", "frame --H", "frame -R-",
                                                "tick -R-", "frame ---"}));
}

// A burst of 10,000 taps of A, queued before one frame or spread over a hundred, then a press
// of B: the presses the ticks count add up to the taps (to a count's top, in one tick), none of
// the burst is told after the tick that follows its last message, and B is seen by that tick.
struct BurstCase
{
    const char* name;
    int tapsPerFrame;
    unsigned int pressesCounted;
};

void PrintTo(const BurstCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class ApplicationLoopBurstTest : public ApplicationLoopTest,
                                 public ::testing::WithParamInterface<BurstCase>
{
};

TEST_P(ApplicationLoopBurstTest, ABurstOfTapsIsCountedAndLeavesNoBacklog)
{
    const int taps_l = 10000;
    int scripted_l = 0;
    std::size_t tickAfterBurst_l = 0;
    // What each tick was told: presses and releases of A, presses of B.
    std::vector<std::vector<unsigned int>> ticks_l;
    DWORD clock_l = 1000;
    GameHooks game_l;
    game_l.update = [&](TimeQRV*, InputEngine* input_p) {
        ticks_l.push_back({input_p->KeyOrButtonPresses('A'), input_p->KeyOrButtonReleases('A'),
                           input_p->KeyOrButtonPresses('B')});
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        if (scripted_l == taps_l && ticks_l.size() > tickAfterBurst_l + 3)
        {
            QuitGame();
            return;
        }
        for (int tap_l = 0; tap_l < GetParam().tapsPerFrame && scripted_l < taps_l; ++tap_l)
        {
            LoopInput::KeyDown('A');
            LoopInput::KeyUp('A');
            if (++scripted_l == taps_l)
            {
                LoopInput::KeyDown('B');
                tickAfterBurst_l = ticks_l.size();
            }
        }
        clock_l += 33;
        SetTestClock(clock_l, 0);
    };
    SetTestClock(clock_l, 0);
    RunGame(game_l);
    ASSERT_GT(ticks_l.size(), tickAfterBurst_l + 1);
    unsigned int presses_l = 0;
    unsigned int releases_l = 0;
    for (std::size_t tick_l = 0; tick_l < ticks_l.size(); ++tick_l)
    {
        presses_l += ticks_l[tick_l][0];
        releases_l += ticks_l[tick_l][1];
        if (tick_l > tickAfterBurst_l)
        {
            EXPECT_EQ(ticks_l[tick_l][0] + ticks_l[tick_l][1], 0u)
                << "tick " << tick_l << " was told of A, the burst ended before tick "
                << tickAfterBurst_l;
        }
    }
    EXPECT_EQ(presses_l, GetParam().pressesCounted);
    EXPECT_EQ(releases_l, GetParam().pressesCounted);
    EXPECT_EQ(ticks_l[tickAfterBurst_l][2], 1u) << "B reached the tick after the burst";
}

INSTANTIATE_TEST_SUITE_P(Bursts, ApplicationLoopBurstTest,
                         ::testing::Values(BurstCase{"queuedBeforeOneFrame", 10000, 255},
                                           BurstCase{"spreadOverFrames", 100, 10000}),
                         [](const ::testing::TestParamInfo<BurstCase>& info_p) {
                             return info_p.param.name;
                         });

TEST_F(ApplicationLoopTest, WheelNotchesReachTheFrameAfterTheTurn)
{
    std::vector<int> steps_l;
    GameHooks game_l;
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        steps_l.push_back(input_p->GetWheelSteps());
        if (steps_l.size() == 1)
        {
            LoopInput::Wheel(2);
            LoopInput::Wheel(-1);
        }
        if (steps_l.size() == 3)
        {
            QuitGame();
        }
    };
    RunGame(game_l);
    EXPECT_EQ(steps_l, (std::vector<int>{0, 1, 0}));
}

TEST_F(ApplicationLoopTest, QueuedMessagesAreAllHandledBeforeTheNextFrame)
{
    InputEngine* input_l = nullptr;
    std::vector<bool> seen_l;
    GameHooks game_l;
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        input_l = input_p;
        if (seen_l.empty())
        {
            for (int key_l : {'A', 'B', 'C'})
            {
                PostMessageA(Window(), WM_KEYDOWN, static_cast<WPARAM>(key_l), 0);
            }
        }
        seen_l.push_back(input_l->IsKeyOrButtonPressed('A') && input_l->IsKeyOrButtonPressed('B') &&
                         input_l->IsKeyOrButtonPressed('C'));
        if (seen_l.size() == 2)
        {
            QuitGame();
        }
    };
    RunGame(game_l);
    EXPECT_EQ(seen_l, (std::vector<bool>{false, true}));
}

TEST_F(ApplicationLoopTest, CaptionShowsTheRateFromClockSecondTwoAndNothingBelowOne)
{
    // Program clock per frame (seconds): four frames in seconds 0 and 1, then second 2
    // closes the first measurement with 5 frames over 2 seconds; a lone frame at 12 closes
    // one of 1 frame over 10 seconds.
    const std::vector<std::clock_t> seconds_l = {0, 0, 1, 1, 2, 2, 12, 12};
    std::vector<std::string> captions_l;
    Run(1000, [&](int frame_p, int) {
        // The caption the frame before this one wrote; this frame samples the clock after
        // this hook.
        captions_l.push_back(Caption());
        SetTestClock(1000, seconds_l[frame_p] * 1000);
        return frame_p + 1 < static_cast<int>(seconds_l.size());
    });
    EXPECT_EQ(captions_l, (std::vector<std::string>{"", "", "", "", "", "2", "2", ""}));
}

TEST_F(ApplicationLoopTest, FirstFrameLateInTheProgramMeasuresOneFrameAndShowsNothing)
{
    std::vector<std::string> captions_l;
    Run(
        1000,
        [&](int frame_p, int) {
            captions_l.push_back(Caption());
            return frame_p < 2;
        },
        [] { SetTestClock(1000, 3000); });
    EXPECT_EQ(captions_l, (std::vector<std::string>{"", "", ""}));
}

void ExpectEveryReportFinished()
{
    for (const char* report_l : {"Render2D-Report.html", "WindowManager-Report.html",
                                 "SoundManager-Report.html", "SpriteManager-Report.html"})
    {
        std::string page_l = ReadFile(report_l);
        ASSERT_GE(page_l.size(), 7u) << report_l;
        EXPECT_EQ(page_l.substr(page_l.size() - 7), "</html>") << report_l;
    }
    std::string shared_l = ReadFile("ResourceManager-Report.html");
    EXPECT_EQ(shared_l.find("<!DOCTYPE"), shared_l.rfind("<!DOCTYPE"));
    EXPECT_NE(shared_l.find("</html>"), shared_l.rfind("</html>"));
}

struct QuitCase
{
    const char* name;
    // 0 Initialize, 1 the first Update, 2 the first IndepedentUpdate.
    int from;
    int ticks;
    int frames;
};

void PrintTo(const QuitCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class ApplicationLoopQuitTest : public ApplicationLoopTest,
                                public ::testing::WithParamInterface<QuitCase>
{
};

// Initialize leaves four ticks owed (due after 1000, 1033, 1066 and 1099). The frame that
// asked to quit is finished, with no Update after the one that asked; then the window closes
// as by its close box, and the whole shutdown runs.
TEST_P(ApplicationLoopQuitTest, QuitEndsTheLoopByTheCloseBoxPath)
{
    const QuitCase& case_l = GetParam();
    int ticks_l = 0;
    int frames_l = 0;
    bool destroyed_l = false;
    SetTestClock(1000, 0);
    GameHooks game_l;
    game_l.initialize = [&] {
        SetTestClock(1100, 0);
        if (case_l.from == 0)
        {
            QRV::Quit();
        }
    };
    game_l.update = [&](TimeQRV*, InputEngine*) {
        if (++ticks_l == 1 && case_l.from == 1)
        {
            QRV::Quit();
        }
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        if (++frames_l == 1 && case_l.from == 2)
        {
            QRV::Quit();
        }
        if (frames_l > 3)
        {
            QuitGame();
        }
    };
    game_l.destroy = [&] {
        destroyed_l = true;
        // Asking again while the program closes changes nothing.
        QRV::Quit();
    };
    RunGame(game_l);
    EXPECT_EQ(ticks_l, case_l.ticks);
    EXPECT_EQ(frames_l, case_l.frames);
    EXPECT_TRUE(destroyed_l);
    EXPECT_FALSE(WindowManager::WindowManagerExists());
    ExpectEveryReportFinished();
    // After the loop it does nothing, and makes no window manager.
    QRV::Quit();
    EXPECT_FALSE(WindowManager::WindowManagerExists());
}

INSTANTIATE_TEST_SUITE_P(Hooks, ApplicationLoopQuitTest,
                         ::testing::Values(QuitCase{"fromInitialize", 0, 0, 0},
                                           QuitCase{"fromUpdate", 1, 1, 1},
                                           QuitCase{"fromIndepedentUpdate", 2, 4, 1}),
                         [](const ::testing::TestParamInfo<QuitCase>& info_p) {
                             return info_p.param.name;
                         });

// Each frame sets the clock the next one starts at, across the tick count's wrap; the clock
// was made at the program's start, 0xFFFFFFF0.
TEST_F(ApplicationLoopTest, FrameAndElapsedSecondsComeFromTheLoopsTickCount)
{
    const std::vector<DWORD> starts_l = {0xFFFFFFF0u, 0xFFFFFFFFu, 0x10u, 0x10u, 0x41u, 0x3F0u};
    std::vector<double> frameSeconds_l;
    std::vector<double> elapsed_l;
    std::vector<double> elapsedInUpdate_l;
    SetTestClock(starts_l[0], 0);
    GameHooks game_l;
    game_l.update = [&](TimeQRV* time_p, InputEngine*) {
        elapsedInUpdate_l.push_back(time_p->ElapsedSeconds());
    };
    game_l.indepedentUpdate = [&](TimeQRV* time_p, InputEngine*) {
        frameSeconds_l.push_back(time_p->FrameSeconds());
        elapsed_l.push_back(time_p->ElapsedSeconds());
        if (frameSeconds_l.size() == starts_l.size())
        {
            QuitGame();
            return;
        }
        SetTestClock(starts_l[frameSeconds_l.size()], 0);
    };
    RunGame(game_l);
    EXPECT_EQ(TimeQRV::TickSeconds(), 0.033);
    ASSERT_EQ(frameSeconds_l.size(), starts_l.size());
    const std::vector<double> durations_l = {0.0, 0.015, 0.017, 0.0, 0.049, 0.943};
    double sum_l = 0.0;
    for (std::size_t frame_l = 0; frame_l < starts_l.size(); ++frame_l)
    {
        sum_l += frameSeconds_l[frame_l];
        EXPECT_DOUBLE_EQ(frameSeconds_l[frame_l], durations_l[frame_l]) << frame_l;
        EXPECT_DOUBLE_EQ(elapsed_l[frame_l],
                         static_cast<DWORD>(starts_l[frame_l] - starts_l[0]) / 1000.0)
            << frame_l;
    }
    // What the frames add up to is the time that passed.
    EXPECT_DOUBLE_EQ(sum_l, elapsed_l.back());
    // The ticks saw the clock of the frame they ran in: the first at 0xFFFFFFFF.
    ASSERT_FALSE(elapsedInUpdate_l.empty());
    EXPECT_DOUBLE_EQ(elapsedInUpdate_l.front(), 0.015);
    EXPECT_DOUBLE_EQ(elapsedInUpdate_l.back(), 1.024);
}

// That the game's error is never shown to the user is checked on Linux, with the desktop's
// opener replaced (ApplicationLoopLinuxTest.cpp).
TEST_F(ApplicationLoopTest, QuitFromInitializeStillRunsDestroyAndTheWholeShutdown)
{
    Run(
        1000, [](int, int) { return true; },
        [] {
            QRV::qrv_i()->GetErrorReport()->ReportPlainError("the game's own error");
            QuitGame();
        });
    EXPECT_TRUE(ticksPerFrame_m.empty());
    EXPECT_TRUE(destroyed_m);
    ExpectEveryReportFinished();
    // The application's report is never finished, so the game's error is never shown.
    std::string own_l = ReadFile("QRV-ErrorReport.html");
    EXPECT_NE(own_l.find("the game's own error"), std::string::npos);
    EXPECT_EQ(own_l.find("</html>"), std::string::npos);
}

TEST_F(ApplicationLoopTest, WindowSizeIsZeroBeforeTheWindowAndAfterTheLoop)
{
    EXPECT_EQ(QRV::qrv_i()->GetWindowWidth(), 0);
    EXPECT_EQ(QRV::qrv_i()->GetWindowHeight(), 0);
    // Asking did not make a window manager.
    EXPECT_FALSE(WindowManager::WindowManagerExists());
    int width_l = -1;
    int height_l = -1;
    Run(1000, [&](int, int) {
        width_l = QRV::qrv_i()->GetWindowWidth();
        height_l = QRV::qrv_i()->GetWindowHeight();
        return false;
    });
    EXPECT_EQ(width_l, 800);
    EXPECT_EQ(height_l, 600);
    EXPECT_EQ(QRV::qrv_i()->GetWindowWidth(), 0);
    EXPECT_EQ(QRV::qrv_i()->GetWindowHeight(), 0);
}

// The termination request, Linux's signal, is a case of ApplicationLoopLinuxTest.cpp: the tests'
// Wine processes have no console for Windows's Ctrl+C.
struct CloseCase
{
    const char* name;
    std::function<void()> request;
    bool keyDownLast;
};

void PrintTo(const CloseCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class ApplicationLoopCloseTest : public ApplicationLoopTest,
                                 public ::testing::WithParamInterface<CloseCase>
{
};

TEST_P(ApplicationLoopCloseTest, CloseRequestEndsTheLoopAfterRecordingTheKey)
{
    InputEngine* input_l = nullptr;
    bool f4Held_l = false;
    bool destroyed_l = false;
    GameHooks game_l;
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        if (input_l == nullptr)
        {
            GetParam().request();
        }
        input_l = input_p;
    };
    game_l.destroy = [&] {
        destroyed_l = true;
        f4Held_l = input_l->IsKeyOrButtonPressed(115);
    };
    RunGame(game_l);
    EXPECT_TRUE(destroyed_l);
    EXPECT_EQ(f4Held_l, GetParam().keyDownLast);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ApplicationLoopCloseTest,
    ::testing::Values(CloseCase{"f4", [] { LoopInput::KeyDown(VK_F4); }, true},
                      CloseCase{"altF4",
                                [] {
                                    LoopInput::KeyDown(VK_MENU);
                                    LoopInput::KeyDown(VK_F4);
                                },
                                true},
                      CloseCase{"closeBox", [] { LoopInput::CloseBox(); }, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info_p) { return info_p.param.name; });
} // namespace
