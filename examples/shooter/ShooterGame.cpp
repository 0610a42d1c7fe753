// The shooter's hooks: one sprite sheet for the ship, the enemies' two frames and the shots,
// tinted; shapes for the arena, the health bar and the crosshair; a line of text for the HUD;
// streamed music and shots at random pitches; the batched view under a camera.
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

const int maxEnemies_c = 400;
const float shipSpeed_c = 5;
const float shotSpeed_c = 12;
const int shotTicks_c = 60;
const int fadeTicks_c = 10;

// A cell of the 128 × 32 sheet in texture coordinates: the ship at 0, the enemy's two frames at
// 32 and 64, the shot at 96.
RectangleQRV Cell(float x_p, float size_p)
{
    return {{x_p / 128, 0, 0}, {(x_p + size_p) / 128, size_p / 32, 0}};
}

RectangleQRV Square(float x_p, float y_p, float size_p, float z_p)
{
    return {{x_p - size_p / 2, y_p - size_p / 2, z_p}, {x_p + size_p / 2, y_p + size_p / 2, z_p}};
}

// A ship, an enemy or a shot: a sprite of the sheet flying dx, dy pixels a tick.
struct Body
{
    Body(int id_p, TextureQRV& sheet_p, PointQRV at_p, float size_p, float dx_p, float dy_p)
        : sprite(id_p), radius(size_p / 2), dx(dx_p), dy(dy_p)
    {
        sprite.SetTexture(&sheet_p);
        sprite.SetSpriteRectangle(Square(at_p.xCor_m, at_p.yCor_m, size_p, at_p.zCor_m));
        sprite.SetCenterPoint(at_p);
        SpriteManager::spriteManager_i()->InitializeSprite(&sprite);
    }
    ~Body() { SpriteManager::spriteManager_i()->DestorySprite(&sprite); }
    bool Touches(Body& other_p)
    {
        return MathQRV::CirclesOverlap(sprite.GetCenterPoint(), radius,
                                       other_p.sprite.GetCenterPoint(), other_p.radius);
    }
    Sprite sprite;
    float radius, dx, dy;
    // An enemy's hits taken (two down it) and its ticks of fading since; a shot's ticks in flight.
    int hits = 0, fading = 0, age = 0;
};
using Bodies = std::vector<std::unique_ptr<Body>>;

struct Game
{
    TextureQRV sheet, hudText;
    FontQRV font;
    std::unique_ptr<Body> ship;
    Sprite hud{2};
    RectangleShape arena{3}, healthBar{4};
    CircleShape crosshair{5, 24};
    Sound music{6};
    Sound voices[4]{7, 8, 9, 10};
    Bodies enemies, shots;
    int nextId = 100, cooldown = 0, shipFlash = 0, tick = 0;
};

Game* game_s = nullptr;

// What the game registers beside its bodies, which do so themselves.
std::vector<Sprite*> Loose(Game& game_p)
{
    return {&game_p.arena, &game_p.hud, &game_p.healthBar, &game_p.crosshair};
}

// A load that failed (its error is empty otherwise) goes into the report.
void Report(const std::string& error_p)
{
    if (!error_p.empty())
    {
        QRV::qrv_i()->GetErrorReport()->ReportPlainError(error_p);
    }
}
ShooterState state_s{};

void Fire(Game& game_p, float angle_p)
{
    float dx_l = std::cos(ConvertDegreesToRadians(angle_p));
    float dy_l = std::sin(ConvertDegreesToRadians(angle_p));
    PointQRV at_l{state_s.shipX + 20 * dx_l, state_s.shipY + 20 * dy_l, -0.4f};
    game_p.shots.push_back(std::make_unique<Body>(game_p.nextId++, game_p.sheet, at_l, 8,
                                                  shotSpeed_c * dx_l, shotSpeed_c * dy_l));
    game_p.shots.back()->sprite.SetTextureRectangle(Cell(96, 8));
    game_p.shots.back()->sprite.SetColor(1, 0.95f, 0.4f, 1);
    Sound& voice_l = game_p.voices[state_s.shotsFired++ % 4];
    state_s.lastPitch = 0.8f + 0.4f * MathQRV::Random();
    voice_l.SetPitch(state_s.lastPitch);
    SoundManager::soundManager_i()->Play(&voice_l);
}

// From a random point of the arena's edge straight at the ship.
void Spawn(Game& game_p)
{
    float along_l = MathQRV::Random();
    int side_l = MathQRV::RandomInt(0, 3);
    PointQRV at_l{side_l < 2 ? along_l * arenaWidth_c : (side_l - 2) * arenaWidth_c,
                  side_l < 2 ? side_l * arenaHeight_c : along_l * arenaHeight_c, -0.5f};
    float angle_l = std::atan2(state_s.shipY - at_l.yCor_m, state_s.shipX - at_l.xCor_m);
    float speed_l = 1.5f + 1.5f * MathQRV::Random();
    game_p.enemies.push_back(std::make_unique<Body>(game_p.nextId++, game_p.sheet, at_l, 28,
                                                    speed_l * std::cos(angle_l),
                                                    speed_l * std::sin(angle_l)));
}

// A hit flashes an enemy white; the second downs it, and it fades out.
void Hit(Body& enemy_p)
{
    if (++enemy_p.hits == 2)
    {
        state_s.score += pointsPerKill_c;
        ++state_s.kills;
    }
}

void MoveShip(Game& game_p, InputEngine* input_p)
{
    auto held_l = [&](unsigned int a_p, unsigned int b_p) {
        return input_p->IsKeyOrButtonPressed(a_p) || input_p->IsKeyOrButtonPressed(b_p) ? 1 : 0;
    };
    float dx_l = shipSpeed_c *
                 (held_l(D_KEYBOARD, RIGHTARROW_KEYBOARD) - held_l(A_KEYBOARD, LEFTARROW_KEYBOARD));
    float dy_l = shipSpeed_c *
                 (held_l(S_KEYBOARD, DOWNARROW_KEYBOARD) - held_l(W_KEYBOARD, UPARROW_KEYBOARD));
    dx_l = std::clamp(state_s.shipX + dx_l, 16.0f, arenaWidth_c - 16) - state_s.shipX;
    dy_l = std::clamp(state_s.shipY + dy_l, 16.0f, arenaHeight_c - 16) - state_s.shipY;
    game_p.ship->sprite.MoveBy(dx_l, dy_l);
    state_s.shipX += dx_l;
    state_s.shipY += dy_l;
    // The mouse as the player sees it, through the camera of the last frame.
    PointQRV mouse_l = Render2D::render2D_i()->ScreenToWorld(
        {float(input_p->XCordinate()), float(input_p->YCordinate()), 0});
    state_s.shipAngle = ConvertRadiansToDegrees(
        std::atan2(mouse_l.yCor_m - state_s.shipY, mouse_l.xCor_m - state_s.shipX));
    game_p.ship->sprite.SetAngle(state_s.shipAngle);
    if (--game_p.cooldown <= 0 && held_l(SPACE_KEYBOARD, LEFTBUTTON_MOUSE))
    {
        Fire(game_p, state_s.shipAngle);
        game_p.cooldown = ticksPerShot_c;
    }
}

void MoveEnemies(Game& game_p)
{
    for (auto& enemy_l : game_p.enemies)
    {
        Body& e_l = *enemy_l;
        e_l.sprite.MoveBy(e_l.dx, e_l.dy);
        e_l.sprite.SetTextureRectangle(
            Cell((game_p.tick / 8 + e_l.sprite.GetID()) % 2 ? 64 : 32, 32));
        if (e_l.hits < 2 && state_s.health > 0 && e_l.Touches(*game_p.ship))
        {
            e_l.hits = 2;
            --state_s.health;
            game_p.shipFlash = 6;
        }
        e_l.fading += e_l.hits / 2;
        float white_l = e_l.hits == 1 ? 1.0f : 0.0f;
        e_l.sprite.SetColor(1, std::max(0.45f, white_l), std::max(0.3f, white_l),
                            1 - float(e_l.fading) / fadeTicks_c);
    }
}

void MoveShots(Game& game_p)
{
    for (auto& shot_l : game_p.shots)
    {
        shot_l->sprite.MoveBy(shot_l->dx, shot_l->dy);
        for (auto& enemy_l : game_p.enemies)
        {
            if (shot_l->age < shotTicks_c && enemy_l->hits < 2 && shot_l->Touches(*enemy_l))
            {
                Hit(*enemy_l);
                shot_l->age = shotTicks_c;
            }
        }
        ++shot_l->age;
    }
}

// Removes what is done: shots out of time, enemies faded or out of the arena.
void Sweep(Bodies& bodies_p, bool (*done_p)(Body&))
{
    bodies_p.erase(
        std::remove_if(bodies_p.begin(), bodies_p.end(),
                       [&](const std::unique_ptr<Body>& body_l) { return done_p(*body_l); }),
        bodies_p.end());
}

void ShowHud(Game& game_p, InputEngine* input_p)
{
    std::string text_l = state_s.health > 0 ? "Score " + std::to_string(state_s.score) +
                                                  "   Enemies " + std::to_string(state_s.enemies)
                                            : "Game over: score " + std::to_string(state_s.score);
    game_p.hudText.LoadText(&game_p.font, text_l);
    game_p.hud.SetSpriteRectangle(
        {{16, 8, -0.1f},
         {16.0f + game_p.hudText.GetWidth(), 8.0f + game_p.hudText.GetHeight(), -0.1f}});
    game_p.healthBar.SetRectangle(
        {{16, 40, -0.1f}, {16 + 200.0f * state_s.health / startHealth_c, 52, -0.1f}});
    game_p.crosshair.SetCircle({float(input_p->XCordinate()), float(input_p->YCordinate()), -0.05f},
                               10);
}
} // namespace

ShooterState ShooterGameState()
{
    return state_s;
}

void QRV::Initialize()
{
    WindowManager::winManager_i()->SetTitle("Shooter");
    BatchRender2D::Attach();
    Render2D::render2D_i()->SetClearColor(0.02f, 0.02f, 0.05f, 1);
    game_s = new Game();
    Game& game_l = *game_s;
    state_s = ShooterState();
    game_l.sheet.LoadTexture("assets/sheet.png");
    game_l.font.LoadDefaultFont(22);
    Report(game_l.sheet.GetLoadError());
    Report(game_l.font.GetLoadError());
    game_l.ship = std::make_unique<Body>(1, game_l.sheet,
                                         PointQRV{state_s.shipX, state_s.shipY, -0.3f}, 32, 0, 0);
    game_l.ship->sprite.SetTextureRectangle(Cell(0, 32));
    game_l.arena.SetRectangle({{0, 0, -0.9f}, {arenaWidth_c, arenaHeight_c, -0.9f}});
    game_l.arena.SetColor(0.06f, 0.08f, 0.16f, 1);
    game_l.arena.SetOutline(4, 0.3f, 0.5f, 0.9f, 1);
    game_l.healthBar.SetOutline(2, 1, 1, 1, 1);
    game_l.healthBar.SetColor(0.2f, 0.8f, 0.4f, 1);
    // No fill: the crosshair is its outline.
    game_l.crosshair.SetColor(0, 0, 0, 0);
    game_l.crosshair.SetOutline(2, 1, 0.2f, 0.2f, 1);
    game_l.hud.SetTexture(&game_l.hudText);
    for (Sprite* sprite_l : Loose(game_l))
    {
        sprite_l->SetFixedToScreen(sprite_l != &game_l.arena);
        SpriteManager::spriteManager_i()->InitializeSprite(sprite_l);
    }
    SoundManager* sounds_l = SoundManager::soundManager_i();
    for (Sound& voice_l : game_l.voices)
    {
        voice_l.LoadSound("assets/shoot.wav");
        Report(voice_l.GetLoadError());
        voice_l.SetGain(0.5f);
        sounds_l->InitializeSound(&voice_l);
        sounds_l->AssignSource(&voice_l, false);
    }
    game_l.music.StreamSound("assets/music.ogg");
    Report(game_l.music.GetLoadError());
    sounds_l->InitializeSound(&game_l.music);
    sounds_l->AssignSource(&game_l.music, true);
    sounds_l->Play(&game_l.music);
    WindowManager::winManager_i()->RestartTickSchedule();
}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    Game& game_l = *game_s;
    if (input_p->WasKeyOrButtonPressed(ESCAPE_KEYBOARD))
    {
        QRV::Quit();
    }
    ++game_l.tick;
    if (state_s.health > 0)
    {
        MoveShip(game_l, input_p);
    }
    for (int i_l = 0; i_l < 2 && game_l.enemies.size() < maxEnemies_c; ++i_l)
    {
        Spawn(game_l);
    }
    MoveEnemies(game_l);
    MoveShots(game_l);
    Sweep(game_l.shots, [](Body& shot_p) { return shot_p.age >= shotTicks_c; });
    Sweep(game_l.enemies, [](Body& enemy_p) {
        PointQRV& at_l = enemy_p.sprite.GetCenterPoint();
        return enemy_p.fading >= fadeTicks_c || at_l.xCor_m < -20 || at_l.yCor_m < -20 ||
               at_l.xCor_m > arenaWidth_c + 20 || at_l.yCor_m > arenaHeight_c + 20;
    });
    float flash_l = game_l.shipFlash-- > 0 ? 0.3f : 1;
    game_l.ship->sprite.SetColor(1, flash_l, flash_l, 1);
    game_l.ship->sprite.SetVisible(state_s.health > 0);
    state_s.enemies = int(game_l.enemies.size());
    state_s.shots = int(game_l.shots.size());
    ShowHud(game_l, input_p);
}

// The wheel zooms by a quarter a notch; the camera follows the ship.
void QRV::IndepedentUpdate(TimeQRV*, InputEngine* input_p)
{
    state_s.zoom =
        std::clamp(state_s.zoom * std::pow(1.25f, float(input_p->GetWheelSteps())), 0.5f, 2.0f);
    Render2D::render2D_i()->SetCamera({state_s.shipX, state_s.shipY, 0}, state_s.zoom, 0);
}

// The managers never delete what a game gave them: the game takes its sprites and sounds back.
void QRV::Destroy()
{
    for (Sprite* sprite_l : Loose(*game_s))
    {
        SpriteManager::spriteManager_i()->DestorySprite(sprite_l);
    }
    for (Sound& voice_l : game_s->voices)
    {
        SoundManager::soundManager_i()->DestorySound(&voice_l);
    }
    SoundManager::soundManager_i()->DestorySound(&game_s->music);
    delete game_s;
    game_s = nullptr;
}
