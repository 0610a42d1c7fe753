// The example game run by the kit: scripted keys move the player by exactly the ticks they
// were held, and the frame drawn is the one kept as a reference.
#include "ExampleGame.h"
#include "OrrivaneTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
using namespace OrrivaneTestKit;

const std::uint32_t playerColour_c = 0xE0A030;

struct Held
{
    const char* name;
    int key;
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
    script_l.HoldKey(1, held_l.frames, held_l.key);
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
    EXPECT_EQ(frame_l.At(state_l.x + 1, state_l.y + 1), playerColour_c);
    EXPECT_EQ(frame_l.At(state_l.x + 14, state_l.y + 14), playerColour_c);
    EXPECT_EQ(frame_l.At(state_l.x - 1, state_l.y + 1), 0u);
    EXPECT_EQ(frame_l.At(state_l.x + 1, state_l.y - 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyTest,
                         testing::Values(Held{"Right30Ticks", VK_RIGHT, 30, 1, 30, 0},
                                         Held{"Right10FramesOf3Ticks", VK_RIGHT, 10, 3, 30, 0},
                                         Held{"Left7Ticks", VK_LEFT, 7, 1, -7, 0},
                                         Held{"Down4FramesOf5Ticks", VK_DOWN, 4, 5, 0, 20}),
                         [](const testing::TestParamInfo<Held>& info_p) {
                             return std::string(info_p.param.name);
                         });

std::string Reference(const std::string& name_p)
{
    return std::string(std::getenv("ORRIVANE_TESTKIT_REFERENCES")) + "/" + name_p;
}

// The reference was captured once from this script; 512 pixels are where the player was and
// is when the frame of a player that never moved is compared with it.
TEST(FrameCaptureTest, FrameAfterThirtyTicksRightEqualsTheKeptReference)
{
    RunOptions options_l;
    options_l.frames = 35;
    options_l.capture = {0, -1};
    RunResult result_l = RunScripted(Script().HoldKey(1, 30, VK_RIGHT), options_l);
    ASSERT_TRUE(result_l.drawn);

    std::string error_l;
    std::string saved_l = testing::TempDir() + "kit-frame.png";
    ASSERT_TRUE(result_l.Last().SavePng(saved_l, error_l)) << error_l;
    Frame reloaded_l;
    ASSERT_TRUE(Frame::LoadPng(saved_l, reloaded_l, error_l)) << error_l;
    EXPECT_TRUE(reloaded_l == result_l.Last());

    Frame reference_l;
    ASSERT_TRUE(Frame::LoadPng(Reference("right-30.png"), reference_l, error_l)) << error_l;
    EXPECT_EQ(result_l.Last().CountDifferences(reference_l, 2), 0);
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
        .ButtonDown(4, MK_LBUTTON, 41, 52)
        .ButtonUp(9, MK_LBUTTON, 41, 52)
        .MouseMove(12, 300, 7)
        .Activation(14, false)
        .Activation(14, true);
    RunResult result_l = RunScripted(script_l, options_l);
    ExampleState state_l = ExampleGameState();
    EXPECT_EQ(result_l.framesRun, 20);
    EXPECT_EQ(state_l.ticks, 20);
    // Held from the tick of frame 4 to the one before frame 9.
    EXPECT_EQ(state_l.leftHeldTicks, 5);
    EXPECT_EQ(state_l.mouseX, 300);
    EXPECT_EQ(state_l.mouseY, 7);
}

// No frame runs while the window is inactive, so a script that leaves it so is refused
// before the game starts instead of waiting for ever.
TEST(ScriptedInputTest, DeactivationWithoutReactivationInItsFrameIsRefused)
{
    RunOptions options_l;
    options_l.frames = 20;
    RunResult result_l = RunScripted(Script().Activation(5, false).Activation(8, true), options_l);
    EXPECT_NE(result_l.error.find("inactive after frame 5"), std::string::npos) << result_l.error;
    EXPECT_EQ(result_l.framesRun, 0);
    EXPECT_EQ(ExampleGameState().ticks, 0);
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
} // namespace
