// The example game as a player runs it, recording the session to the file its command line
// names. Usage: orrivane_example_play [--restart-tick-schedule] SESSION
#include "ExampleGame.h"

#include "QRV.h"

#include <string>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int)
{
    std::string line_l = lpCmdLine != nullptr ? lpCmdLine : "";
    const std::string restart_l = "--restart-tick-schedule ";
    if (line_l.compare(0, restart_l.size(), restart_l) == 0)
    {
        SetExampleRestartsTickSchedule(true);
        line_l.erase(0, restart_l.size());
    }
    if (!line_l.empty())
    {
        SetExampleSessionFile(line_l);
    }
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}
