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
    : errorReport_m(new ErrorReport("SpriteManager-Report")), registeredController_m(nullptr)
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
    if (someSprite_p == nullptr)
    {
        return;
    }
    someSprite_p->Initialize();
    AddThing(someSprite_p);
    NotifyController();
}

void SpriteManager::UpdateSprite()
{
    NotifyController();
}

void SpriteManager::DestorySprite(Sprite* someSprite_p)
{
    if (someSprite_p == nullptr)
    {
        return;
    }
    someSprite_p->Destory();
    RemoveThing(someSprite_p);
    NotifyController();
}

void SpriteManager::DestroySpriteManager()
{
    UnregisterController(registeredController_m);
    delete spriteManager_m;
}
