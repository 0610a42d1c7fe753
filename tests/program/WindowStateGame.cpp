// A game that shows where its client area ends: a green square at (10, 10) and a red one kept
// in the client's bottom-right corner, both from the size the framework was told. It prints
// every size and activation message it is dispatched, one a line, as it is dispatched. F11
// turns fullscreen on and off; after each turn it prints where the window system says the window
// is: "FULLSCREEN on|off outer X Y WIDTH HEIGHT client WIDTH HEIGHT".
#include "DeviceInput.h"
#include "InputEngine.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "WindowManager.h"
#include "WindowSystemHooks.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace
{
const float side_c = 16.0f;

class PrintingObserver : public WindowSystemHooks::MessageObserver
{
public:
    void MessageDispatched(const MSG& message_p) override
    {
        if (message_p.message == WM_SIZE)
        {
            std::printf("WM_SIZE %d %d\n", LOWORD(message_p.lParam), HIWORD(message_p.lParam));
        }
        else if (message_p.message == WM_ACTIVATE)
        {
            std::printf("WM_ACTIVATE %d\n", static_cast<int>(message_p.wParam));
        }
        std::fflush(stdout);
    }
};

PrintingObserver observer_s;
bool startFullscreen_s = false;
TextureQRV greenTexture_s;
TextureQRV redTexture_s;
Sprite green_s(1);
Sprite red_s(2);

// A texture of one colour, written as a small BMP first.
void LoadSolid(TextureQRV& texture_p, Uint8 red_p, Uint8 green_p)
{
    std::string file_l = "solid-" + std::to_string(red_p) + "-" + std::to_string(green_p) + ".bmp";
    SDL_Surface* surface_l = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(surface_l, nullptr, SDL_MapRGB(surface_l->format, red_p, green_p, 0));
    SDL_SaveBMP(surface_l, file_l.c_str());
    SDL_FreeSurface(surface_l);
    if (!texture_p.LoadTexture(file_l))
    {
        std::fprintf(stderr, "window-state-game: %s\n", texture_p.GetLoadError().c_str());
    }
}

void Place(Sprite& sprite_p, float x_p, float y_p)
{
    sprite_p.SetSpriteRectangle({{x_p, y_p, 0}, {x_p + side_c, y_p + side_c, 0}});
    sprite_p.SetCenterPoint({x_p + side_c / 2, y_p + side_c / 2, 0});
}

void ToggleFullscreen()
{
    WindowManager* manager_l = WindowManager::winManager_i();
    manager_l->SetFullscreen(!manager_l->IsFullscreen());
    RECT outer_l = {};
    RECT client_l = {};
    GetWindowRect(manager_l->GetWindowHandle(), &outer_l);
    GetClientRect(manager_l->GetWindowHandle(), &client_l);
    std::printf("FULLSCREEN %s outer %ld %ld %ld %ld client %ld %ld\n",
                manager_l->IsFullscreen() ? "on" : "off", static_cast<long>(outer_l.left),
                static_cast<long>(outer_l.top), static_cast<long>(outer_l.right - outer_l.left),
                static_cast<long>(outer_l.bottom - outer_l.top), static_cast<long>(client_l.right),
                static_cast<long>(client_l.bottom));
    std::fflush(stdout);
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int)
{
    startFullscreen_s = std::string(lpCmdLine) == "fullscreen";
    WindowSystemHooks::SetMessageObserver(&observer_s);
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize()
{
    LoadSolid(greenTexture_s, 0, 255);
    LoadSolid(redTexture_s, 255, 0);
    green_s.SetTexture(&greenTexture_s);
    red_s.SetTexture(&redTexture_s);
    Place(green_s, 10, 10);
    Place(red_s, 0, 0);
    SpriteManager::spriteManager_i()->InitializeSprite(&green_s);
    SpriteManager::spriteManager_i()->InitializeSprite(&red_s);
    if (startFullscreen_s)
    {
        ToggleFullscreen();
    }
}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    if (input_p->WasKeyOrButtonPressed(KeysAndButtons::F11_KEYBOARD))
    {
        ToggleFullscreen();
    }
}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    Place(red_s, static_cast<float>(GetWindowWidth()) - side_c,
          static_cast<float>(GetWindowHeight()) - side_c);
}

void QRV::Destroy()
{
    SpriteManager::spriteManager_i()->DestorySprite(&green_s);
    SpriteManager::spriteManager_i()->DestorySprite(&red_s);
}
