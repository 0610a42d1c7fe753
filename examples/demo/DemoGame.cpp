// A small game on Orrivane that shows what the framework does: a ship that flies with the
// arrow keys and turns with Q and E (or towards the mouse while the left button is held),
// three bodies at different depths that overlap, shots (circle shapes) made and destroyed during
// play with a sound each (every tap of Space fires, and holding it fires every few ticks), a beacon
// whose ping is heard where it is, and music that loops, streamed. The score (10 a shot, 100 a shot
// that hits the beacon) is shown in text, a pulsar plays the frames of its sprite sheet, and a
// second ring is the first's texture tinted blue and seen through. Everything moves in Update, by
// whole ticks, so the game runs at the same speed at any frame rate. It draws with the batched
// view.
#include "BatchRender2D.h"
#include "CircleShape.h"
#include "DeviceInput.h"
#include "ErrorReport.h"
#include "FontQRV.h"
#include "InputEngine.h"
#include "MathQRV.h"
#include "QRV.h"
#include "Sound.h"
#include "SoundManager.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"

#include <array>
#include <cmath>
#include <string>

namespace
{
using namespace KeysAndButtons;

const float shipSpeed_c = 4.0f;  // pixels a tick
const float turnSpeed_c = 4.0f;  // degrees a tick
const float shotSpeed_c = 10.0f; // pixels a tick
const int shotLife_c = 40;       // ticks
const int ticksBetweenShots_c = 6;
const int pulsarFrames_c = 4;
const int ticksPerPulsarFrame_c = 4;
const float beaconReach_c = 16.0f; // pixels from its centre
const float shotRadius_c = 5.0f;

// The demo's files lie in assets/ beside the program: the framework looks there for a relative
// name the working directory lacks. A failed load is written to the game's report and the game
// goes on without the file.
void Load(TextureQRV& texture_p, const std::string& name_p)
{
    if (!texture_p.LoadTexture("assets/" + name_p))
    {
        QRV::qrv_i()->GetErrorReport()->ReportPlainError(texture_p.GetLoadError());
    }
}

void Load(Sound& sound_p, const std::string& name_p)
{
    if (!sound_p.LoadSound("assets/" + name_p))
    {
        QRV::qrv_i()->GetErrorReport()->ReportPlainError(sound_p.GetLoadError());
    }
}

// Places a sprite of the texture's size (or of one of its cells_p cells side by side) with
// its centre at (x, y), at depth z.
void Place(Sprite& sprite_p, TextureQRV& texture_p, float x_p, float y_p, float z_p,
           int cells_p = 1)
{
    float halfWidth_l = static_cast<float>(texture_p.GetWidth()) / static_cast<float>(cells_p) / 2;
    float halfHeight_l = static_cast<float>(texture_p.GetHeight()) / 2;
    sprite_p.SetTexture(&texture_p);
    sprite_p.SetSpriteRectangle(RectangleQRV{{x_p - halfWidth_l, y_p - halfHeight_l, z_p},
                                             {x_p + halfWidth_l, y_p + halfHeight_l, z_p}});
    sprite_p.SetCenterPoint(PointQRV{x_p, y_p, z_p});
}

struct Shot
{
    CircleShape sprite{0};
    bool flying = false;
    int ticksLeft = 0;
    float dx = 0;
    float dy = 0;
};

struct Demo
{
    TextureQRV shipTexture, farTexture, middleTexture, nearTexture, beaconTexture;
    TextureQRV pulsarSheet, scoreTexture;
    FontQRV font;
    Sprite ship{1}, farBody{2}, middleBody{3}, nearRing{4}, beacon{5};
    Sprite pulsar{6}, tintedRing{7}, score{8};
    std::array<Shot, 8> shots;
    Sound shootSound{100}, beaconSound{101}, music{102};
    int ticksSinceShot = ticksBetweenShots_c;
    int beaconTick = 0;
    int points = 0;
};

Demo* demo_s = nullptr;

void Fire(Demo& demo_p)
{
    for (Shot& shot_l : demo_p.shots)
    {
        if (shot_l.flying)
        {
            continue;
        }
        PointQRV origin_l{0, 0, 0};
        PointQRV ahead_l{shotSpeed_c, 0, 0};
        PointQRV step_l = RotateAPoint(demo_p.ship.GetAngle(), origin_l, ahead_l);
        const PointQRV& from_l = demo_p.ship.GetCenterPoint();
        shot_l.sprite.SetCircle({from_l.xCor_m, from_l.yCor_m, -0.15f}, shotRadius_c);
        shot_l.sprite.SetColor(1.0f, 0.88f, 0.25f, 1.0f);
        shot_l.dx = step_l.xCor_m;
        shot_l.dy = step_l.yCor_m;
        shot_l.ticksLeft = shotLife_c;
        shot_l.flying = true;
        demo_p.points += 10;
        SpriteManager::spriteManager_i()->InitializeSprite(&shot_l.sprite);
        SoundManager::soundManager_i()->Restart(&demo_p.shootSound);
        return;
    }
}

void Steer(Demo& demo_p, InputEngine* input_p)
{
    float dx_l = 0;
    float dy_l = 0;
    dx_l += input_p->IsKeyOrButtonPressed(RIGHTARROW_KEYBOARD) ? shipSpeed_c : 0;
    dx_l -= input_p->IsKeyOrButtonPressed(LEFTARROW_KEYBOARD) ? shipSpeed_c : 0;
    dy_l += input_p->IsKeyOrButtonPressed(DOWNARROW_KEYBOARD) ? shipSpeed_c : 0;
    dy_l -= input_p->IsKeyOrButtonPressed(UPARROW_KEYBOARD) ? shipSpeed_c : 0;
    demo_p.ship.MoveBy(dx_l, dy_l);

    float angle_l = demo_p.ship.GetAngle();
    angle_l += input_p->IsKeyOrButtonPressed(E_KEYBOARD) ? turnSpeed_c : 0;
    angle_l -= input_p->IsKeyOrButtonPressed(Q_KEYBOARD) ? turnSpeed_c : 0;
    if (input_p->IsKeyOrButtonPressed(LEFTBUTTON_MOUSE))
    {
        const PointQRV& centre_l = demo_p.ship.GetCenterPoint();
        float towards_l = std::atan2(static_cast<float>(input_p->YCordinate()) - centre_l.yCor_m,
                                     static_cast<float>(input_p->XCordinate()) - centre_l.xCor_m);
        angle_l = ConvertRadiansToDegrees(towards_l);
    }
    demo_p.ship.SetAngle(angle_l);
}

void MoveShots(Demo& demo_p)
{
    for (Shot& shot_l : demo_p.shots)
    {
        if (!shot_l.flying)
        {
            continue;
        }
        bool hit_l = Distance(shot_l.sprite.GetCenterPoint(), demo_p.beacon.GetCenterPoint()) <
                     beaconReach_c;
        demo_p.points += hit_l ? 100 : 0;
        if (hit_l || --shot_l.ticksLeft == 0)
        {
            shot_l.flying = false;
            SpriteManager::spriteManager_i()->DestorySprite(&shot_l.sprite);
        }
        else
        {
            shot_l.sprite.MoveBy(shot_l.dx, shot_l.dy);
        }
    }
}

// The score's texture is drawn again only when the score changes.
void ShowScore(Demo& demo_p)
{
    if (!demo_p.scoreTexture.LoadText(&demo_p.font, "Score " + std::to_string(demo_p.points)))
    {
        QRV::qrv_i()->GetErrorReport()->ReportPlainError(demo_p.scoreTexture.GetLoadError());
        return;
    }
    float width_l = static_cast<float>(demo_p.scoreTexture.GetWidth());
    float height_l = static_cast<float>(demo_p.scoreTexture.GetHeight());
    demo_p.score.SetSpriteRectangle(RectangleQRV{{16, 10, 0}, {16 + width_l, 10 + height_l, 0}});
    demo_p.score.SetCenterPoint(PointQRV{16 + width_l / 2, 10 + height_l / 2, 0});
}

// The pulsar shows the next cell of its sheet every few ticks.
void Pulse(Demo& demo_p)
{
    int frame_l = demo_p.beaconTick / ticksPerPulsarFrame_c % pulsarFrames_c;
    float from_l = static_cast<float>(frame_l) / pulsarFrames_c;
    demo_p.pulsar.SetTextureRectangle(
        RectangleQRV{{from_l, 0, 0}, {from_l + 1.0f / pulsarFrames_c, 1, 0}});
}

// The beacon circles the middle of the window; its ping follows it from left to right.
void MoveBeacon(Demo& demo_p)
{
    ++demo_p.beaconTick;
    float turn_l = ConvertDegreesToRadians(static_cast<float>(demo_p.beaconTick % 360));
    float x_l = 400 + 300 * std::cos(turn_l);
    float y_l = 300 + 180 * std::sin(turn_l);
    Place(demo_p.beacon, demo_p.beaconTexture, x_l, y_l, -0.2f);
    demo_p.beacon.SetAngle(static_cast<float>(demo_p.beaconTick * 3 % 360));
    demo_p.beaconSound.SetSourcePosition((x_l - 400) / 200, 0.0f, 0.0f);
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    return 0;
}

void QRV::Initialize()
{
    // Before the sprites are initialised: with it, spawning draws nothing until the frame.
    BatchRender2D::Attach();
    demo_s = new Demo();
    Demo& demo_l = *demo_s;
    Load(demo_l.shipTexture, "ship.png");
    Load(demo_l.farTexture, "planet-far.png");
    Load(demo_l.middleTexture, "planet-middle.png");
    Load(demo_l.nearTexture, "ring-near.png");
    Load(demo_l.beaconTexture, "beacon.png");
    Load(demo_l.pulsarSheet, "pulsar.png");
    if (!demo_l.font.LoadDefaultFont(22))
    {
        QRV::qrv_i()->GetErrorReport()->ReportPlainError(demo_l.font.GetLoadError());
    }
    // Farther bodies have smaller depths: the ring covers the planets, the ship covers all.
    Place(demo_l.farBody, demo_l.farTexture, 250, 220, -0.9f);
    Place(demo_l.middleBody, demo_l.middleTexture, 330, 280, -0.6f);
    Place(demo_l.nearRing, demo_l.nearTexture, 300, 330, -0.3f);
    Place(demo_l.ship, demo_l.shipTexture, 560, 420, -0.1f);
    Place(demo_l.tintedRing, demo_l.nearTexture, 190, 290, -0.4f);
    demo_l.tintedRing.SetColor(0.5f, 0.9f, 1.0f, 0.7f);
    Place(demo_l.pulsar, demo_l.pulsarSheet, 700, 520, -0.5f, pulsarFrames_c);
    // Text is white: the score is tinted pale yellow.
    demo_l.score.SetTexture(&demo_l.scoreTexture);
    demo_l.score.SetColor(1.0f, 0.95f, 0.7f, 1.0f);
    MoveBeacon(demo_l);
    Pulse(demo_l);
    ShowScore(demo_l);
    for (Sprite* sprite_l :
         {&demo_l.farBody, &demo_l.middleBody, &demo_l.nearRing, &demo_l.tintedRing, &demo_l.pulsar,
          &demo_l.beacon, &demo_l.ship, &demo_l.score})
    {
        SpriteManager::spriteManager_i()->InitializeSprite(sprite_l);
    }

    SoundManager* sounds_l = SoundManager::soundManager_i();
    Load(demo_l.shootSound, "shoot.wav");
    Load(demo_l.beaconSound, "beacon.ogg");
    // The music is streamed: a second of it at a time, however long the file.
    if (!demo_l.music.StreamSound("assets/music.ogg"))
    {
        QRV::qrv_i()->GetErrorReport()->ReportPlainError(demo_l.music.GetLoadError());
    }
    for (Sound* sound_l : {&demo_l.shootSound, &demo_l.beaconSound, &demo_l.music})
    {
        sounds_l->InitializeSound(sound_l);
    }
    sounds_l->AssignSource(&demo_l.shootSound, false);
    sounds_l->AssignSource(&demo_l.beaconSound, true);
    sounds_l->AssignSource(&demo_l.music, true);
    sounds_l->Play(&demo_l.beaconSound);
    sounds_l->Play(&demo_l.music);
}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    Demo& demo_l = *demo_s;
    Steer(demo_l, input_p);
    ++demo_l.ticksSinceShot;
    bool autoFire_l = input_p->IsKeyOrButtonPressed(SPACE_KEYBOARD) &&
                      demo_l.ticksSinceShot >= ticksBetweenShots_c;
    if (input_p->WasKeyOrButtonPressed(SPACE_KEYBOARD) || autoFire_l)
    {
        demo_l.ticksSinceShot = 0;
        Fire(demo_l);
    }
    MoveShots(demo_l);
    MoveBeacon(demo_l);
    Pulse(demo_l);
    ShowScore(demo_l);
}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*) {}

// The managers never delete what a game gave them: the demo takes its things back and ends.
void QRV::Destroy()
{
    for (Shot& shot_l : demo_s->shots)
    {
        if (shot_l.flying)
        {
            SpriteManager::spriteManager_i()->DestorySprite(&shot_l.sprite);
        }
    }
    for (Sprite* sprite_l :
         {&demo_s->farBody, &demo_s->middleBody, &demo_s->nearRing, &demo_s->tintedRing,
          &demo_s->pulsar, &demo_s->beacon, &demo_s->ship, &demo_s->score})
    {
        SpriteManager::spriteManager_i()->DestorySprite(sprite_l);
    }
    for (Sound* sound_l : {&demo_s->shootSound, &demo_s->beaconSound, &demo_s->music})
    {
        SoundManager::soundManager_i()->Stop(sound_l);
        SoundManager::soundManager_i()->DestorySound(sound_l);
    }
    delete demo_s;
    demo_s = nullptr;
}
