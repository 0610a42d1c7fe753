/*
 * Advances a BreakoutState by whole ticks in integer arithmetic, keeping nothing between calls but
 * what is in that state. NewGame fills it in; each tick then takes MovePaddle, a Serve if asked
 * for, and MoveBall. MoveBall settles the walls, then bricks, then the paddle, then the bottom
 * edge. RestOnPaddle is the shared way back to waiting, after a new game, a lost life or the last
 * brick.
 */
#include "BreakoutRules.h"

#include <algorithm>
#include <iterator>

namespace
{
const int courtTop_c = 40; // the text above it
const int serveLean_c = 3;
// Steering: a pixel a tick sideways for every eight the ball lands off the paddle's middle.
const int steering_c = 8;
const int steepest_c = 5;

void RestOnPaddle(BreakoutState& state_p)
{
    state_p.ballInPlay = false;
    state_p.ballX = state_p.paddleX + paddleWidth_c / 2 - ballSize_c / 2;
    state_p.ballY = paddleTop_c - ballSize_c;
    state_p.ballDx = 0;
    state_p.ballDy = 0;
}

bool Overlaps(int x_p, int y_p, int left_p, int top_p, int width_p, int height_p)
{
    return x_p + ballSize_c > left_p && x_p < left_p + width_p && y_p + ballSize_c > top_p &&
           y_p < top_p + height_p;
}

// The first standing brick the ball overlaps is knocked out; the ball turns back.
void HitBrick(BreakoutState& state_p)
{
    // The gaps between bricks are 8 pixels and the ball is 12, so it can overlap two at once. Only
    // one goes per tick: the lowest row first, then the leftmost column.
    for (int row_l = brickRows_c - 1; row_l >= 0; --row_l)
    {
        for (int column_l = 0; column_l < brickColumns_c; ++column_l)
        {
            if (!state_p.brick[row_l][column_l] ||
                !Overlaps(state_p.ballX, state_p.ballY, bricksLeft_c + column_l * brickPitchX_c,
                          bricksTop_c + row_l * brickPitchY_c, brickWidth_c, brickHeight_c))
            {
                continue;
            }
            state_p.brick[row_l][column_l] = false;
            --state_p.bricksLeft;
            state_p.score += BrickPoints(row_l);
            // Takes back this tick's vertical step, so it must come before the sign flips.
            state_p.ballY -= state_p.ballDy;
            state_p.ballDy = -state_p.ballDy;
            return;
        }
    }
}

void HitPaddle(BreakoutState& state_p)
{
    int bottom_l = state_p.ballY + ballSize_c;
    // The ball's bottom must pass the paddle's top within this tick: 548 to 554 counts, 554 to 560
    // does not. A paddle slid under a ball already below its top cannot catch it.
    bool crossed_l =
        state_p.ballDy > 0 && bottom_l >= paddleTop_c && bottom_l - state_p.ballDy <= paddleTop_c;
    if (!crossed_l || state_p.ballX + ballSize_c <= state_p.paddleX ||
        state_p.ballX >= state_p.paddleX + paddleWidth_c)
    {
        return;
    }
    int offset_l = state_p.ballX + ballSize_c / 2 - (state_p.paddleX + paddleWidth_c / 2);
    state_p.ballY = paddleTop_c - ballSize_c;
    state_p.ballDy = -state_p.ballDy;
    // Division drops the fraction, so up to 7 pixels off the middle sends the ball straight up.
    // The farthest contact, 53 pixels off, gives 6 and is held to 5.
    state_p.ballDx = std::clamp(offset_l / steering_c, -steepest_c, steepest_c);
}
} // namespace

int BrickPoints(int row_p)
{
    return 10 * (brickRows_c - row_p);
}

BreakoutState NewGame()
{
    BreakoutState state_l{};
    state_l.paddleX = (courtWidth_c - paddleWidth_c) / 2;
    state_l.lives = startLives_c;
    state_l.bricksLeft = brickRows_c * brickColumns_c;
    for (auto& row_l : state_l.brick)
    {
        std::fill(std::begin(row_l), std::end(row_l), true);
    }
    // Needs paddleX set first: 352 puts the ball at 394.
    RestOnPaddle(state_l);
    return state_l;
}

void MovePaddle(BreakoutState& state_p, int direction_p)
{
    state_p.paddleX =
        std::clamp(state_p.paddleX + direction_p * paddleSpeed_c, 0, courtWidth_c - paddleWidth_c);
    if (!state_p.ballInPlay && state_p.lives > 0)
    {
        RestOnPaddle(state_p);
    }
}

bool Serve(BreakoutState& state_p, int direction_p)
{
    if (state_p.ballInPlay || state_p.lives == 0 || state_p.bricksLeft == 0)
    {
        return false;
    }
    state_p.ballInPlay = true;
    state_p.ballDx = direction_p * serveLean_c;
    state_p.ballDy = -ballSpeed_c;
    return true;
}

void MoveBall(BreakoutState& state_p)
{
    if (!state_p.ballInPlay)
    {
        return;
    }
    state_p.ballX += state_p.ballDx;
    if (state_p.ballX < 0 || state_p.ballX + ballSize_c > courtWidth_c)
    {
        // Back inside the court before turning, or the next tick could find the ball still outside
        // and turn it again.
        state_p.ballX = std::clamp(state_p.ballX, 0, courtWidth_c - ballSize_c);
        state_p.ballDx = -state_p.ballDx;
    }
    state_p.ballY += state_p.ballDy;
    if (state_p.ballY < courtTop_c)
    {
        state_p.ballY = courtTop_c;
        state_p.ballDy = -state_p.ballDy;
    }
    HitBrick(state_p);
    HitPaddle(state_p);
    if (state_p.ballY > courtHeight_c)
    {
        --state_p.lives;
        // Done after the last life too: with ballInPlay false MoveBall stops, and Serve refuses at
        // zero lives.
        RestOnPaddle(state_p);
    }
    if (state_p.bricksLeft == 0)
    {
        RestOnPaddle(state_p);
    }
}
