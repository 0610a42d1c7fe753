// A game that counts taps of Space three ways and prints the counts when it ends: by the
// presses Update and IndepedentUpdate were told of, and by the ticks that saw the key held.
#include "DeviceInput.h"
#include "InputEngine.h"
#include "QRV.h"

#include <cstdio>

namespace
{
int tickPresses_s = 0;
int framePresses_s = 0;
int tickReleases_s = 0;
int heldTicks_s = 0;
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    std::printf("update presses %d releases %d held ticks %d; frame presses %d\n", tickPresses_s,
                tickReleases_s, heldTicks_s, framePresses_s);
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    tickPresses_s += input_p->WasKeyOrButtonPressed(KeysAndButtons::SPACE_KEYBOARD) ? 1 : 0;
    tickReleases_s += input_p->WasKeyOrButtonReleased(KeysAndButtons::SPACE_KEYBOARD) ? 1 : 0;
    heldTicks_s += input_p->IsKeyOrButtonPressed(KeysAndButtons::SPACE_KEYBOARD) ? 1 : 0;
}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine* input_p)
{
    framePresses_s += input_p->WasKeyOrButtonPressed(KeysAndButtons::SPACE_KEYBOARD) ? 1 : 0;
}

void QRV::Destroy() {}
