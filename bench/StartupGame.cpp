// The framework's side of the start-up benchmark: the delivered program's empty game, linked as
// a game links (the framework and its entry, nothing else), that says when it reached its
// entry point and when its first frame had been presented, and quits.
#include "QRV.h"

#include <cstdio>
#include <ctime>

namespace
{
int frames_s = 0;

long long MonotonicNanoseconds()
{
    timespec now_l{};
    clock_gettime(CLOCK_MONOTONIC, &now_l);
    return static_cast<long long>(now_l.tv_sec) * 1000000000 + now_l.tv_nsec;
}
} // namespace

int WINAPI WinMain(HINSTANCE instance_p, HINSTANCE, LPSTR, int)
{
    std::printf("main %lld\n", MonotonicNanoseconds());
    QRV::qrv_i()->LoadQRV(instance_p);
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*) {}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    // The second frame begins after the first one has been presented.
    if (++frames_s == 2)
    {
        std::printf("presented %lld\n", MonotonicNanoseconds());
        std::fflush(stdout);
        PostQuitMessage(0);
    }
}

void QRV::Destroy() {}
