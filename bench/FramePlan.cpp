/*
 * Keeps a queue of steps and calls the front one once a frame, dropping it when it returns true; a
 * step added later waits until those before it are done.
 */
#include "FramePlan.h"

#include "BenchSupport.h"

#include <cstdlib>
#include <deque>
#include <thread>

namespace
{
std::deque<std::function<bool()>> steps_s;
double lastFrameStart_s = 0;
double frameSeconds_s = 0;
} // namespace

namespace FramePlan
{
void Add(std::function<bool()> step_p)
{
    steps_s.push_back(std::move(step_p));
}

void Once(std::function<void()> work_p)
{
    Add([work_p] {
        work_p();
        return true;
    });
}

void RunFrame()
{
    double now_l = MonotonicSeconds();
    frameSeconds_s = now_l - lastFrameStart_s;
    lastFrameStart_s = now_l;
    // The frame time is already updated here, so a step reads the frame that just ended. The first
    // one counts from the clock's zero.
    if (!steps_s.empty() && steps_s.front()())
    {
        steps_s.pop_front();
    }
}

double LastFrameSeconds()
{
    return frameSeconds_s;
}

std::string Machine()
{
    const char* threads_l = std::getenv("LP_NUM_THREADS");
    return "machine: " + std::to_string(std::thread::hardware_concurrency()) +
           " cores, LP_NUM_THREADS " + (threads_l != nullptr ? threads_l : "unset");
}
} // namespace FramePlan
