#include "HostProgram.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>

namespace
{
// Wine starts a Linux program from CreateProcess as a process outside Windows: there is no
// handle to wait on, no exit status, and Wine's pipes are not passed to it. So the build
// machine's shell runs it with its output into a file, and once it has ended writes its status
// into another, whose name appears only then (renamed into place, whole).
const char* const shell_c = "Z:\\bin\\sh";
const char* const script_c = "out=$1; status=$2; shift 2; \"$@\" </dev/null >\"$out\"; "
                             "echo $? >\"$status.part\"; mv \"$status.part\" \"$status\"";
// Longer than any of the tests' runs takes; the test's own timeout ends it before.
constexpr std::chrono::seconds longest_c{100};

std::atomic<int> runs_s{0};

// An argument quoted as the C runtime, and Wine for a Linux program, split a command line.
std::string Quoted(const std::string& argument_p)
{
    std::string quoted_l = "\"";
    std::size_t backslashes_l = 0;
    for (char c_l : argument_p)
    {
        if (c_l == '\\')
        {
            ++backslashes_l;
            continue;
        }
        quoted_l.append(c_l == '"' ? 2 * backslashes_l + 1 : backslashes_l, '\\');
        backslashes_l = 0;
        quoted_l += c_l;
    }
    quoted_l.append(2 * backslashes_l, '\\');
    return quoted_l + "\"";
}

bool Exists(const std::string& file_p)
{
    return GetFileAttributesA(file_p.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadAndRemove(const std::string& file_p)
{
    std::string bytes_l;
    {
        std::ifstream in_l(file_p, std::ios_base::binary);
        bytes_l.assign(std::istreambuf_iterator<char>(in_l), std::istreambuf_iterator<char>());
    }
    DeleteFileA(file_p.c_str());
    return bytes_l;
}
} // namespace

bool HostProgram::Run(const std::string& program_p, const std::vector<std::string>& arguments_p,
                      std::string& output_p)
{
    const std::string name_l =
        "host-program-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++runs_s);
    const std::string out_l = name_l + ".out";
    const std::string status_l = name_l + ".status";
    std::string line_l = Quoted(shell_c) + " -c " + Quoted(script_c) + " sh " + Quoted(out_l) +
                         " " + Quoted(status_l) + " " + Quoted(program_p);
    for (const std::string& argument_l : arguments_p)
    {
        line_l += " " + Quoted(argument_l);
    }
    STARTUPINFOA startup_l{};
    startup_l.cb = sizeof(startup_l);
    PROCESS_INFORMATION process_l{};
    if (!CreateProcessA(nullptr, line_l.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup_l, &process_l))
    {
        return false;
    }
    // Wine gives no handles for it; a Windows program would have them.
    for (HANDLE handle_l : {process_l.hProcess, process_l.hThread})
    {
        if (handle_l != nullptr)
        {
            CloseHandle(handle_l);
        }
    }
    const auto until_l = std::chrono::steady_clock::now() + longest_c;
    while (!Exists(status_l))
    {
        if (std::chrono::steady_clock::now() > until_l)
        {
            return false;
        }
        Sleep(2);
    }
    output_p = ReadAndRemove(out_l);
    return ReadAndRemove(status_l) == "0\n";
}
