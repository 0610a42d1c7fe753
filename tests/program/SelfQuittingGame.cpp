// A game that ends itself from its tenth Update, as a game's own "quit" menu entry would, and
// says in Destroy how many ticks and frames it ran.
#include "QRV.h"

#include <cstdio>

namespace
{
int ticks_s = 0;
int frames_s = 0;
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*)
{
    if (++ticks_s == 10)
    {
        QRV::Quit();
    }
}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    ++frames_s;
}

void QRV::Destroy()
{
    std::printf("destroyed after %d ticks, %d frames\n", ticks_s, frames_s);
}
