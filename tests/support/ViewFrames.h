// A game run in a test to look at what a view draws: the scene made in Initialize, then one
// step a frame, each given the frame just drawn and read back, until the steps run out. The
// batched view stands in Render2D's place as a view of its own when asked, so that the
// test's own redraw draws, and Render2D is put back before the game ends.
#ifndef ORRIVANE_TESTS_VIEWFRAMES_H
#define ORRIVANE_TESTS_VIEWFRAMES_H

#include "Frame.h"

#include <functional>
#include <vector>

void DrawFrames(bool batched_p, const std::function<void()>& scene_p,
                const std::vector<std::function<void(const OrrivaneTestKit::Frame&)>>& steps_p);

#endif
