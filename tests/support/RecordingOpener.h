// A recording stand-in for the desktop's opener, for the life of the object: on Linux a script
// put first on PATH in place of xdg-open (RecordingOpenerPosix.cpp), on Windows the program
// the shell opens report pages (.html) with (RecordingOpenerWin32.cpp). Each time it is started
// it appends one line to a record: its argument, then the targets of its standard input and
// output (empty on Windows), its working directory and its process id.
#ifndef ORRIVANE_TESTS_RECORDINGOPENER_H
#define ORRIVANE_TESTS_RECORDINGOPENER_H

#include <filesystem>
#include <string>
#include <vector>

struct OpenerCall
{
    std::string file;
    std::string standardInput;
    std::string standardOutput;
    std::string directory;
    int processId;
};

class RecordingOpener
{
public:
    // extraScript_p runs in the opener after it has recorded its call (for example a sleep);
    // Linux only.
    explicit RecordingOpener(const std::string& extraScript_p = "");
    ~RecordingOpener();

    // The calls recorded so far, once there are at least count_p of them or after a few
    // seconds, whichever comes first.
    std::vector<OpenerCall> WaitForCalls(std::size_t count_p);
    // The calls recorded so far, after giving a wrongly started opener time to show up.
    std::vector<OpenerCall> CallsAfterSettling();

private:
    std::vector<OpenerCall> ReadCalls();

    std::filesystem::path directory_m;
    std::filesystem::path record_m;
    // What the platform's part changes in the environment to reach the stand-in, as it was.
    std::string previousValue_m;
};

#endif
