// The report tests' fixture, shared by the files of every platform: each test in a fresh
// folder, with the recording opener, so no real viewer is ever started.
#ifndef ORRIVANE_TESTS_ERRORREPORTFIXTURE_H
#define ORRIVANE_TESTS_ERRORREPORTFIXTURE_H

#include "FreshDirectory.h"
#include "RecordingOpener.h"

class ErrorReportTest : public FreshDirectory
{
protected:
    RecordingOpener opener_m;
};

#endif
