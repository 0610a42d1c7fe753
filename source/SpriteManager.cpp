#include "SpriteManager.h"

#include "ErrorReport.h"
#include "Sprite.h"
#include "WindowManager.h"

SpriteManager* SpriteManager::spriteManager_m = nullptr;

SpriteManager* SpriteManager::spriteManager_i()
{
    if (spriteManager_m == nullptr)
    {
        spriteManager_m = new SpriteManager();
    }
    return spriteManager_m;
}

SpriteManager::SpriteManager()
    : errorReport_m(new ErrorReport("SpriteManager-Report")), registeredController_m(nullptr),
      shutDown_m(false)
{
}

SpriteManager::~SpriteManager()
{
    delete errorReport_m;
}

void SpriteManager::InitilizeSpriteManager()
{
    registeredController_m = WindowManager::winManager_i();
    RegisterController(registeredController_m);
}

void SpriteManager::InitializeSprite(Sprite* someSprite_p)
{
    if (someSprite_p == nullptr || shutDown_m)
    {
        return;
    }
    someSprite_p->Initialize();
    AddThing(someSprite_p);
    NotifyController();
}

void SpriteManager::UpdateSprite()
{
    if (shutDown_m)
    {
        return;
    }
    NotifyController();
}

void SpriteManager::DestorySprite(Sprite* someSprite_p)
{
    if (someSprite_p == nullptr || shutDown_m)
    {
        return;
    }
    someSprite_p->Destory();
    RemoveThing(someSprite_p);
    NotifyController();
}

// The object is not deleted: calls may still come from the game's global objects, whose
// destructors run after the program's end. Its reports get their footers as deletion would
// have given them.
void SpriteManager::DestroySpriteManager()
{
    if (shutDown_m)
    {
        return;
    }
    UnregisterController(registeredController_m);
    delete errorReport_m;
    errorReport_m = nullptr;
    CloseReport();
    shutDown_m = true;
}
