/*
 * Gives the engine the bodies of its game callbacks. Initialize builds the texture and sprite,
 * Update turns input into changes of state_s and moves the sprite to match, and Destroy frees
 * them. The state lives apart from those objects, so it can be read before Initialize and after
 * Destroy. The setters only store values that Initialize reads, so a call after it changes
 * nothing.
 */
#include "ExampleGame.h"

#include "DeviceInput.h"
#include "ErrorReport.h"
#include "InputEngine.h"
#include "OrrivaneTestKit.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <cstdio>

namespace
{
using namespace KeysAndButtons;

struct Example
{
    // Declared before the sprite that is given its address, so it is destroyed after it.
    TextureQRV texture;
    Sprite player{1};
};

Example* example_s = nullptr;
ExampleState state_s{exampleStartX_c, exampleStartY_c, 0, 0, 0, {}, 0, 0};
std::string sessionFile_s = "session.orvrec";
bool recordsSession_s = true;
bool restartsTickSchedule_s = false;

void PlacePlayer()
{
    // At the start position (100, 80) the square spans to (116, 96) with its centre at (108, 88).
    float x_l = static_cast<float>(state_s.x);
    float y_l = static_cast<float>(state_s.y);
    example_s->player.SetSpriteRectangle(RectangleQRV{{x_l, y_l, 0}, {x_l + 16, y_l + 16, 0}});
    example_s->player.SetCenterPoint(PointQRV{x_l + 8, y_l + 8, 0});
}
} // namespace

ExampleState ExampleGameState()
{
    return state_s;
}

void SetExampleSessionFile(const std::string& file_p)
{
    sessionFile_s = file_p;
}

void SetExampleRecordsSession(bool records_p)
{
    recordsSession_s = records_p;
}

void SetExampleRestartsTickSchedule(bool restarts_p)
{
    restartsTickSchedule_s = restarts_p;
}

void QRV::Initialize()
{
    if (recordsSession_s)
    {
        OrrivaneTestKit::RecordSessionTo(sessionFile_s);
    }
    example_s = new Example();
    if (!example_s->texture.LoadTexture(ORRIVANE_EXAMPLE_ASSETS "/player.png"))
    {
        QRV::qrv_i()->GetErrorReport()->ReportPlainError(example_s->texture.GetLoadError());
    }
    example_s->player.SetTexture(&example_s->texture);
    PlacePlayer();
    SpriteManager::spriteManager_i()->InitializeSprite(&example_s->player);
    // Comes last, so the time spent loading above owes no ticks.
    if (restartsTickSchedule_s)
    {
        WindowManager::winManager_i()->RestartTickSchedule();
    }
}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    // Opposite keys held together cancel out: x gains 1 and loses 1 in the same tick.
    state_s.x += input_p->IsKeyOrButtonPressed(RIGHTARROW_KEYBOARD) ? 1 : 0;
    state_s.x -= input_p->IsKeyOrButtonPressed(LEFTARROW_KEYBOARD) ? 1 : 0;
    state_s.y += input_p->IsKeyOrButtonPressed(DOWNARROW_KEYBOARD) ? 1 : 0;
    state_s.y -= input_p->IsKeyOrButtonPressed(UPARROW_KEYBOARD) ? 1 : 0;
    ++state_s.ticks;
    // A tap pressed and released before one tick adds 1 here and 0 to spaceHeldTicks.
    state_s.spacePresses += input_p->WasKeyOrButtonPressed(SPACE_KEYBOARD) ? 1 : 0;
    state_s.spaceHeldTicks += input_p->IsKeyOrButtonPressed(SPACE_KEYBOARD) ? 1 : 0;
    state_s.mouseX = input_p->XCordinate();
    state_s.mouseY = input_p->YCordinate();
    for (unsigned int button_l : {LEFTBUTTON_MOUSE, RIGHTBUTTON_MOUSE, MIDDLEBUTTON_MOUSE,
                                  FORWARDBUTTON_MOUSE, BACKBUTTON_MOUSE})
    {
        // The button's code is the index itself, so any button listed must have a code below 7.
        state_s.buttonHeldTicks[button_l] += input_p->IsKeyOrButtonPressed(button_l) ? 1 : 0;
    }
    PlacePlayer();
}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*) {}

// The end state goes to the output, for runs to be compared.
void QRV::Destroy()
{
    // The manager was handed this sprite's address in Initialize, so the sprite is withdrawn
    // before the delete frees it.
    SpriteManager::spriteManager_i()->DestorySprite(&example_s->player);
    delete example_s;
    example_s = nullptr;
    std::printf("player at %d %d after %d ticks\n", state_s.x, state_s.y, state_s.ticks);
    std::fflush(stdout);
}
