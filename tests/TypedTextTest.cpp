// Typed text and the wheel as the kit's script gives them to a game: WM_CHAR and WM_MOUSEWHEEL
// through the loop, read in Update per tick and in IndepedentUpdate per frame.
#include "GameHooks.h"
#include "InputEngine.h"
#include "OrrivaneTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace OrrivaneTestKit;

// What each frame's ticks and the frame itself read, as "tick|tick|…/frame".
std::vector<std::string> TypedPerFrame(const Script& script_p, int frames_p, int ticksPerFrame_p)
{
    std::vector<std::string> seen_l;
    std::string ticks_l;
    GameHooks game_l;
    game_l.update = [&](TimeQRV*, InputEngine* input_p) { ticks_l += input_p->TypedText() + "|"; };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        seen_l.push_back(ticks_l + "/" + input_p->TypedText());
        ticks_l.clear();
    };
    RunOptions options_l;
    options_l.frames = frames_p;
    options_l.ticksPerFrame = ticksPerFrame_p;
    RunResult result_l = RunScriptedGame(game_l, script_p, options_l);
    EXPECT_TRUE(result_l.error.empty()) << result_l.error;
    return seen_l;
}

TEST(TypedTextTest, TextReachesTheFirstTickAndTheFrameAfterItAndNoLaterOne)
{
    Script script_l;
    script_l.TypeText(1, "hi").TypeText(3, "Yo, ").TypeText(3, "1+1=2");
    EXPECT_EQ(TypedPerFrame(script_l, 5, 2),
              (std::vector<std::string>{"||/", "hi||/hi", "||/", "Yo, 1+1=2||/Yo, 1+1=2", "||/"}));
}

// Beyond ASCII: two bytes, three, and four (a surrogate pair on the way).
TEST(TypedTextTest, CharactersBeyondAsciiArriveAsTheirUtf8)
{
    const std::string text_l = "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z";
    EXPECT_EQ(TypedPerFrame(Script().TypeText(1, text_l), 2, 1),
              (std::vector<std::string>{"|/", text_l + "|/" + text_l}));
}

TEST(TypedTextTest, TextThatIsNotUtf8MakesTheScriptRefused)
{
    RunOptions options_l;
    RunResult result_l = RunScriptedGame(GameHooks(), Script().TypeText(2, "ok\xC3("), options_l);
    EXPECT_EQ(result_l.framesRun, 0);
    EXPECT_NE(result_l.error.find("frame 2 is not UTF-8"), std::string::npos) << result_l.error;
}

TEST(TypedTextTest, WheelTurnsReachTheFrameAfterThem)
{
    std::vector<int> steps_l;
    GameHooks game_l;
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        steps_l.push_back(input_p->GetWheelSteps());
    };
    Script script_l;
    script_l.TurnWheel(1, 3, 10, 20).TurnWheel(3, -1, 0, 0).TurnWheel(3, -1, 0, 0);
    RunOptions options_l;
    options_l.frames = 5;
    RunResult result_l = RunScriptedGame(game_l, script_l, options_l);
    EXPECT_TRUE(result_l.error.empty()) << result_l.error;
    EXPECT_EQ(steps_l, (std::vector<int>{0, 3, 0, -2, 0}));
}
} // namespace
