// The frame benchmarks' way of working on the real loop: steps run in IndepedentUpdate one after
// another, each frame by frame until it says it is done, and each can read how long the frame
// that just ended took (from one IndepedentUpdate to the next: ticks, redraw, swap).
#ifndef ORRIVANE_BENCH_FRAMEPLAN_H
#define ORRIVANE_BENCH_FRAMEPLAN_H

#include <functional>
#include <string>

namespace FramePlan
{
// A step returns true when it is done.
void Add(std::function<bool()> step_p);
// A step of one frame.
void Once(std::function<void()> work_p);
// The game's IndepedentUpdate calls it.
void RunFrame();
double LastFrameSeconds();
// "machine: N cores, LP_NUM_THREADS …", for the tables' heading.
std::string Machine();
} // namespace FramePlan

#endif
