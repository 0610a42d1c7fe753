// The Breakout's rules, tick by tick, on its state alone: no sprites, no input devices.
#ifndef BREAKOUT_RULES_H
#define BREAKOUT_RULES_H

#include "Breakout.h"

// Every brick standing, the ball on the paddle in the middle.
BreakoutState NewGame();
// direction_p: -1 left, 0 still, 1 right. A resting ball moves with the paddle.
void MovePaddle(BreakoutState& state_p, int direction_p);
// Sends a resting ball off, leaning the way the paddle moves; false when there is nothing to
// serve (the ball is in play, or the game is over).
bool Serve(BreakoutState& state_p, int direction_p);
// One tick of the ball: walls, bricks, the paddle, and the bottom, where a life is lost.
void MoveBall(BreakoutState& state_p);

#endif
