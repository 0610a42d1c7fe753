/*
 * Defines the QRV hooks for a test program and forwards each to the function held in script_s.
 * RunGame fills script_s before it enters LoadQRV, since the hooks have no other way to reach the
 * test's functions.
 */
#include "GameHarness.h"

#include "QRV.h"

#include <cstdio>
#include <cstdlib>

namespace
{
GameScript script_s;
bool ran_s = false;
} // namespace

void RunGame(const GameScript& script_p)
{
    if (ran_s)
    {
        std::fprintf(stderr, "RunGame: one game per process; run tests one per process\n");
        std::abort();
    }
    // Set before the game starts, so a RunGame called from inside a hook aborts too.
    ran_s = true;
    script_s = script_p;
    HINSTANCE instance_l = nullptr;
    QRV::qrv_i()->LoadQRV(instance_l);
}

void QuitGame()
{
    // This only posts the request: the calling hook still runs to its end.
    PostQuitMessage(0);
}

void QRV::Initialize()
{
    if (script_s.initialize)
    {
        script_s.initialize();
    }
}

void QRV::Update(TimeQRV* timeQRV_p, InputEngine* input_p)
{
    if (script_s.update)
    {
        script_s.update(timeQRV_p, input_p);
    }
}

void QRV::IndepedentUpdate(TimeQRV* timeQRV_p, InputEngine* input_p)
{
    if (script_s.indepedentUpdate)
    {
        script_s.indepedentUpdate(timeQRV_p, input_p);
    }
}

void QRV::Destroy()
{
    if (script_s.destroy)
    {
        script_s.destroy();
    }
}
