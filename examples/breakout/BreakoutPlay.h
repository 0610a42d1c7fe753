// The play the kept reference frame was taken from, at five ticks a frame: the ball is served
// straight up from the middle and the paddle, standing still, keeps it in play under the
// bricks it knocks out; the paddle then runs to the left wall and the ball is lost; served
// again from there, it knocks out bricks of the first column.
#ifndef BREAKOUT_PLAY_H
#define BREAKOUT_PLAY_H

#include "OrrivaneTestKit.h"

namespace BreakoutPlay
{
const int ticksPerFrame_c = 5;
const int firstServe_c = 4;
const int runLeftFrom_c = 60;
const int runLeftFrames_c = 12;
const int secondServe_c = 90;
const int frames_c = 220;

OrrivaneTestKit::Script Script();
// The run's options; the last frame is read back.
OrrivaneTestKit::RunOptions Options();
} // namespace BreakoutPlay

#endif
