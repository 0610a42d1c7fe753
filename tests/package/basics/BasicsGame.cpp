// A game built outside the tree against the installed package, using each of the framework's
// newer calls once, for a script to check from outside on a real display: shapes at their
// depths, a texture found beside the program, the caption's title, the frame limit, the camera
// over a world sprite and a sprite fixed to the screen, a screenshot, fullscreen and back,
// typed text, collisions, the clock's seconds and an end by QRV::Quit. The script's keys take
// it from one step to the next, and it prints a line at each.
#include "BatchRender2D.h"
#include "CircleShape.h"
#include "DeviceInput.h"
#include "InputEngine.h"
#include "LineShape.h"
#include "MathQRV.h"
#include "QRV.h"
#include "RectangleShape.h"
#include "Render2D.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "TimeQRV.h"
#include "WindowManager.h"

#include <cstdio>
#include <string>

using namespace KeysAndButtons;

namespace
{
// The panel stays where its rectangle says under the camera; the ball lies behind it and the
// line in front of it, though the ball is registered before it and the line after.
RectangleShape panel_s(1);
CircleShape ball_s(2);
LineShape line_s(3);
TextureQRV tileTexture_s;
Sprite tile_s(4);

std::string typed_s;
long ticks_s = 0;
long frames_s = 0;
double frameSeconds_s = 0.0;
double firstFrameElapsed_s = 0.0;
long screenshotFrame_s = -1;
bool cameraSet_s = false;
int mouseX_s = -1;
int mouseY_s = -1;

void Say(const std::string& line_p)
{
    std::printf("%s\n", line_p.c_str());
    std::fflush(stdout);
}

// The checks a game makes of its own things; the script compares the line with what they are.
void SayCollisions()
{
    const RectangleQRV& panel_l = panel_s.GetSpriteRectangle();
    const RectangleQRV& ballBox_l = ball_s.GetSpriteRectangle();
    const PointQRV& ballCentre_l = ball_s.GetCenterPoint();
    const PointQRV touching_l = {140, 35, 0};
    RectangleQRV shared_l = MathQRV::RectangleIntersection(panel_l, ballBox_l);
    char line_l[200];
    std::snprintf(line_l, sizeof line_l,
                  "collisions: panel and ball %d, shared %g %g %g %g, touching circles %d at "
                  "%g, tile and ball %d",
                  MathQRV::RectanglesOverlap(panel_l, ballBox_l), shared_l.topLeft_m.xCor_m,
                  shared_l.topLeft_m.yCor_m, shared_l.lowerRight_m.xCor_m,
                  shared_l.lowerRight_m.yCor_m,
                  MathQRV::CirclesOverlap(ballCentre_l, 20, touching_l, 10),
                  Distance(ballCentre_l, touching_l),
                  MathQRV::RectanglesOverlap(tile_s.GetSpriteRectangle(), ballBox_l));
    Say(line_l);
}

void MakeScene()
{
    SpriteManager* sprites_l = SpriteManager::spriteManager_i();
    ball_s.SetCircle({110, 35, -0.8f}, 20);
    ball_s.SetColor(0, 1, 0, 1);
    sprites_l->InitializeSprite(&ball_s);
    panel_s.SetRectangle({{10, 10, -0.5f}, {110, 60, -0.5f}});
    panel_s.SetColor(1, 0, 0, 1);
    panel_s.SetFixedToScreen(true);
    sprites_l->InitializeSprite(&panel_s);
    line_s.SetLine({30, 40, -0.2f}, {30, 200, -0.2f}, 1);
    sprites_l->InitializeSprite(&line_s);

    // Found beside the program: the script runs it from another folder.
    if (!tileTexture_s.LoadTexture("tile.png"))
    {
        Say("texture refused: " + tileTexture_s.GetLoadError());
    }
    tile_s.SetTexture(&tileTexture_s);
    tile_s.SetSpriteRectangle({{0, 0, -0.3f}, {32, 32, -0.3f}});
    tile_s.SetCenterPoint({16, 16, -0.3f});
    tile_s.SetPosition(500, 300);
    sprites_l->InitializeSprite(&tile_s);
}

void SayTime(TimeQRV* clock_p)
{
    double now_l = clock_p->ElapsedSeconds();
    char line_l[200];
    std::snprintf(line_l, sizeof line_l,
                  "time: tick %.3f, %ld ticks, %ld frames of %.3f s, %.3f s since the first "
                  "frame, %.3f s since the start",
                  TimeQRV::TickSeconds(), ticks_s, frames_s, frameSeconds_s,
                  now_l - firstFrameElapsed_s, now_l);
    Say(line_l);
}

// Where the mouse is in the world, once the camera shows it, and whether it is over the tile.
void SayMouse(InputEngine* input_p)
{
    int x_l = input_p->XCordinate();
    int y_l = input_p->YCordinate();
    if (!cameraSet_s || (x_l == mouseX_s && y_l == mouseY_s))
    {
        return;
    }
    mouseX_s = x_l;
    mouseY_s = y_l;
    PointQRV world_l = Render2D::render2D_i()->ScreenToWorld(
        {static_cast<float>(x_l), static_cast<float>(y_l), 0});
    bool over_l = MathQRV::PointInRectangle(world_l, tile_s.GetSpriteRectangle());
    char line_l[120];
    std::snprintf(line_l, sizeof line_l, "mouse at %d %d, in the world %g %g, over the tile %d",
                  x_l, y_l, world_l.xCor_m, world_l.yCor_m, over_l);
    Say(line_l);
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize()
{
    BatchRender2D::Attach();
    WindowManager* window_l = WindowManager::winManager_i();
    window_l->SetTitle("Title");
    window_l->SetFrameLimit(60);
    window_l->SetSwapInterval(0);
    MakeScene();
    SayCollisions();
}

void QRV::Update(TimeQRV* clock_p, InputEngine* input_p)
{
    ++ticks_s;
    WindowManager* window_l = WindowManager::winManager_i();
    if (input_p->WasKeyOrButtonPressed(F1_KEYBOARD))
    {
        screenshotFrame_s = frames_s;
        Say(window_l->SaveScreenshot("shot.png")
                ? "screenshot asked"
                : "screenshot refused: " + window_l->GetScreenshotError());
    }
    if (input_p->WasKeyOrButtonPressed(F2_KEYBOARD) || input_p->WasKeyOrButtonPressed(F3_KEYBOARD))
    {
        window_l->SetFullscreen(input_p->WasKeyOrButtonPressed(F2_KEYBOARD));
        Say(window_l->IsFullscreen() ? "fullscreen on" : "fullscreen off");
    }
    if (input_p->WasKeyOrButtonPressed(F5_KEYBOARD))
    {
        cameraSet_s = Render2D::render2D_i()->SetCamera({400, 300, 0}, 2.0f, 0.0f);
        tile_s.MoveBy(10, 20);
        Say(cameraSet_s ? "camera set" : "camera refused");
    }
    if (!input_p->TypedText().empty())
    {
        typed_s += input_p->TypedText();
        Say("typed [" + typed_s + "]");
    }
    if (input_p->WasKeyOrButtonPressed(ESCAPE_KEYBOARD))
    {
        SayTime(clock_p);
        QRV::Quit();
    }
}

void QRV::IndepedentUpdate(TimeQRV* clock_p, InputEngine* input_p)
{
    ++frames_s;
    frameSeconds_s += clock_p->FrameSeconds();
    if (frames_s == 1)
    {
        firstFrameElapsed_s = clock_p->ElapsedSeconds();
    }
    else if (frames_s == 3)
    {
        Say("ready");
    }
    // The frame of the request was written before it was shown, and this is the one after.
    if (screenshotFrame_s >= 0 && frames_s == screenshotFrame_s + 2)
    {
        const std::string& error_l = WindowManager::winManager_i()->GetScreenshotError();
        Say(error_l.empty() ? "screenshot taken" : "screenshot failed: " + error_l);
    }
    SayMouse(input_p);
}

void QRV::Destroy()
{
    Say("destroyed");
    SpriteManager* sprites_l = SpriteManager::spriteManager_i();
    sprites_l->DestorySprite(&tile_s);
    sprites_l->DestorySprite(&line_s);
    sprites_l->DestorySprite(&panel_s);
    sprites_l->DestorySprite(&ball_s);
}
