// Link-time wrappers around the OpenAL functions the framework calls (-Wl,--wrap=...), for one
// test executable. Each wrapper logs the call, keeps count of the devices and contexts that
// are alive, and can make one call fail, through the real library wherever a real failure
// can be provoked.
#ifndef ORRIVANE_TESTS_OPENALRECORDER_H
#define ORRIVANE_TESTS_OPENALRECORDER_H

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

namespace OpenALRecorder
{
// The callNumber_p-th call (counted from 1, from now on) of the named function fails.
void FailCall(const std::string& function_p, int callNumber_p);
// The calls since the last ClearCalls, as "name" or, for the source operations, "name source".
std::vector<std::string> Calls();
void ClearCalls();

int LiveDevices();
int LiveContexts();

struct Destruction
{
    bool wasCurrent_m;
    ALCenum errorAfter_m;
};
std::vector<Destruction> Destructions();
std::vector<ALCboolean> CloseResults();
} // namespace OpenALRecorder

#endif
