// Puts a recording stand-in for the desktop's opener (xdg-open) first on PATH for the life of
// the object. Each time it is started it appends one line to a record: its argument, then the
// targets of its standard input and output, its working directory and its process id.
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
    // extraScript_p runs in the opener after it has recorded its call (for example a sleep).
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
    std::string previousPath_m;
};

#endif
