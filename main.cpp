// The game. The framework opens the window, runs the loop and calls these four hooks; as
// delivered they do nothing, so the program shows a black window with its frame rate.
#include "QRV.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*) {}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*) {}

void QRV::Destroy() {}
