// A top-down shooter on Orrivane: the ship moves with WASD or the arrows and turns toward the
// mouse, Space or the left button fires, and enemies stream in from the arena's edges toward
// the ship. Two hits down an enemy; one that reaches the ship costs it health. The camera
// follows the ship, the wheel zooms it, Escape quits.
#ifndef SHOOTER_H
#define SHOOTER_H

const float arenaWidth_c = 1600;
const float arenaHeight_c = 1200;
const int startHealth_c = 20;
const int pointsPerKill_c = 10;
const int ticksPerShot_c = 3;

struct ShooterState
{
    float shipX = arenaWidth_c / 2, shipY = arenaHeight_c / 2, shipAngle = 0;
    float zoom = 1, lastPitch = 1;
    int health = startHealth_c, score = 0, kills = 0, shotsFired = 0, enemies = 0, shots = 0;
};

// The state as the game last left it (also after Destroy).
ShooterState ShooterGameState();

#endif
