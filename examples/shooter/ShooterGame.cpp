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

// The ship, an enemy or a shot: a cell of the sprite sheet, size_p square about at_p, flying
// dx, dy pixels a tick, and on the screen as long as it lives.
struct Body
{
    Body(TextureQRV& sheet_p, float cell_p, PointQRV at_p, float size_p, float dx_p, float dy_p)
        : sprite(nextId++), radius(size_p / 2), dx(dx_p), dy(dy_p)
    {
        sprite.SetTexture(&sheet_p);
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
TextureQRV sheet_s, hudText_s;
FontQRV font_s;
Sprite hud_s(1);
RectangleShape arena_s(2), healthBar_s(3);
CircleShape crosshair_s(4, 24);
Sound music_s(5), shot_s(6);
std::unique_ptr<Body> ship_s;
std::vector<std::unique_ptr<Body>> enemies_s, shots_s;
int cooldown_s = 0, shipFlash_s = 0;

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
    float x_l = shooterState_s.shipX + shipSpeed_c * (held_l(D_KEYBOARD, RIGHTARROW_KEYBOARD) -
                                                      held_l(A_KEYBOARD, LEFTARROW_KEYBOARD));
    float y_l = shooterState_s.shipY + shipSpeed_c * (held_l(S_KEYBOARD, DOWNARROW_KEYBOARD) -
                                                      held_l(W_KEYBOARD, UPARROW_KEYBOARD));
    x_l = std::clamp(x_l, 16.0f, arenaWidth_c - 16);
    y_l = std::clamp(y_l, 16.0f, arenaHeight_c - 16);
    ship_s->sprite.MoveBy(x_l - shooterState_s.shipX, y_l - shooterState_s.shipY);
    shooterState_s.shipX = x_l;
    shooterState_s.shipY = y_l;
    // The mouse as the player sees it, through the camera of the last frame.
    PointQRV mouse_l = Render2D::render2D_i()->ScreenToWorld(
        {float(input_p->XCordinate()), float(input_p->YCordinate()), 0});
    float angle_l = std::atan2(mouse_l.yCor_m - y_l, mouse_l.xCor_m - x_l);
    shooterState_s.shipAngle = ConvertRadiansToDegrees(angle_l);
    ship_s->sprite.SetAngle(shooterState_s.shipAngle);
    if (--cooldown_s > 0 || !held_l(SPACE_KEYBOARD, LEFTBUTTON_MOUSE))
        return;
    cooldown_s = ticksPerShot_c;
    float dx_l = std::cos(angle_l), dy_l = std::sin(angle_l);
    PointQRV at_l{x_l + 20 * dx_l, y_l + 20 * dy_l, -0.4f};
    Body& shot_l = *shots_s.emplace_back(
        std::make_unique<Body>(sheet_s, 96, at_l, 8, shotSpeed_c * dx_l, shotSpeed_c * dy_l));
    shot_l.sprite.SetColor(1, 0.95f, 0.4f, 1);
    ++shooterState_s.shotsFired;
    shooterState_s.lastPitch = 0.8f + 0.4f * MathQRV::Random();
    shot_s.SetPitch(shooterState_s.lastPitch);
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
        if (enemy_l->hits < 2 && shooterState_s.health > 0 && enemy_l->Touches(*ship_s))
        {
            enemy_l->hits = 2;
            --shooterState_s.health;
            shipFlash_s = 6;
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
                shooterState_s.score += ++enemy_l->hits == 2 ? pointsPerKill_c : 0;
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

ShooterState shooterState_s;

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
    ship_s = std::make_unique<Body>(
        sheet_s, 0, PointQRV{shooterState_s.shipX, shooterState_s.shipY, -0.3f}, 32, 0, 0);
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
    if (shooterState_s.health > 0)
        MoveShip(input_p);
    // Two enemies a tick, each from a random point near the arena's edge straight at the ship.
    for (int i_l = 0; i_l < 2 && enemies_s.size() < maxEnemies_c; ++i_l)
    {
        float around_l = 6.283185f * MathQRV::Random(), speed_l = 1.5f + 1.5f * MathQRV::Random();
        PointQRV at_l{arenaWidth_c / 2 * (1 + 0.98f * std::cos(around_l)),
                      arenaHeight_c / 2 * (1 + 0.98f * std::sin(around_l)), -0.5f};
        float angle_l =
            std::atan2(shooterState_s.shipY - at_l.yCor_m, shooterState_s.shipX - at_l.xCor_m);
        enemies_s.push_back(std::make_unique<Body>(
            sheet_s, 32, at_l, 28, speed_l * std::cos(angle_l), speed_l * std::sin(angle_l)));
    }
    MoveBodies();
    float flash_l = shipFlash_s-- > 0 ? 0.3f : 1;
    ship_s->sprite.SetColor(1, flash_l, flash_l, 1);
    ship_s->sprite.SetVisible(shooterState_s.health > 0);
    shooterState_s.enemies = int(enemies_s.size());
    // The HUD: text, a bar and the crosshair, where the screen has them whatever the camera.
    hudText_s.LoadText(&font_s, "Score " + std::to_string(shooterState_s.score) + "   Enemies " +
                                    std::to_string(shooterState_s.enemies));
    hud_s.SetSpriteRectangle(
        {{16, 8, -0.1f}, {16.0f + hudText_s.GetWidth(), 8.0f + hudText_s.GetHeight(), -0.1f}});
    healthBar_s.SetRectangle(
        {{16, 40, -0.1f}, {16 + 200.0f * shooterState_s.health / startHealth_c, 52, -0.1f}});
    crosshair_s.SetCircle({float(input_p->XCordinate()), float(input_p->YCordinate()), -0.05f}, 10);
}

// The wheel zooms by a quarter a notch; the camera follows the ship.
void QRV::IndepedentUpdate(TimeQRV*, InputEngine* input_p)
{
    shooterState_s.zoom = std::clamp(
        shooterState_s.zoom * std::pow(1.25f, float(input_p->GetWheelSteps())), 0.5f, 2.0f);
    Render2D::render2D_i()->SetCamera({shooterState_s.shipX, shooterState_s.shipY, 0},
                                      shooterState_s.zoom, 0);
}

// Everything stays until the program ends, as the managers do.
void QRV::Destroy() {}
