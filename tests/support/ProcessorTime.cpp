#include "ProcessorTime.h"

#include <ctime>

double ProcessorTime::Seconds()
{
    timespec time_l = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time_l);
    return static_cast<double>(time_l.tv_sec) + static_cast<double>(time_l.tv_nsec) / 1e9;
}
