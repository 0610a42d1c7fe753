#include "WindowSystem.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
const char* const opener_c = "xdg-open";

// The opener's full path from PATH, found before forking, since the child may only make
// async-signal-safe calls in a program that has other threads.
std::string FindOnPath(const char* program_p)
{
    const char* path_l = std::getenv("PATH");
    std::string directories_l = path_l != nullptr ? path_l : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start_l = 0;
    while (start_l <= directories_l.size())
    {
        std::size_t end_l = directories_l.find(':', start_l);
        if (end_l == std::string::npos)
        {
            end_l = directories_l.size();
        }
        std::string directory_l = directories_l.substr(start_l, end_l - start_l);
        std::string candidate_l = (directory_l.empty() ? "." : directory_l) + "/" + program_p;
        if (access(candidate_l.c_str(), X_OK) == 0)
        {
            return candidate_l;
        }
        start_l = end_l + 1;
    }
    return std::string();
}

// Runs in the grandchild: no standard streams of ours, no other descriptors, no blocked
// signals, then the opener. Only async-signal-safe calls.
[[noreturn]] void StartOpener(const char* openerPath_p, char* const* arguments_p,
                              const char* directory_p)
{
    sigset_t none_l;
    sigemptyset(&none_l);
    sigprocmask(SIG_SETMASK, &none_l, nullptr);
    int null_l = open("/dev/null", O_RDWR);
    if (null_l >= 0)
    {
        dup2(null_l, STDIN_FILENO);
        dup2(null_l, STDOUT_FILENO);
        dup2(null_l, STDERR_FILENO);
    }
    close_range(3, ~0U, 0);
    if (directory_p != nullptr && chdir(directory_p) != 0)
    {
        _exit(127);
    }
    execve(openerPath_p, arguments_p, environ);
    _exit(127);
}
} // namespace

// The opener runs in a grandchild that init adopts, so nothing is left to reap and no
// waiting for the viewer happens here.
HINSTANCE ShellExecuteA(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR lpDirectory, INT)
{
    if (lpOperation != nullptr && std::strcmp(lpOperation, "open") != 0)
    {
        return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
    }
    if (lpFile == nullptr || lpFile[0] == '\0')
    {
        return reinterpret_cast<HINSTANCE>(SE_ERR_FNF);
    }
    std::string openerPath_l = FindOnPath(opener_c);
    if (openerPath_l.empty())
    {
        return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
    }
    // A name that starts with a dash would be taken for an option of the opener.
    std::string file_l = lpFile[0] == '-' ? std::string("./") + lpFile : std::string(lpFile);
    std::string program_l = opener_c;
    char* arguments_l[] = {program_l.data(), file_l.data(), nullptr};
    const char* directory_l =
        (lpDirectory != nullptr && lpDirectory[0] != '\0') ? lpDirectory : nullptr;

    pid_t child_l = fork();
    if (child_l < 0)
    {
        return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
    }
    if (child_l == 0)
    {
        pid_t grandchild_l = fork();
        if (grandchild_l == 0)
        {
            StartOpener(openerPath_l.c_str(), arguments_l, directory_l);
        }
        _exit(grandchild_l < 0 ? 1 : 0);
    }
    int status_l = 0;
    while (waitpid(child_l, &status_l, 0) < 0 && errno == EINTR)
    {
    }
    bool started_l = WIFEXITED(status_l) && WEXITSTATUS(status_l) == 0;
    return reinterpret_cast<HINSTANCE>(started_l ? ORRIVANE_SHELL_SUCCESS : SE_ERR_NOASSOC);
}
