// A game that counts taps of Space and prints the counts when it ends: the presses and
// releases Update and IndepedentUpdate were told of, the ticks that saw the key held, and the
// ticks that were told of a press or release more than one tick after the last Space message
// was dispatched (a backlog, which must never happen); and the text typed, as the ticks and as
// the frames were told of it.
#include "DeviceInput.h"
#include "InputEngine.h"
#include "QRV.h"
#include "WindowSystemHooks.h"

#include <cstdio>
#include <string>

namespace
{
unsigned int tickPresses_s = 0;
unsigned int framePresses_s = 0;
unsigned int tickReleases_s = 0;
int heldTicks_s = 0;
int lateTicks_s = 0;
// Ticks begun since the last Space message reached the window procedure.
int ticksSinceMessage_s = 0;
std::string tickText_s;
std::string frameText_s;

class SpaceMessages : public WindowSystemHooks::MessageObserver
{
public:
    void MessageDispatched(const MSG& message_p) override
    {
        if ((message_p.message == WM_KEYDOWN || message_p.message == WM_KEYUP) &&
            message_p.wParam == VK_SPACE)
        {
            ticksSinceMessage_s = 0;
        }
    }
};

SpaceMessages spaceMessages_s;
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    WindowSystemHooks::SetMessageObserver(&spaceMessages_s);
    QRV::qrv_i()->LoadQRV(hInstance);
    WindowSystemHooks::SetMessageObserver(nullptr);
    std::printf("update presses %u releases %u late ticks %d held ticks %d; frame presses %u\n",
                tickPresses_s, tickReleases_s, lateTicks_s, heldTicks_s, framePresses_s);
    std::printf("typed by ticks [%s] by frames [%s]\n", tickText_s.c_str(), frameText_s.c_str());
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    const unsigned int presses_l = input_p->KeyOrButtonPresses(KeysAndButtons::SPACE_KEYBOARD);
    const unsigned int releases_l = input_p->KeyOrButtonReleases(KeysAndButtons::SPACE_KEYBOARD);
    if ((presses_l > 0) != input_p->WasKeyOrButtonPressed(KeysAndButtons::SPACE_KEYBOARD))
    {
        std::printf("the press count and the press flag disagree\n");
    }
    tickPresses_s += presses_l;
    tickReleases_s += releases_l;
    lateTicks_s += (presses_l > 0 || releases_l > 0) && ticksSinceMessage_s > 0 ? 1 : 0;
    ++ticksSinceMessage_s;
    heldTicks_s += input_p->IsKeyOrButtonPressed(KeysAndButtons::SPACE_KEYBOARD) ? 1 : 0;
    tickText_s += input_p->TypedText();
}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine* input_p)
{
    framePresses_s += input_p->KeyOrButtonPresses(KeysAndButtons::SPACE_KEYBOARD);
    frameText_s += input_p->TypedText();
}

void QRV::Destroy() {}
