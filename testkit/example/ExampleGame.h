// A small game the kit's tests play: a square that moves a pixel a tick with the arrow keys,
// and notes where the mouse is, how long each of its buttons is held, and how often Space
// was tapped.
// A run opts in to recording in Initialize (unless told not to); the kit's own runs only
// mark that point.
#ifndef ORRIVANE_TESTKIT_EXAMPLEGAME_H
#define ORRIVANE_TESTKIT_EXAMPLEGAME_H

#include <string>

struct ExampleState
{
    int x;
    int y;
    int ticks;
    // What the game saw of the mouse: its last position, and the ticks each button was held,
    // by its code (LEFTBUTTON_MOUSE…).
    int mouseX;
    int mouseY;
    int buttonHeldTicks[7];
    // Ticks that were told of a press of Space, and ticks that saw it held.
    int spacePresses;
    int spaceHeldTicks;
};

// Where the player's top-left corner starts.
const int exampleStartX_c = 100;
const int exampleStartY_c = 80;

// The state as the game last left it (also after Destroy).
ExampleState ExampleGameState();
// Before the game starts: where a real run records its session, whether Initialize marks
// where recording begins, and whether it ends by restarting the loop's tick schedule.
void SetExampleSessionFile(const std::string& file_p);
void SetExampleRecordsSession(bool records_p);
void SetExampleRestartsTickSchedule(bool restarts_p);

#endif
