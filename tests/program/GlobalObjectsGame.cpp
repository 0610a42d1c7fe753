// A game whose sprite and sound are global objects that take themselves back from the
// managers in their destructors, which run after the program has ended.
#include "QRV.h"
#include "Sound.h"
#include "SoundManager.h"
#include "Sprite.h"
#include "SpriteManager.h"

namespace
{
struct SelfCleaning
{
    Sprite sprite{1};
    Sound sound{2};
    ~SelfCleaning()
    {
        SpriteManager::spriteManager_i()->DestorySprite(&sprite);
        SoundManager::soundManager_i()->Stop(&sound);
        SoundManager::soundManager_i()->DestorySound(&sound);
    }
};

SelfCleaning things_s;
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize()
{
    things_s.sprite.SetVisible(false);
    SpriteManager::spriteManager_i()->InitializeSprite(&things_s.sprite);
    SoundManager::soundManager_i()->InitializeSound(&things_s.sound);
    SoundManager::soundManager_i()->AssignSource(&things_s.sound, true);
}

void QRV::Update(TimeQRV*, InputEngine*) {}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*) {}

void QRV::Destroy() {}
