// A top-down shooter on Orrivane. The ship moves with WASD or the arrows and turns toward the
// mouse; Space or the left button fires. Enemies stream in from the arena's edges toward the
// ship: two hits down one, and one that reaches the ship costs it health. The camera follows
// the ship, the wheel zooms it, Escape quits.
#include "Shooter.h"

#include "BatchRender2D.h"
#include "CircleShape.h"
#include "DeviceInput.h"
#include "ErrorReport.h"
#include "FontQRV.h"
#include "InputEngine.h"
#include "QRV.h"
#include "RectangleShape.h"
#include "Render2D.h"
#include "Sound.h"
#include "SoundManager.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace KeysAndButtons;

const int maxEnemies_c = 400, shotTicks_c = 60, fadeTicks_c = 10;
const float shipSpeed_c = 5, shotSpeed_c = 12;

// A cell of the 128 × 32 sheet in texture coordinates: the ship at 0, the enemy's two frames at
// 32 and 64, the shot at 96.
RectangleQRV Cell(float x_p, float size_p)
{
    return {{x_p / 128, 0, 0}, {(x_p + size_p) / 128, size_p / 32, 0}};
}

TextureQRV sheet_s;

// The ship, an enemy or a shot: a cell of the sprite sheet, size_p square about at_p, flying
// toward to_p at speed_p pixels a tick, and on the screen as long as it lives.
struct Body
{
    Body(float cell_p, PointQRV at_p, float size_p, PointQRV to_p = {}, float speed_p = 0)
        : sprite(nextId++), radius(size_p / 2)
    {
        float distance_l = std::max(1.0f, float(Distance(at_p, to_p)));
        dx = speed_p * (to_p.xCor_m - at_p.xCor_m) / distance_l;
        dy = speed_p * (to_p.yCor_m - at_p.yCor_m) / distance_l;
        sprite.SetTexture(&sheet_s);
        sprite.SetTextureRectangle(Cell(cell_p, size_p));
        sprite.SetSpriteRectangle({{at_p.xCor_m - radius, at_p.yCor_m - radius, at_p.zCor_m},
                                   {at_p.xCor_m + radius, at_p.yCor_m + radius, at_p.zCor_m}});
        sprite.SetCenterPoint(at_p);
        SpriteManager::spriteManager_i()->InitializeSprite(&sprite);
    }
    ~Body() { SpriteManager::spriteManager_i()->DestorySprite(&sprite); }
    bool Touches(Body& other_p)
    {
        return MathQRV::CirclesOverlap(sprite.GetCenterPoint(), radius,
                                       other_p.sprite.GetCenterPoint(), other_p.radius);
    }
    static inline int nextId = 100;
    Sprite sprite;
    float radius, dx, dy;
    // Ticks lived; an enemy's hits taken (two down it) and ticks of fading since.
    int age = 0, hits = 0, fading = 0;
    bool done = false;
};

// The game's things live as long as the program: the managers never delete them.
TextureQRV hudText_s;
FontQRV font_s;
Sprite hud_s(1);
RectangleShape arena_s(2), healthBar_s(3);
CircleShape crosshair_s(4, 24);
Sound music_s(5), shot_s(6);
std::unique_ptr<Body> ship_s;
std::vector<std::unique_ptr<Body>> enemies_s, shots_s;
int cooldown_s = 0;

// A load that failed goes into the report.
template <typename Loaded> void Check(bool loaded_p, Loaded& thing_p)
{
    if (!loaded_p)
        QRV::qrv_i()->GetErrorReport()->ReportPlainError(thing_p.GetLoadError());
}

void MoveShip(InputEngine* input_p)
{
    auto held_l = [&](unsigned int a_p, unsigned int b_p) {
        return input_p->IsKeyOrButtonPressed(a_p) || input_p->IsKeyOrButtonPressed(b_p) ? 1 : 0;
    };
    float dx_l = held_l(D_KEYBOARD, RIGHTARROW_KEYBOARD) - held_l(A_KEYBOARD, LEFTARROW_KEYBOARD);
    float dy_l = held_l(S_KEYBOARD, DOWNARROW_KEYBOARD) - held_l(W_KEYBOARD, UPARROW_KEYBOARD);
    PointQRV& ship_l = shooter_s.ship;
    float x_l = std::clamp(ship_l.xCor_m + shipSpeed_c * dx_l, 16.0f, arenaWidth_c - 16);
    float y_l = std::clamp(ship_l.yCor_m + shipSpeed_c * dy_l, 16.0f, arenaHeight_c - 16);
    ship_s->sprite.MoveBy(x_l - ship_l.xCor_m, y_l - ship_l.yCor_m);
    ship_l = ship_s->sprite.GetCenterPoint();
    // The mouse as the player sees it, through the camera of the last frame.
    PointQRV mouse_l = Render2D::render2D_i()->ScreenToWorld(
        {float(input_p->XCordinate()), float(input_p->YCordinate()), 0});
    float angle_l = std::atan2(mouse_l.yCor_m - y_l, mouse_l.xCor_m - x_l);
    shooter_s.shipAngle = ConvertRadiansToDegrees(angle_l);
    ship_s->sprite.SetAngle(shooter_s.shipAngle);
    if (--cooldown_s > 0 || !held_l(SPACE_KEYBOARD, LEFTBUTTON_MOUSE))
        return;
    cooldown_s = ticksPerShot_c;
    shots_s.push_back(
        std::make_unique<Body>(96, PointQRV{x_l, y_l, -0.4f}, 8, mouse_l, shotSpeed_c));
    ++shooter_s.shotsFired;
    shooter_s.lastPitch = 0.8f + 0.4f * MathQRV::Random();
    shot_s.SetPitch(shooter_s.lastPitch);
    SoundManager::soundManager_i()->Restart(&shot_s);
}

// An enemy flashes white after its first hit and fades out once downed; a shot that hits one
// or has flown its time is done.
void MoveBodies()
{
    RectangleQRV arena_l{{-20, -20, 0}, {arenaWidth_c + 20, arenaHeight_c + 20, 0}};
    for (auto& enemy_l : enemies_s)
    {
        enemy_l->sprite.MoveBy(enemy_l->dx, enemy_l->dy);
        enemy_l->sprite.SetTextureRectangle(Cell(++enemy_l->age / 8 % 2 ? 64 : 32, 32));
        if (enemy_l->hits < 2 && shooter_s.health > 0 && enemy_l->Touches(*ship_s))
        {
            enemy_l->hits = 2;
            --shooter_s.health;
        }
        enemy_l->fading += enemy_l->hits / 2;
        bool flash_l = enemy_l->hits == 1;
        enemy_l->sprite.SetColor(1, flash_l ? 1 : 0.45f, flash_l ? 1 : 0.3f,
                                 1 - float(enemy_l->fading) / fadeTicks_c);
        enemy_l->done = enemy_l->fading == fadeTicks_c ||
                        !MathQRV::PointInRectangle(enemy_l->sprite.GetCenterPoint(), arena_l);
    }
    for (auto& shot_l : shots_s)
    {
        shot_l->sprite.MoveBy(shot_l->dx, shot_l->dy);
        for (auto& enemy_l : enemies_s)
        {
            if (!shot_l->done && enemy_l->hits < 2 && shot_l->Touches(*enemy_l))
            {
                shot_l->done = true;
                shooter_s.score += ++enemy_l->hits == 2 ? pointsPerKill_c : 0;
            }
        }
        shot_l->done = shot_l->done || ++shot_l->age == shotTicks_c;
    }
    auto done_l = [](const std::unique_ptr<Body>& body_p) { return body_p->done; };
    for (auto* bodies_l : {&enemies_s, &shots_s})
        bodies_l->erase(std::remove_if(bodies_l->begin(), bodies_l->end(), done_l),
                        bodies_l->end());
}
} // namespace

ShooterState shooter_s;

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize()
{
    WindowManager::winManager_i()->SetTitle("Shooter");
    BatchRender2D::Attach();
    Check(sheet_s.LoadTexture("assets/sheet.png"), sheet_s);
    Check(font_s.LoadDefaultFont(22), font_s);
    ship_s = std::make_unique<Body>(0, shooter_s.ship, 32);
    arena_s.SetRectangle({{0, 0, -0.9f}, {arenaWidth_c, arenaHeight_c, -0.9f}});
    arena_s.SetColor(0.06f, 0.08f, 0.16f, 1);
    arena_s.SetOutline(4, 0.3f, 0.5f, 0.9f, 1);
    healthBar_s.SetColor(0.2f, 0.8f, 0.4f, 1);
    healthBar_s.SetOutline(2, 1, 1, 1, 1);
    crosshair_s.SetColor(0, 0, 0, 0); // no fill: the crosshair is its outline
    crosshair_s.SetOutline(2, 1, 0.2f, 0.2f, 1);
    hud_s.SetTexture(&hudText_s);
    Sprite* loose_l[] = {&arena_s, &hud_s, &healthBar_s, &crosshair_s};
    for (Sprite* sprite_l : loose_l)
    {
        sprite_l->SetFixedToScreen(sprite_l != &arena_s);
        SpriteManager::spriteManager_i()->InitializeSprite(sprite_l);
    }
    Check(shot_s.LoadSound("assets/shoot.wav"), shot_s);
    Check(music_s.StreamSound("assets/music.ogg"), music_s);
    SoundManager::soundManager_i()->InitializeSound(&shot_s);
    SoundManager::soundManager_i()->InitializeSound(&music_s);
    SoundManager::soundManager_i()->AssignSource(&shot_s, false);
    SoundManager::soundManager_i()->AssignSource(&music_s, true);
    SoundManager::soundManager_i()->Play(&music_s);
}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    if (input_p->WasKeyOrButtonPressed(ESCAPE_KEYBOARD))
        QRV::Quit();
    if (shooter_s.health > 0)
        MoveShip(input_p);
    // Two enemies a tick, each from a random point near the arena's edge straight at the ship.
    for (int i_l = 0; i_l < 2 && enemies_s.size() < maxEnemies_c; ++i_l)
    {
        float around_l = 6.283185f * MathQRV::Random();
        PointQRV at_l{arenaWidth_c / 2 * (1 + 0.98f * std::cos(around_l)),
                      arenaHeight_c / 2 * (1 + 0.98f * std::sin(around_l)), -0.5f};
        enemies_s.push_back(
            std::make_unique<Body>(32, at_l, 28, shooter_s.ship, 1.5f + 1.5f * MathQRV::Random()));
    }
    MoveBodies();
    ship_s->sprite.SetVisible(shooter_s.health > 0);
    shooter_s.enemies = int(enemies_s.size());
    // The HUD: text, a bar and the crosshair, where the screen has them whatever the camera.
    std::string enemies_l = "   Enemies " + std::to_string(shooter_s.enemies);
    hudText_s.LoadText(&font_s, "Score " + std::to_string(shooter_s.score) +
                                    (shooter_s.health > 0 ? enemies_l : "   Game over"));
    hud_s.SetSpriteRectangle(
        {{16, 8, -0.1f}, {16.0f + hudText_s.GetWidth(), 8.0f + hudText_s.GetHeight(), -0.1f}});
    healthBar_s.SetRectangle(
        {{16, 40, -0.1f}, {16 + 200.0f * shooter_s.health / startHealth_c, 52, -0.1f}});
    crosshair_s.SetCircle({float(input_p->XCordinate()), float(input_p->YCordinate()), -0.05f}, 10);
}

// The wheel zooms by a quarter a notch; the camera follows the ship.
void QRV::IndepedentUpdate(TimeQRV*, InputEngine* input_p)
{
    shooter_s.zoom =
        std::clamp(shooter_s.zoom * std::pow(1.25f, float(input_p->GetWheelSteps())), 0.5f, 2.0f);
    Render2D::render2D_i()->SetCamera(shooter_s.ship, shooter_s.zoom, 0);
}

// Everything stays until the program ends, as the managers do.
void QRV::Destroy() {}
