// A small game the kit's tests play: a square that moves a pixel a tick with the arrow keys,
// and notes where the mouse is and how long its left button is held.
// Every run opts in to recording in Initialize; the kit's own runs only mark that point.
#ifndef ORRIVANE_TESTKIT_EXAMPLEGAME_H
#define ORRIVANE_TESTKIT_EXAMPLEGAME_H

#include <string>

struct ExampleState
{
    int x;
    int y;
    int ticks;
    // What the game saw of the mouse: its last position, and ticks with the left button held.
    int mouseX;
    int mouseY;
    int leftHeldTicks;
};

// Where the player's top-left corner starts.
const int exampleStartX_c = 100;
const int exampleStartY_c = 80;

// The state as the game last left it (also after Destroy).
ExampleState ExampleGameState();
// Where a real run records its session; before the game starts.
void SetExampleSessionFile(const std::string& file_p);

#endif
