// Holds the game's sprites and redraws them: every initialisation, destruction and per-frame
// update notifies the window manager, whose renderer clears the frame and draws every visible
// sprite, the one initialised last first. The manager never deletes a sprite. None of its
// operations may be called from a sprite's Draw hook. Once shut down, it stays: every later
// call does nothing, so a game's global objects may still call it as the process ends.
#ifndef ORRIVANE_SPRITEMANAGER_H
#define ORRIVANE_SPRITEMANAGER_H

#include "ResourceManager.h"

class Controller;
class ErrorReport;
class Sprite;

class SpriteManager final : public ResourceManager
{
public:
    static SpriteManager* spriteManager_i();

    void InitilizeSpriteManager();
    // Runs the sprite's Initialize hook, adds it, redraws.
    void InitializeSprite(Sprite* someSprite_p);
    void UpdateSprite();
    // Runs the sprite's Destory hook, removes every entry of it, redraws.
    void DestorySprite(Sprite* someSprite_p);
    // Finishes the manager's reports; the manager is shut down from then on.
    void DestroySpriteManager();

private:
    SpriteManager();
    ~SpriteManager() override;
    SpriteManager(const SpriteManager&);
    SpriteManager& operator=(const SpriteManager&);

    static SpriteManager* spriteManager_m;
    ErrorReport* errorReport_m;
    // The window manager as registered, kept for comparison only: it is gone by the time
    // the manager is destroyed.
    Controller* registeredController_m;
    bool shutDown_m;
};

#endif
