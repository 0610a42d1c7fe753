#include "TerminationSignals.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace
{
volatile std::sig_atomic_t requested_s = 0;
int pipe_s[2] = {-1, -1};
std::atomic<std::uint32_t> wakeEvent_s{0};
bool installed_s = false;
// When the first request came, in milliseconds of the monotonic clock plus one; 0 for none.
std::atomic<long long> firstRequest_s{0};
static_assert(std::atomic<long long>::is_always_lock_free, "read in a signal handler");
const long long patience_c = 3000;

long long NowPlusOne()
{
    timespec now_l{};
    clock_gettime(CLOCK_MONOTONIC, &now_l);
    return static_cast<long long>(now_l.tv_sec) * 1000 + now_l.tv_nsec / 1000000 + 1;
}

// Only async-signal-safe calls here.
void OnSignal(int signal_p)
{
    int savedErrno_l = errno;
    long long now_l = NowPlusOne();
    long long first_l = 0;
    if (!firstRequest_s.compare_exchange_strong(first_l, now_l) && now_l - first_l >= patience_c)
    {
        const char message_l[] =
            "Orrivane: the game did not end within 3 s of the termination request; "
            "ending it at once\n";
        ssize_t told_l = write(STDERR_FILENO, message_l, sizeof message_l - 1);
        (void)told_l;
        _exit(128 + signal_p);
    }
    requested_s = 1;
    if (pipe_s[1] >= 0)
    {
        char byte_l = 1;
        ssize_t written_l = write(pipe_s[1], &byte_l, 1);
        (void)written_l;
    }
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

void TerminationSignals::Install()
{
    if (installed_s)
    {
        return;
    }
    struct sigaction action_l
    {
    };
    action_l.sa_handler = OnSignal;
    sigemptyset(&action_l.sa_mask);
    action_l.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action_l, nullptr);
    sigaction(SIGTERM, &action_l, nullptr);
    // A closed terminal ends the game the same way, unless it was started to outlive its
    // terminal (nohup): then the hang-up stays ignored.
    struct sigaction hangUp_l
    {
    };
    if (sigaction(SIGHUP, nullptr, &hangUp_l) == 0 && hangUp_l.sa_handler != SIG_IGN)
    {
        sigaction(SIGHUP, &action_l, nullptr);
    }
    installed_s = true;
}

// The pipe and its thread are made when SDL first runs: before that a request only waits to
// be taken.
void TerminationSignals::SetWakeEvent(std::uint32_t wakeEvent_p)
{
    if (wakeEvent_p != 0 && pipe_s[0] < 0)
    {
        int ends_l[2] = {-1, -1};
        if (pipe2(ends_l, O_CLOEXEC) == 0)
        {
            pipe_s[0] = ends_l[0];
            pipe_s[1] = ends_l[1];
            std::thread(RelayWakeUps).detach();
        }
    }
    wakeEvent_s.store(wakeEvent_p);
    Install();
    // A request that came before there was anything to wake is seen at the next pump.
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
