// While a run is recorded, a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) ends the
// recording with an end record that names the signal and the frame in progress, says on stderr
// which file holds the run and how to replay it, and then hands the signal to what was there
// before (its default action, or a handler of the game's own), so the exit status and any core
// dump are what they are without the framework. The handler makes async-signal-safe calls
// only. Private to the framework.
#ifndef ORRIVANE_FATALSIGNALS_H
#define ORRIVANE_FATALSIGNALS_H

#include <string>

class RunRecordWriter;

class FatalSignals
{
public:
    // The writer must stay until Unwatch; file_p is the recording's name as the player would
    // give it back. Watching again replaces the writer.
    static void Watch(RunRecordWriter* writer_p, const std::string& file_p);
    // The handlers that were there before are put back.
    static void Unwatch();

private:
    static void Handle(int signal_p);
    static void Tell(int signal_p, unsigned long long frame_p);
};

#endif
