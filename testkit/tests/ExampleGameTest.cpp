// The example game run by the kit: scripted keys and buttons reach the game by exactly the
// ticks they were held, from frame 0 on; every frame runs its ticks, the test's own code runs
// between frames, and the frame drawn is the one kept as a reference.
#include "ExampleGame.h"
#include "OrrivaneTestKit.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using namespace KeysAndButtons;
using namespace OrrivaneTestKit;

const Colour playerColour_c = Colour::Of(0xE0A030);
const Colour black_c = Colour::Of(0x000000);

struct Held
{
    const char* name;
    unsigned int key;
    int from;
    int frames;
    int ticksPerFrame;
    int dx;
    int dy;
};

class HeldKeyTest : public testing::TestWithParam<Held>
{
};

TEST_P(HeldKeyTest, MovesThePlayerAPixelATickHeld)
{
    const Held& held_l = GetParam();
    Script script_l;
    script_l.HoldKey(held_l.from, held_l.frames, held_l.key);
    RunOptions options_l;
    options_l.frames = held_l.frames + 5;
    options_l.ticksPerFrame = held_l.ticksPerFrame;
    options_l.capture = {-1};
    RunResult result_l = RunScripted(script_l, options_l);

    ExampleState state_l = ExampleGameState();
    EXPECT_EQ(state_l.ticks, options_l.frames * held_l.ticksPerFrame);
    EXPECT_EQ(state_l.x, exampleStartX_c + held_l.dx);
    EXPECT_EQ(state_l.y, exampleStartY_c + held_l.dy);
    ASSERT_TRUE(result_l.drawn) << "no OpenGL without a display";
    const Frame& frame_l = result_l.Last();
    EXPECT_EQ(frame_l.ColourAt(state_l.x + 1, state_l.y + 1), playerColour_c);
    EXPECT_EQ(frame_l.ColourAt(state_l.x + 14, state_l.y + 14), playerColour_c);
    EXPECT_EQ(frame_l.ColourAt(state_l.x - 1, state_l.y + 1), black_c);
    EXPECT_EQ(frame_l.ColourAt(state_l.x + 1, state_l.y - 1), black_c);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeyTest,
    testing::Values(Held{"Right30Ticks", RIGHTARROW_KEYBOARD, 1, 30, 1, 30, 0},
                    Held{"Right10FramesOf3Ticks", RIGHTARROW_KEYBOARD, 1, 10, 3, 30, 0},
                    Held{"Left7Ticks", LEFTARROW_KEYBOARD, 1, 7, 1, -7, 0},
                    Held{"Down4FramesOf5Ticks", DOWNARROW_KEYBOARD, 1, 4, 5, 0, 20},
                    Held{"RightFromFrame0For12Ticks", RIGHTARROW_KEYBOARD, 0, 12, 1, 12, 0},
                    Held{"UpFromFrame0For3FramesOf4Ticks", UPARROW_KEYBOARD, 0, 3, 4, 0, -12}),
    [](const testing::TestParamInfo<Held>& info_p) { return std::string(info_p.param.name); });

// The reference was captured once from this script; 512 pixels are where the player was and
// is when the frame of a player that never moved is compared with it.
TEST(FrameCaptureTest, FrameAfterThirtyTicksRightEqualsTheKeptReference)
{
    const char* references_l = std::getenv("ORRIVANE_TESTKIT_REFERENCES");
    ASSERT_NE(references_l, nullptr)
        << "ORRIVANE_TESTKIT_REFERENCES is not set: it names the folder of the kept reference "
           "frames (testkit/tests/reference), as ctest sets it";
    const std::string referenceFile_l = std::string(references_l) + "/right-30.png";
    RunOptions options_l;
    options_l.frames = 35;
    options_l.capture = {0, -1};
    RunResult result_l = RunScripted(Script().HoldKey(1, 30, RIGHTARROW_KEYBOARD), options_l);
    ASSERT_TRUE(result_l.drawn);

    std::string error_l;
    std::string saved_l = testing::TempDir() + "kit-frame.png";
    ASSERT_TRUE(result_l.Last().SavePng(saved_l, error_l)) << error_l;
    Frame reloaded_l;
    ASSERT_TRUE(Frame::LoadPng(saved_l, reloaded_l, error_l)) << error_l;
    EXPECT_TRUE(reloaded_l == result_l.Last());

    Frame reference_l;
    ASSERT_TRUE(Frame::LoadPng(referenceFile_l, reference_l, error_l)) << error_l;
    EXPECT_EQ(result_l.Last().CompareWithReference(referenceFile_l, 2), "");
    EXPECT_EQ(result_l.frames.at(0).CountDifferences(reference_l, 2), 2 * 16 * 16);
}

// The mouse reaches the game's input table at the frame it is scripted for, and a lost and
// regained focus in one frame leaves the game running.
TEST(ScriptedInputTest, MouseAndButtonArriveAtTheirFrames)
{
    RunOptions options_l;
    options_l.frames = 20;
    Script script_l;
    script_l.MouseMove(3, 40, 50)
        .ButtonDown(4, LEFTBUTTON_MOUSE, 41, 52)
        .ButtonUp(9, LEFTBUTTON_MOUSE, 41, 52)
        .MouseMove(12, 300, 7)
        .Activation(14, false)
        .Activation(14, true);
    RunResult result_l = RunScripted(script_l, options_l);
    ExampleState state_l = ExampleGameState();
    EXPECT_EQ(result_l.framesRun, 20);
    EXPECT_EQ(state_l.ticks, 20);
    // Held from the tick of frame 4 to the one before frame 9.
    EXPECT_EQ(state_l.buttonHeldTicks[LEFTBUTTON_MOUSE], 5);
    EXPECT_EQ(state_l.mouseX, 300);
    EXPECT_EQ(state_l.mouseY, 7);
}

// No frame runs while the window is inactive, so a script that leaves it so is refused
// before the game starts instead of waiting for ever.
// Fifty taps, each pressed and released before the same tick: the held state never shows
// them, every one reaches Update as a press.
TEST(ScriptedInputTest, EveryTapBeforeATickReachesUpdateAsAPress)
{
    Script script_l;
    for (int frame_l = 0; frame_l < 50; ++frame_l)
    {
        script_l.KeyDown(frame_l, SPACE_KEYBOARD).KeyUp(frame_l, SPACE_KEYBOARD);
    }
    RunOptions options_l;
    options_l.frames = 52;
    RunResult result_l = RunScripted(script_l, options_l);
    ASSERT_TRUE(result_l.error.empty()) << result_l.error;
    ExampleState state_l = ExampleGameState();
    EXPECT_EQ(state_l.ticks, 52);
    EXPECT_EQ(state_l.spacePresses, 50);
    EXPECT_EQ(state_l.spaceHeldTicks, 0);
}

TEST(ScriptedInputTest, DeactivationWithoutReactivationInItsFrameIsRefused)
{
    RunOptions options_l;
    options_l.frames = 20;
    RunResult result_l = RunScripted(Script().Activation(5, false).Activation(8, true), options_l);
    EXPECT_NE(result_l.error.find("inactive after frame 5"), std::string::npos) << result_l.error;
    EXPECT_EQ(result_l.framesRun, 0);
    EXPECT_EQ(ExampleGameState().ticks, 0);
}

// More ticks a frame than the loop ever runs would leave the clock ahead of the game.
TEST(ScriptedInputTest, TicksPerFrameBeyondTheLoopsCapAreRefused)
{
    for (int ticks_l : {0, WindowManager::maxTicksPerFrame_c + 1})
    {
        RunOptions options_l;
        options_l.frames = 3;
        options_l.ticksPerFrame = ticks_l;
        RunResult result_l = RunScripted(Script(), options_l);
        EXPECT_NE(result_l.error.find("ticksPerFrame is " + std::to_string(ticks_l)),
                  std::string::npos)
            << result_l.error;
        EXPECT_EQ(result_l.framesRun, 0);
    }
}

// The close request ends the run before its frames are used up, as the game's window does.
TEST(ScriptedInputTest, CloseRequestEndsTheGame)
{
    RunOptions options_l;
    options_l.frames = 100;
    RunResult result_l = RunScripted(Script().CloseRequest(10), options_l);
    EXPECT_EQ(result_l.framesRun, 10);
    EXPECT_EQ(ExampleGameState().ticks, 10);
}
// A script naming no button is refused before the game starts.
TEST(ScriptedInputTest, ScriptWithAButtonThatIsNoneIsRefused)
{
    RunOptions options_l;
    options_l.frames = 10;
    RunResult result_l = RunScripted(Script().ButtonDown(2, 3, 10, 10), options_l);
    EXPECT_NE(result_l.error.find("button 3"), std::string::npos) << result_l.error;
    EXPECT_EQ(result_l.framesRun, 0);
    EXPECT_EQ(ExampleGameState().ticks, 0);
}

struct Press
{
    const char* name;
    unsigned int button;
    int down;
    int up;
};

class ButtonTest : public testing::TestWithParam<Press>
{
};

// Each button reaches the input table under its own code, and no other button's.
TEST_P(ButtonTest, IsHeldUnderItsOwnCodeForTheTicksBetweenDownAndUp)
{
    const Press& press_l = GetParam();
    RunOptions options_l;
    options_l.frames = 12;
    RunResult result_l = RunScripted(Script()
                                         .ButtonDown(press_l.down, press_l.button, 20, 30)
                                         .ButtonUp(press_l.up, press_l.button, 20, 30),
                                     options_l);
    ASSERT_TRUE(result_l.error.empty()) << result_l.error;
    ExampleState state_l = ExampleGameState();
    for (unsigned int button_l : {LEFTBUTTON_MOUSE, RIGHTBUTTON_MOUSE, MIDDLEBUTTON_MOUSE,
                                  FORWARDBUTTON_MOUSE, BACKBUTTON_MOUSE})
    {
        int expected_l = button_l == press_l.button ? press_l.up - press_l.down : 0;
        EXPECT_EQ(state_l.buttonHeldTicks[button_l], expected_l) << "button " << button_l;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonTest,
                         testing::Values(Press{"LeftFromFrame0", LEFTBUTTON_MOUSE, 0, 5},
                                         Press{"Right", RIGHTBUTTON_MOUSE, 2, 3},
                                         Press{"Middle", MIDDLEBUTTON_MOUSE, 4, 10},
                                         Press{"BackFromFrame0", BACKBUTTON_MOUSE, 0, 1},
                                         Press{"Forward", FORWARDBUTTON_MOUSE, 7, 9}),
                         [](const testing::TestParamInfo<Press>& info_p) {
                             return std::string(info_p.param.name);
                         });

struct Schedule
{
    const char* name;
    int ticksPerFrame;
    bool restartsTickSchedule;
};

class TickScheduleTest : public testing::TestWithParam<Schedule>
{
};

// Counted before each frame's ticks, also for a game that restarts the loop's schedule at the
// end of Initialize, which owes no ticks for the time before.
TEST_P(TickScheduleTest, EveryFrameRunsExactlyItsTicks)
{
    const Schedule& schedule_l = GetParam();
    SetExampleRestartsTickSchedule(schedule_l.restartsTickSchedule);
    RunOptions options_l;
    options_l.frames = 12;
    options_l.ticksPerFrame = schedule_l.ticksPerFrame;
    std::vector<int> counted_l;
    std::vector<int> expected_l;
    Script script_l;
    for (int frame_l = 0; frame_l < options_l.frames; ++frame_l)
    {
        script_l.At(frame_l, [&counted_l] { counted_l.push_back(ExampleGameState().ticks); });
        expected_l.push_back(frame_l * schedule_l.ticksPerFrame);
    }
    RunResult result_l = RunScripted(script_l, options_l);
    EXPECT_EQ(result_l.framesRun, options_l.frames);
    EXPECT_EQ(counted_l, expected_l);
    EXPECT_EQ(ExampleGameState().ticks, options_l.frames * schedule_l.ticksPerFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, TickScheduleTest,
    testing::Values(Schedule{"OneTick", 1, false}, Schedule{"ThreeTicks", 3, false},
                    Schedule{"FiveTicks", 5, false}, Schedule{"OneTickRestarted", 1, true},
                    Schedule{"ThreeTicksRestarted", 3, true},
                    Schedule{"FiveTicksRestarted", 5, true}),
    [](const testing::TestParamInfo<Schedule>& info_p) { return std::string(info_p.param.name); });

// The callback of frame 3 presses a key that the script lets go in that frame: it moves the
// player only if the callback came after the frame's messages.
TEST(ScriptCallbackTest, RunBeforeTheFramesMessagesAndTicksInTheOrderAdded)
{
    RunOptions options_l;
    options_l.frames = 8;
    options_l.ticksPerFrame = 2;
    std::vector<std::string> ran_l;
    auto note_l = [&ran_l](const std::string& name_p) {
        return [&ran_l, name_p] {
            ran_l.push_back(name_p + " after " + std::to_string(ExampleGameState().ticks));
        };
    };
    Script script_l;
    script_l.At(5, note_l("b")).At(0, note_l("a")).At(5, note_l("c")).At(8, note_l("never"));
    script_l.At(3, [] {
        PostMessageA(WindowManager::winManager_i()->GetWindowHandle(), WM_KEYDOWN,
                     RIGHTARROW_KEYBOARD, 1);
    });
    script_l.KeyUp(3, RIGHTARROW_KEYBOARD);
    RunResult result_l = RunScripted(script_l, options_l);
    EXPECT_EQ(result_l.framesRun, 8);
    std::vector<std::string> expected_l = {"a after 0", "b after 10", "c after 10"};
    EXPECT_EQ(ran_l, expected_l);
    EXPECT_EQ(ExampleGameState().x, exampleStartX_c);
    EXPECT_EQ(ExampleGameState().ticks, 16);
}

struct Marking
{
    const char* name;
    bool recordsSession;
};

class ReplayTest : public testing::TestWithParam<Marking>
{
};

// Right held from frame 0, on a clock that moves a tick's length at every reading.
Session WalkingRight()
{
    Session session_l;
    session_l.nextTick_m = 5000;
    session_l.frames_m = 10;
    for (DWORD reading_l = 0; reading_l < 200; ++reading_l)
    {
        session_l.tickReadings_m.push_back(5001 + reading_l * 34);
        session_l.programClockReadings_m.push_back(reading_l * 34);
    }
    session_l.messages_m = {{0, WM_KEYDOWN, RIGHTARROW_KEYBOARD, 1}};
    return session_l;
}

// A replay starts where the game marked the beginning of its recording; a game that never
// marks it is refused before any frame, instead of running its frames in its first state.
TEST_P(ReplayTest, RunsOnlyAGameThatMarksWhereRecordingBegan)
{
    bool records_l = GetParam().recordsSession;
    SetExampleRecordsSession(records_l);
    RunResult result_l = Replay(WalkingRight(), RunOptions());
    ExampleState state_l = ExampleGameState();
    if (records_l)
    {
        EXPECT_TRUE(result_l.error.empty()) << result_l.error;
        EXPECT_EQ(result_l.framesRun, 10);
        EXPECT_GT(state_l.ticks, 0);
        EXPECT_EQ(state_l.x, exampleStartX_c + state_l.ticks);
    }
    else
    {
        EXPECT_NE(result_l.error.find("never called OrrivaneTestKit::RecordSessionTo"),
                  std::string::npos)
            << result_l.error;
        EXPECT_EQ(result_l.framesRun, 0);
        EXPECT_EQ(state_l.ticks, 0);
        EXPECT_EQ(state_l.x, exampleStartX_c);
    }
}

// Frame counts whose last frame an int cannot hold, or that a replay would take for -2.
TEST(ReplayTest, SessionNoRunCouldHaveRecordedIsRefusedBeforeAnyFrame)
{
    for (std::uint32_t frames_l : {0x80000000u, 0xFFFFFFFFu})
    {
        Session session_l = WalkingRight();
        session_l.frames_m = frames_l;
        RunResult result_l = Replay(session_l, RunOptions());
        EXPECT_NE(result_l.error.find("cannot be replayed"), std::string::npos) << result_l.error;
        EXPECT_NE(result_l.error.find("frame count " + std::to_string(frames_l) +
                                      " is beyond 2147483647"),
                  std::string::npos)
            << result_l.error;
        EXPECT_EQ(result_l.framesRun, 0);
        EXPECT_EQ(ExampleGameState().ticks, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Markings, ReplayTest,
                         testing::Values(Marking{"GameThatRecords", true},
                                         Marking{"GameThatNeverRecords", false}),
                         [](const testing::TestParamInfo<Marking>& info_p) {
                             return std::string(info_p.param.name);
                         });
} // namespace
