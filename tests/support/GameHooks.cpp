#include "GameHooks.h"

#include "GameRun.h"
#include "OrrivaneTestKit.h"
#include "QRV.h"

namespace
{
GameHooks hooks_s;
} // namespace

void RunGame(const GameHooks& hooks_p)
{
    // A copy, so the caller's object may change or go away without affecting the hooks.
    hooks_s = hooks_p;
    GameRun::Instance().RunAsChosen();
}

OrrivaneTestKit::RunResult RunScriptedGame(const GameHooks& hooks_p,
                                           const OrrivaneTestKit::Script& script_p,
                                           const OrrivaneTestKit::RunOptions& options_p)
{
    hooks_s = hooks_p;
    return OrrivaneTestKit::RunScripted(script_p, options_p);
}

void WithRenderingContext(const std::function<void()>& check_p)
{
    GameHooks game_l;
    game_l.initialize = [check_p] {
        check_p();
        QuitGame();
    };
    RunGame(game_l);
}

void QuitGame()
{
    PostQuitMessage(0);
}

void QRV::Initialize()
{
    if (hooks_s.initialize)
    {
        hooks_s.initialize();
    }
}

void QRV::Update(TimeQRV* timeQRV_p, InputEngine* input_p)
{
    if (hooks_s.update)
    {
        hooks_s.update(timeQRV_p, input_p);
    }
}

void QRV::IndepedentUpdate(TimeQRV* timeQRV_p, InputEngine* input_p)
{
    if (hooks_s.indepedentUpdate)
    {
        hooks_s.indepedentUpdate(timeQRV_p, input_p);
    }
}

void QRV::Destroy()
{
    if (hooks_s.destroy)
    {
        hooks_s.destroy();
    }
}
