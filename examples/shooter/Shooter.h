// What the shooter's tests read of it (ShooterGame.cpp tells the game).
#ifndef SHOOTER_H
#define SHOOTER_H

#include "MathQRV.h"

const float arenaWidth_c = 1600, arenaHeight_c = 1200;
const int startHealth_c = 100, pointsPerKill_c = 10, ticksPerShot_c = 3;

struct ShooterState
{
    PointQRV ship{arenaWidth_c / 2, arenaHeight_c / 2, -0.3f};
    float shipAngle = 0, zoom = 1, lastPitch = 1;
    int health = startHealth_c, score = 0, shotsFired = 0, enemies = 0;
};

// The state as the game last left it (also after Destroy).
extern ShooterState shooter_s;

#endif
