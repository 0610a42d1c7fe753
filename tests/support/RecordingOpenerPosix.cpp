#include "RecordingOpener.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

RecordingOpener::RecordingOpener(const std::string& extraScript_p)
{
    std::string pattern_l =
        (std::filesystem::temp_directory_path() / "orrivane-opener-XXXXXX").string();
    if (mkdtemp(pattern_l.data()) == nullptr)
    {
        std::abort();
    }
    directory_m = pattern_l;
    record_m = directory_m / "calls";
    std::filesystem::path script_l = directory_m / "xdg-open";
    {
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
    previousValue_m = path_l != nullptr ? path_l : "";
    setenv("PATH", (directory_m.string() + ":" + previousValue_m).c_str(), 1);
}

RecordingOpener::~RecordingOpener()
{
    setenv("PATH", previousValue_m.c_str(), 1);
    std::error_code ignored_l;
    std::filesystem::remove_all(directory_m, ignored_l);
}
