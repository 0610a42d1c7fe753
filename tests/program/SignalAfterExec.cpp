// Starts a program and sends it SIGTERM a given time after its exec succeeded, and again a
// given time later if asked; prints nothing, exits with the program's own exit status (128 +
// the signal's number if a signal ended it). The moment of the exec is known exactly: a pipe
// that closes on exec ends the wait for it. Before the program's first code runs (while the
// dynamic loader maps its libraries) nothing of it can take a signal, so the first request
// waits, if need be, until the program has a handler for SIGTERM.
// Usage: signal-after-exec FIRST_MS [SECOND_MS] -- PROGRAM [ARGUMENT...]
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: signal-after-exec FIRST_MS [SECOND_MS] -- PROGRAM [ARGUMENT...]\n"
                         "Runs PROGRAM and sends it SIGTERM FIRST_MS after its exec, and again "
                         "SECOND_MS after that if given; exits with PROGRAM's status.\n");
    return 2;
}
// The process's caught signals, from its status in /proc.
bool CatchesTermination(pid_t process_p)
{
    std::ifstream status_l("/proc/" + std::to_string(process_p) + "/status");
    std::string line_l;
    while (std::getline(status_l, line_l))
    {
        if (line_l.rfind("SigCgt:", 0) == 0)
        {
            unsigned long long mask_l = std::stoull(line_l.substr(7), nullptr, 16);
            return (mask_l >> (SIGTERM - 1) & 1) != 0;
        }
    }
    return false;
}

void WaitForTheHandler(pid_t process_p)
{
    for (int attempt_l = 0; attempt_l < 5000 && !CatchesTermination(process_p); ++attempt_l)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
} // namespace

int main(int argc, char** argv)
{
    int separator_l = 1;
    while (separator_l < argc && std::strcmp(argv[separator_l], "--") != 0)
    {
        ++separator_l;
    }
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || separator_l < 2 || separator_l > 3 ||
        separator_l + 1 >= argc)
    {
        return Usage();
    }
    int first_l = std::atoi(argv[1]);
    int second_l = separator_l == 3 ? std::atoi(argv[2]) : -1;
    int exec_l[2];
    if (pipe2(exec_l, O_CLOEXEC) != 0)
    {
        std::perror("signal-after-exec: pipe");
        return 2;
    }
    pid_t child_l = fork();
    if (child_l == 0)
    {
        close(exec_l[0]);
        execv(argv[separator_l + 1], argv + separator_l + 1);
        _exit(127);
    }
    close(exec_l[1]);
    char byte_l = 0;
    while (read(exec_l[0], &byte_l, 1) < 0 && errno == EINTR)
    {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(first_l));
    WaitForTheHandler(child_l);
    kill(child_l, SIGTERM);
    if (second_l >= 0)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(second_l));
        kill(child_l, SIGTERM);
    }
    int status_l = 0;
    while (waitpid(child_l, &status_l, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status_l) ? WEXITSTATUS(status_l) : 128 + WTERMSIG(status_l);
}
