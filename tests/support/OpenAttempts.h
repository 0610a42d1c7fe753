// Every call the framework makes to alcOpenDevice, from whichever thread, with its moment: a
// link-time wrapper (-Wl,--wrap=alcOpenDevice) around the real function, for one test executable.
#ifndef ORRIVANE_TESTS_OPENATTEMPTS_H
#define ORRIVANE_TESTS_OPENATTEMPTS_H

#include <chrono>
#include <vector>

namespace OpenAttempts
{
// When each call began, in order.
std::vector<std::chrono::steady_clock::time_point> Moments();
} // namespace OpenAttempts

#endif
