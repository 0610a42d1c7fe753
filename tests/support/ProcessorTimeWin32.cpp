#include "ProcessorTime.h"

#include <windows.h>

namespace
{
double FileTimeSeconds(const FILETIME& time_p)
{
    ULARGE_INTEGER value_l = {};
    value_l.LowPart = time_p.dwLowDateTime;
    value_l.HighPart = time_p.dwHighDateTime;
    // FILETIME counts 100-ns steps.
    return static_cast<double>(value_l.QuadPart) / 1e7;
}
} // namespace

double ProcessorTime::Seconds()
{
    FILETIME created_l = {};
    FILETIME ended_l = {};
    FILETIME kernel_l = {};
    FILETIME user_l = {};
    GetProcessTimes(GetCurrentProcess(), &created_l, &ended_l, &kernel_l, &user_l);
    return FileTimeSeconds(kernel_l) + FileTimeSeconds(user_l);
}
