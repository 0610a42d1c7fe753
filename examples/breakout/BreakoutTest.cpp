// The Breakout played headless by the test kit: the paddle follows the arrow keys, the ball
// waits on it for the serve, and the scripted play ends with the bricks, score and lives it
// must, on the frame kept as a reference.
#include "Breakout.h"
#include "BreakoutPlay.h"
#include "OrrivaneTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using namespace KeysAndButtons;
using namespace OrrivaneTestKit;

// The columns a ball at this x overlaps.
std::set<int> ColumnsUnder(int ballX_p)
{
    std::set<int> columns_l;
    for (int column_l = 0; column_l < brickColumns_c; ++column_l)
    {
        int left_l = bricksLeft_c + column_l * brickPitchX_c;
        if (ballX_p + ballSize_c > left_l && ballX_p < left_l + brickWidth_c)
        {
            columns_l.insert(column_l);
        }
    }
    return columns_l;
}

TEST(Breakout, PaddleFollowsTheArrowsWithTheBallOnItUntilTheWall)
{
    const int start_l = (courtWidth_c - paddleWidth_c) / 2;
    Script script_l;
    script_l.HoldKey(0, 10, RIGHTARROW_KEYBOARD);
    script_l.At(10, [&] {
        BreakoutState state_l = BreakoutGameState();
        EXPECT_EQ(state_l.paddleX, start_l + 10 * paddleSpeed_c);
        EXPECT_FALSE(state_l.ballInPlay);
        EXPECT_EQ(state_l.ballX, state_l.paddleX + paddleWidth_c / 2 - ballSize_c / 2);
        EXPECT_EQ(state_l.ballY, paddleTop_c - ballSize_c);
    });
    // Far more than the way to the right wall.
    script_l.HoldKey(20, 100, RIGHTARROW_KEYBOARD);
    RunOptions options_l;
    options_l.frames = 130;
    RunResult result_l = RunScripted(script_l, options_l);
    ASSERT_EQ(result_l.error, "");
    BreakoutState state_l = BreakoutGameState();
    EXPECT_EQ(state_l.paddleX, courtWidth_c - paddleWidth_c);
    EXPECT_FALSE(state_l.ballInPlay);
    EXPECT_EQ(state_l.lives, startLives_c);
    EXPECT_EQ(state_l.bricksLeft, brickRows_c * brickColumns_c);
}

TEST(Breakout, SpaceServesTheBallStraightUpFromAStillPaddle)
{
    Script script_l;
    script_l.HoldKey(3, 1, SPACE_KEYBOARD);
    BreakoutState before_l{};
    script_l.At(3, [&] { before_l = BreakoutGameState(); });
    RunOptions options_l;
    options_l.frames = 13;
    RunResult result_l = RunScripted(script_l, options_l);
    ASSERT_EQ(result_l.error, "");
    EXPECT_FALSE(before_l.ballInPlay) << "the ball waits for the serve";
    BreakoutState after_l = BreakoutGameState();
    EXPECT_TRUE(after_l.ballInPlay);
    EXPECT_EQ(after_l.ballX, before_l.ballX);
    EXPECT_EQ(after_l.ballY, before_l.ballY - 10 * ballSpeed_c);
}

// The reference frame was written by make-reference from this play. Bricks go only from the
// columns the ball was served under, each column from the bottom up, and the score is what
// they were worth; one life was lost.
TEST(Breakout, ScriptedPlayEndsOnTheReferenceFrame)
{
    Script script_l = BreakoutPlay::Script();
    std::set<int> served_l;
    for (int frame_l : {BreakoutPlay::firstServe_c, BreakoutPlay::secondServe_c})
    {
        script_l.At(frame_l, [&] {
            BreakoutState state_l = BreakoutGameState();
            EXPECT_FALSE(state_l.ballInPlay);
            std::set<int> under_l = ColumnsUnder(state_l.ballX);
            served_l.insert(under_l.begin(), under_l.end());
        });
    }
    RunResult result_l = RunScripted(script_l, BreakoutPlay::Options());
    ASSERT_EQ(result_l.error, "");
    ASSERT_EQ(result_l.framesRun, BreakoutPlay::frames_c);

    BreakoutState state_l = BreakoutGameState();
    EXPECT_EQ(state_l.lives, startLives_c - 1);
    int knocked_l = 0;
    int worth_l = 0;
    for (int column_l = 0; column_l < brickColumns_c; ++column_l)
    {
        bool standingBelow_l = false;
        for (int row_l = brickRows_c - 1; row_l >= 0; --row_l)
        {
            if (state_l.brick[row_l][column_l])
            {
                standingBelow_l = true;
                continue;
            }
            ++knocked_l;
            worth_l += BrickPoints(row_l);
            EXPECT_EQ(served_l.count(column_l), 1u) << "column " << column_l;
            EXPECT_FALSE(standingBelow_l) << "row " << row_l << " of column " << column_l;
        }
    }
    EXPECT_GE(knocked_l, 4);
    EXPECT_EQ(state_l.bricksLeft, brickRows_c * brickColumns_c - knocked_l);
    EXPECT_EQ(state_l.score, worth_l);

    ASSERT_TRUE(result_l.drawn) << "no OpenGL could be had";
    EXPECT_EQ(result_l.Last().CompareWithReference(
                  Frame::OutputFolder() + "/reference/last-frame.png", 2),
              "");
}
} // namespace
