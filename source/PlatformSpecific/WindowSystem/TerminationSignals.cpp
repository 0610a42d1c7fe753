#include "TerminationSignals.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace
{
volatile std::sig_atomic_t requested_s = 0;
int pipe_s[2] = {-1, -1};
std::atomic<std::uint32_t> wakeEvent_s{0};
bool installed_s = false;
struct sigaction previousInterrupt_s;
struct sigaction previousTerminate_s;

void OnSignal(int)
{
    int savedErrno_l = errno;
    requested_s = 1;
    char byte_l = 1;
    ssize_t written_l = write(pipe_s[1], &byte_l, 1);
    (void)written_l;
    errno = savedErrno_l;
}

// SDL's queue may not be touched from a signal handler, so a thread of ours reads the pipe
// and pushes the wake-up event from outside it.
void RelayWakeUps()
{
    char byte_l = 0;
    while (true)
    {
        ssize_t read_l = read(pipe_s[0], &byte_l, 1);
        if (read_l < 0 && errno == EINTR)
        {
            continue;
        }
        if (read_l <= 0)
        {
            return;
        }
        std::uint32_t type_l = wakeEvent_s.load();
        if (type_l != 0 && SDL_WasInit(SDL_INIT_EVENTS) != 0)
        {
            SDL_Event event_l{};
            event_l.type = type_l;
            SDL_PushEvent(&event_l);
        }
    }
}
} // namespace

void TerminationSignals::Install(std::uint32_t wakeEvent_p)
{
    wakeEvent_s.store(wakeEvent_p);
    if (installed_s)
    {
        return;
    }
    if (pipe_s[0] < 0)
    {
        if (pipe(pipe_s) != 0)
        {
            return;
        }
        std::thread(RelayWakeUps).detach();
    }
    struct sigaction action_l
    {
    };
    action_l.sa_handler = OnSignal;
    sigemptyset(&action_l.sa_mask);
    action_l.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action_l, &previousInterrupt_s);
    sigaction(SIGTERM, &action_l, &previousTerminate_s);
    installed_s = true;
}

void TerminationSignals::Uninstall()
{
    wakeEvent_s.store(0);
    if (!installed_s)
    {
        return;
    }
    sigaction(SIGINT, &previousInterrupt_s, nullptr);
    sigaction(SIGTERM, &previousTerminate_s, nullptr);
    installed_s = false;
}

bool TerminationSignals::TakeRequest()
{
    if (requested_s == 0)
    {
        return false;
    }
    requested_s = 0;
    return true;
}
