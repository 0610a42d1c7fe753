// The framework's whole program run inside a test, its four hooks the test's own. The kit's
// run drives a game whose QRV hooks are compiled into it; here they are defined once, calling
// whatever each test supplies, and the kit runs the program on the backend and clock the test
// chose. A process runs one game; ctest gives every test a process of its own.
#ifndef ORRIVANE_TESTS_GAMEHOOKS_H
#define ORRIVANE_TESTS_GAMEHOOKS_H

#include <functional>

class InputEngine;
class TimeQRV;

struct GameHooks
{
    std::function<void()> initialize;
    std::function<void(TimeQRV*, InputEngine*)> update;
    std::function<void(TimeQRV*, InputEngine*)> indepedentUpdate;
    std::function<void()> destroy;
};

// Runs LoadQRV with these hooks until the game quits; aborts if a game has already run in
// this process.
void RunGame(const GameHooks& hooks_p);

// Runs LoadQRV with these hooks as the kit's scripted run (OrrivaneTestKit::RunScripted).
namespace OrrivaneTestKit
{
class Script;
struct RunOptions;
struct RunResult;
} // namespace OrrivaneTestKit
OrrivaneTestKit::RunResult RunScriptedGame(const GameHooks& hooks_p,
                                           const OrrivaneTestKit::Script& script_p,
                                           const OrrivaneTestKit::RunOptions& options_p);

// Runs the program and calls check_p from Initialize, where a rendering context is current.
void WithRenderingContext(const std::function<void()>& check_p);

// Ends the game from inside a hook, as a game would: the close request of the window.
void QuitGame();

#endif
