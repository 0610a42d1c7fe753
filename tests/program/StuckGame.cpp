// A game that never returns from its first Update, as a game caught in an endless load would.
#include "QRV.h"

#include <cstdio>
#include <unistd.h>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*)
{
    std::printf("stuck in Update\n");
    std::fflush(stdout);
    for (;;)
    {
        pause();
    }
}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*) {}

void QRV::Destroy() {}
