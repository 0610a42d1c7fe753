/*
 * Writes a shell script called xdg-open into a new temporary directory and puts that directory
 * first on PATH. The script appends its calls to a file, which ReadCalls parses afresh each time;
 * the two waiting methods differ only in when they read it. The destructor puts PATH back before
 * it deletes the directory.
 */
#include "RecordingOpener.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

RecordingOpener::RecordingOpener(const std::string& extraScript_p)
{
    std::string pattern_l =
        (std::filesystem::temp_directory_path() / "orrivane-opener-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards the string holds the
    // directory's real name.
    if (mkdtemp(pattern_l.data()) == nullptr)
    {
        std::abort();
    }
    directory_m = pattern_l;
    record_m = directory_m / "calls";
    std::filesystem::path script_l = directory_m / "xdg-open";
    {
        // The stream closes at the end of this block, so the whole script is written before it can
        // be started.
        std::ofstream out_l(script_l);
        // One line per call, written with a single append so calls never interleave.
        out_l << "#!/bin/sh\n"
              << "s=$(printf '\\037')\n"
              << "line=\"$1$s$(readlink /proc/$$/fd/0)$s$(readlink /proc/$$/fd/1)$s$(pwd)$s$$\"\n"
              << "printf '%s\\n' \"$line\" >> '" << record_m.string() << "'\n"
              << extraScript_p << "\n";
    }
    chmod(script_l.c_str(), 0755);
    const char* path_l = std::getenv("PATH");
    previousPath_m = path_l != nullptr ? path_l : "";
    // The old PATH stays behind the new directory because the script itself needs programs such as
    // readlink.
    setenv("PATH", (directory_m.string() + ":" + previousPath_m).c_str(), 1);
}

RecordingOpener::~RecordingOpener()
{
    setenv("PATH", previousPath_m.c_str(), 1);
    std::error_code ignored_l;
    std::filesystem::remove_all(directory_m, ignored_l);
}

std::vector<OpenerCall> RecordingOpener::ReadCalls()
{
    // The same octal 037 as in the script; unlike a space, it is hardly found in a path.
    const char separator_l = '\037';
    std::vector<OpenerCall> calls_l;
    // Before the first call there is no record yet; the loop then reads nothing and the result is
    // empty.
    std::ifstream in_l(record_m);
    std::string line_l;
    while (std::getline(in_l, line_l))
    {
        std::istringstream fields_l(line_l);
        OpenerCall call_l;
        std::getline(fields_l, call_l.file, separator_l);
        std::getline(fields_l, call_l.standardInput, separator_l);
        std::getline(fields_l, call_l.standardOutput, separator_l);
        std::getline(fields_l, call_l.directory, separator_l);
        std::string processId_l;
        std::getline(fields_l, processId_l, separator_l);
        call_l.processId = std::atoi(processId_l.c_str());
        calls_l.push_back(call_l);
    }
    return calls_l;
}

std::vector<OpenerCall> RecordingOpener::WaitForCalls(std::size_t count_p)
{
    // 500 attempts with 10 ms between them make about five seconds.
    for (int attempt_l = 0; attempt_l < 500; ++attempt_l)
    {
        std::vector<OpenerCall> calls_l = ReadCalls();
        if (calls_l.size() >= count_p)
        {
            return calls_l;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ReadCalls();
}

std::vector<OpenerCall> RecordingOpener::CallsAfterSettling()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return ReadCalls();
}
