// Runs the framework's whole program inside a test: LoadQRV with the four hooks supplied by the
// test. The singletons live once per process, so a process runs one game; ctest gives every
// test a process of its own.
#ifndef ORRIVANE_TESTS_GAMEHARNESS_H
#define ORRIVANE_TESTS_GAMEHARNESS_H

#include <functional>

class InputEngine;
class TimeQRV;

struct GameScript
{
    std::function<void()> initialize;
    std::function<void(TimeQRV*, InputEngine*)> update;
    std::function<void(TimeQRV*, InputEngine*)> indepedentUpdate;
    std::function<void()> destroy;
};

// Runs LoadQRV with these hooks until the game quits; aborts if a game has already run in
// this process.
void RunGame(const GameScript& script_p);

// Ends the game from inside a hook, as a game would: the close request of the window.
void QuitGame();

#endif
