// What a recording must look like for a real run to have written it: the loop reads both
// clocks in every frame, the clocks never run back, messages come in frame order, and only
// input and the window messages the layer posts are dispatched.
#ifndef ORRIVANE_TESTKIT_SESSIONRULES_H
#define ORRIVANE_TESTKIT_SESSIONRULES_H

#include "Session.h"

#include <string>

class SessionRules
{
public:
    // Why no real run could have written the session; empty when one could.
    static std::string Problem(const OrrivaneTestKit::Session& session_p);

private:
    static std::string FrameCountProblem(const OrrivaneTestKit::Session& session_p);
    static std::string ClockProblem(const OrrivaneTestKit::Session& session_p);
    static std::string MessageProblem(const OrrivaneTestKit::Session& session_p);
};

#endif
