// A scripted run recorded by the framework (ORRIVANE_RECORD) holds the kit's clock and input
// as the readings it took: its replay by the kit ends as the scripted run did, frame for
// frame. Each run is a child process of its own, since a process runs one game: googletest's
// death-test children, forked on Linux and started anew on Windows.
#include "Environment.h"
#include "ExampleGame.h"
#include "OrrivaneTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
using namespace KeysAndButtons;
using namespace OrrivaneTestKit;

const int frames_c = 40;

// What a run leaves for the test: its end state, its frame count and its last frame.
[[noreturn]] void Finish(const RunResult& result_p, const char* name_p)
{
    ExampleState state_l = ExampleGameState();
    std::FILE* out_l = std::fopen((std::string(name_p) + ".txt").c_str(), "w");
    std::fprintf(out_l, "%s|%d %d %d %d %d %d %d", result_p.error.c_str(), result_p.framesRun,
                 state_l.x, state_l.y, state_l.ticks, state_l.mouseX, state_l.mouseY,
                 state_l.buttonHeldTicks[LEFTBUTTON_MOUSE]);
    std::fclose(out_l);
    std::string error_l;
    if (!result_p.Last().Empty())
    {
        result_p.Last().SavePng(std::string(name_p) + ".png", error_l);
    }
    std::_Exit(0);
}

[[noreturn]] void Scripted()
{
    Environment::Set("ORRIVANE_RECORD", "scripted.orv");
    Script script_l;
    script_l.HoldKey(2, 9, RIGHTARROW_KEYBOARD).HoldKey(6, 12, DOWNARROW_KEYBOARD);
    script_l.MouseMove(19, 41, 52).ButtonDown(20, LEFTBUTTON_MOUSE, 41, 52);
    script_l.ButtonUp(25, LEFTBUTTON_MOUSE, 41, 52);
    RunOptions options_l;
    options_l.frames = frames_c;
    options_l.ticksPerFrame = 2;
    options_l.capture = {-1};
    Finish(RunScripted(script_l, options_l), "scripted");
}

[[noreturn]] void Replayed()
{
    Session session_l;
    std::string error_l;
    if (!session_l.Load("scripted.orv", error_l))
    {
        std::fprintf(stderr, "%s\n", error_l.c_str());
        std::_Exit(1);
    }
    RunOptions options_l;
    options_l.capture = {-1};
    Finish(Replay(session_l, options_l), "replayed");
}

// The run's stderr goes to NAME.log, its results to NAME.txt and NAME.png.
std::string InChild(void (*run_p)(), const std::string& name_p)
{
    EXPECT_EXIT(
        {
            std::freopen((name_p + ".log").c_str(), "w", stderr);
            run_p();
        },
        testing::ExitedWithCode(0), "")
        << name_p;
    std::ifstream in_l(name_p + ".txt");
    std::stringstream text_l;
    text_l << in_l.rdbuf();
    return text_l.str();
}

std::string Log(const std::string& name_p)
{
    std::ifstream in_l(name_p + ".log");
    std::stringstream text_l;
    text_l << in_l.rdbuf();
    return text_l.str();
}

TEST(RecordedScriptTest, ReplaysToTheScriptedRunsEndStateAndLastFrame)
{
    std::string scripted_l = InChild(Scripted, "scripted");
    // Right for 9 frames of 2 ticks, down for 12, the mouse moved and its button held from
    // frame 20 to 25.
    std::string expected_l =
        "|" + std::to_string(frames_c) + " " + std::to_string(exampleStartX_c + 18) + " " +
        std::to_string(exampleStartY_c + 24) + " " + std::to_string(2 * frames_c) + " 41 52 10";
    ASSERT_EQ(scripted_l, expected_l) << Log("scripted");
    EXPECT_EQ(InChild(Replayed, "replayed"), expected_l) << Log("replayed");
    std::string replayLog_l = Log("replayed");
    EXPECT_EQ(replayLog_l.find("diverged"), std::string::npos) << replayLog_l;
    Frame scripted_f, replayed_f;
    std::string error_l;
    ASSERT_TRUE(Frame::LoadPng("scripted.png", scripted_f, error_l)) << error_l;
    ASSERT_TRUE(Frame::LoadPng("replayed.png", replayed_f, error_l)) << error_l;
    EXPECT_FALSE(scripted_f.Empty());
    EXPECT_EQ(scripted_f.CountDifferences(replayed_f), 0);
}
} // namespace
