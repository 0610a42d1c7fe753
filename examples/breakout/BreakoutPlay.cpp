/*
 * Builds the key script and run options that the test and the reference writer share, so both play
 * the same game.
 */
#include "BreakoutPlay.h"

namespace BreakoutPlay
{
using namespace KeysAndButtons;

OrrivaneTestKit::Script Script()
{
    OrrivaneTestKit::Script script_l;
    script_l.HoldKey(firstServe_c, 1, SPACE_KEYBOARD);
    // Twelve frames of five ticks at 8 pixels make 480, beyond the 352 to the left wall.
    script_l.HoldKey(runLeftFrom_c, runLeftFrames_c, LEFTARROW_KEYBOARD);
    script_l.HoldKey(secondServe_c, 1, SPACE_KEYBOARD);
    return script_l;
}

OrrivaneTestKit::RunOptions Options()
{
    OrrivaneTestKit::RunOptions options_l;
    options_l.frames = frames_c;
    options_l.ticksPerFrame = ticksPerFrame_c;
    options_l.capture = {-1};
    return options_l;
}
} // namespace BreakoutPlay
