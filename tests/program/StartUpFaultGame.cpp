// A game that meets a start-up fault before the framework starts, chosen by its command line:
// "class" registers the window class's name first, "context" makes the null backend refuse
// to create rendering contexts.
#include "QRV.h"
#include "WindowSystemTesting.h"

#include <cstring>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int)
{
    if (std::strcmp(lpCmdLine, "class") == 0)
    {
        WNDCLASSA taken_l{};
        taken_l.lpfnWndProc = DefWindowProcA;
        taken_l.lpszClassName = "Orrivane";
        RegisterClassA(&taken_l);
    }
    else if (std::strcmp(lpCmdLine, "context") == 0)
    {
        WindowSystemTesting::UseNullBackend();
        WindowSystemTesting::RequestFailure(WindowSystemTesting::Failure::ContextCreation);
    }
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*) {}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*) {}

void QRV::Destroy() {}
