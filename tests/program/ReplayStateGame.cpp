// A game that prints its own state every frame: the frame, the ticks run, the program clock's
// milliseconds, the mouse, the keys and buttons held, the wheel, a number drawn this frame and
// where its sprite stands. How it draws the number is its first argument: "framework"
// (MathQRV::Random), "rand" (rand() seeded by the time: outside any recording), or "crash"
// (the framework's, and Space dereferences a null pointer).
#ifndef REPLAY_TEXTURE
#define REPLAY_TEXTURE "player.png"
#endif
#include "DeviceInput.h"
#include "InputEngine.h"
#include "MathQRV.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "TimeQRV.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
enum class Draw
{
    Framework,
    Rand,
    Crash,
};
Draw draw_s = Draw::Framework;
long frame_s = 0;
long ticks_s = 0;
int wheel_s = 0;
Sprite sprite_s(1);
TextureQRV texture_s;

const unsigned int watched_c[] = {
    KeysAndButtons::SPACE_KEYBOARD, KeysAndButtons::A_KEYBOARD, KeysAndButtons::LEFTARROW_KEYBOARD,
    KeysAndButtons::LEFTBUTTON_MOUSE, KeysAndButtons::RIGHTBUTTON_MOUSE};

// The store reaches the processor in every build: a sanitizer's check of it would end the game
// before the fault does.
__attribute__((no_sanitize("undefined"))) void StoreThroughNull()
{
    volatile int* nowhere_l = nullptr;
    *nowhere_l = 1;
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR commandLine_p, int)
{
    if (std::strcmp(commandLine_p, "rand") == 0)
    {
        draw_s = Draw::Rand;
        std::srand(static_cast<unsigned int>(std::time(nullptr) ^ std::clock()));
    }
    else if (std::strcmp(commandLine_p, "crash") == 0)
    {
        draw_s = Draw::Crash;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize()
{
    // The picture the sprite shows: REPLAY_TEXTURE at build time, or the file in
    // ORRIVANE_TEST_TEXTURE.
    const char* texture_l = std::getenv("ORRIVANE_TEST_TEXTURE");
    if (!texture_s.LoadTexture(texture_l != nullptr ? texture_l : REPLAY_TEXTURE))
    {
        std::printf("no texture: %s\n", texture_s.GetLoadError().c_str());
    }
    sprite_s.SetTexture(&texture_s);
    sprite_s.SetSpriteRectangle(
        RectangleQRV{PointQRV{10.0f, 10.0f, 0.0f}, PointQRV{50.0f, 50.0f, 0.0f}});
    SpriteManager::spriteManager_i()->InitializeSprite(&sprite_s);
}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    ++ticks_s;
    if (draw_s == Draw::Crash && input_p->WasKeyOrButtonPressed(KeysAndButtons::SPACE_KEYBOARD))
    {
        std::printf("crashing in frame %ld\n", frame_s);
        StoreThroughNull();
    }
}

void QRV::IndepedentUpdate(TimeQRV* timeQRV_p, InputEngine* input_p)
{
    int drawn_l = draw_s == Draw::Rand ? std::rand() % 1000 : MathQRV::RandomInt(0, 999);
    // The sprite goes where the number says, so a number that differs shows in the frame.
    float left_l = static_cast<float>(drawn_l % 700);
    sprite_s.SetSpriteRectangle(
        RectangleQRV{PointQRV{left_l, 10.0f, 0.0f}, PointQRV{left_l + 40, 50.0f, 0.0f}});
    wheel_s += input_p->GetWheelSteps();
    unsigned int held_l = 0;
    for (unsigned int index_l = 0; index_l < sizeof watched_c / sizeof watched_c[0]; ++index_l)
    {
        held_l |= input_p->IsKeyOrButtonPressed(watched_c[index_l]) ? 1u << index_l : 0u;
    }
    std::printf("frame %ld ticks %ld clock %ld mouse %d %d held %x wheel %d drawn %d\n", frame_s,
                ticks_s, timeQRV_p->TotalElapsedMillSec(), input_p->XCordinate(),
                input_p->YCordinate(), held_l, wheel_s, drawn_l);
    ++frame_s;
}

void QRV::Destroy()
{
    SpriteManager::spriteManager_i()->DestorySprite(&sprite_s);
}
