#include "RecordingOpener.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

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
