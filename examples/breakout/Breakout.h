// A Breakout on Orrivane: a paddle moved with the arrow keys sends a ball into five rows of
// bricks. Space serves the ball from the paddle, straight up when the paddle stands still and
// leaning the way it moves otherwise; where the ball meets the paddle steers it. A brick is
// worth more the higher its row. Three lives; the score and lives are shown in text.
// Everything moves in whole pixels a tick, so a game runs the same at any frame rate.
#ifndef BREAKOUT_H
#define BREAKOUT_H

const int courtWidth_c = 800;
const int courtHeight_c = 600;
const int brickColumns_c = 10;
const int brickRows_c = 5;
const int brickWidth_c = 64;
const int brickHeight_c = 20;
// The top-left corner of brick (column, row), and the space from one brick to the next.
const int bricksLeft_c = 44;
const int bricksTop_c = 80;
const int brickPitchX_c = 72;
const int brickPitchY_c = 28;
const int paddleWidth_c = 96;
const int paddleHeight_c = 16;
const int paddleTop_c = 550;
const int paddleSpeed_c = 8;
const int ballSize_c = 12;
const int ballSpeed_c = 6;
const int startLives_c = 3;

// The points a brick of this row (0 the top one) is worth.
int BrickPoints(int row_p);

struct BreakoutState
{
    int paddleX;
    int ballX;
    int ballY;
    int ballDx;
    int ballDy;
    // False while the ball rests on the paddle, waiting for the serve.
    bool ballInPlay;
    int score;
    int lives;
    int bricksLeft;
    bool brick[brickRows_c][brickColumns_c];
};

// The state as the game last left it (also after Destroy).
BreakoutState BreakoutGameState();

#endif
