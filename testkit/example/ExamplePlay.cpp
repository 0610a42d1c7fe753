// The example game as a player runs it, recording the session to the file its command line
// names.
#include "ExampleGame.h"

#include "QRV.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int)
{
    if (lpCmdLine != nullptr && lpCmdLine[0] != '\0')
    {
        SetExampleSessionFile(lpCmdLine);
    }
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}
