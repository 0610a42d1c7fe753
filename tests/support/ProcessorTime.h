// The processor time this process has used, in seconds: ProcessorTime.cpp on Linux
// (CLOCK_PROCESS_CPUTIME_ID), ProcessorTimeWin32.cpp on Windows (GetProcessTimes).
#ifndef ORRIVANE_TESTS_PROCESSORTIME_H
#define ORRIVANE_TESTS_PROCESSORTIME_H

class ProcessorTime
{
public:
    static double Seconds();
};

#endif
