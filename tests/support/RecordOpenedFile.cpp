// The program Windows opens a report page with while a RecordingOpener lives: appends one line
// to the record ORRIVANE_OPENER_RECORD names, in the stand-in's format (RecordingOpener.h).
// The shell hands over the page's full path: a page in the opener's working folder is recorded
// by its name, as the program named it.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

int main(int argc_p, char** argv_p)
{
    char record_l[MAX_PATH] = {};
    if (argc_p < 2 || GetEnvironmentVariableA("ORRIVANE_OPENER_RECORD", record_l, MAX_PATH) == 0)
    {
        return 0;
    }
    const std::filesystem::path folder_l = std::filesystem::current_path();
    std::filesystem::path file_l = argv_p[1];
    if (file_l.parent_path() == folder_l)
    {
        file_l = file_l.filename();
    }
    const char separator_l = '\037';
    std::string line_l = file_l.string() + separator_l + separator_l + separator_l +
                         folder_l.string() + separator_l + std::to_string(GetCurrentProcessId()) +
                         "\n";
    // One write in append mode, so calls never interleave.
    std::ofstream(record_l, std::ios_base::app | std::ios_base::binary) << line_l;
    return 0;
}
