// A game that writes an entry of its own into the application's report every 20th frame and
// prints the frame's number with it, so a test sees both that frames go on and that the
// report is written during play; it says so when Destroy runs.
#include "ErrorReport.h"
#include "QRV.h"

#include <cstdio>
#include <string>

namespace
{
long frames_s = 0;
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*) {}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    if (++frames_s % 20 == 0)
    {
        GetErrorReport()->ReportPlainError("frame " + std::to_string(frames_s));
        std::printf("frame %ld\n", frames_s);
        std::fflush(stdout);
    }
}

void QRV::Destroy()
{
    std::printf("Destroy ran after %ld frames\n", frames_s);
    std::fflush(stdout);
}
