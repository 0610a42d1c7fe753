// The checksum of the framework's state: the sprite manager's sprites, without a window, and
// the sound manager's sounds on OpenAL's silent device.
#include "StateChecksum.h"
#include "AudioBackend.h"
#include "Crc32.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

namespace
{
class StateChecksumTest : public AudioBackend
{
protected:
    void SetUp() override
    {
        AudioBackend::SetUp();
        UseSilentDevice();
        sprites_m = SpriteManager::spriteManager_i();
        sprites_m->InitilizeSpriteManager();
        sounds_m = StartSoundManager();
    }

    void TearDown() override
    {
        sounds_m->DestroySoundManager();
        sprites_m->DestroySpriteManager();
        AudioBackend::TearDown();
    }

    std::uint32_t Sum() { return StateChecksum::Of(sprites_m, sounds_m); }

    // A registered sound with a source, loaded from a tone of that length.
    void Prepare(Sound& sound_p, double seconds_p, bool loop_p = true)
    {
        std::string file_l = "tone" + std::to_string(sound_p.GetID()) + ".wav";
        ASSERT_GT(WriteTone(file_l, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1.0f}},
                            {{seconds_p, 0.5f}}),
                  0);
        ASSERT_TRUE(sound_p.LoadSound(file_l)) << sound_p.GetLoadError();
        sounds_m->InitializeSound(&sound_p);
        sounds_m->AssignSource(&sound_p, loop_p);
    }

    SpriteManager* sprites_m = nullptr;
    SoundManager* sounds_m = nullptr;
};

// Two sprites and two looping sounds, one of them playing.
struct Scene
{
    Scene()
    {
        first_m.SetSpriteRectangle(RectangleQRV{{10, 20, -0.5f}, {40, 60, 0}});
        second_m.SetSpriteRectangle(RectangleQRV{{100, 120, 0}, {140, 160, 0}});
        second_m.SetAngle(30);
    }
    Sprite first_m{1};
    Sprite second_m{2};
    Sprite third_m{3};
    Sound playing_m{11};
    Sound quiet_m{12};
    TextureQRV texture_m;
};

struct Change
{
    const char* name;
    // What the state becomes, and what brings it back.
    std::function<void(Scene&, SpriteManager*, SoundManager*)> make;
    std::function<void(Scene&, SpriteManager*, SoundManager*)> undo;
};

std::ostream& operator<<(std::ostream& out_p, const Change& change_p)
{
    return out_p << change_p.name;
}

void MoveBy(Sprite& sprite_p, float x_p)
{
    sprite_p.GetSpriteRectangle().topLeft_m.xCor_m += x_p;
    sprite_p.GetSpriteRectangle().lowerRight_m.xCor_m += x_p;
}

const Change changes_c[] = {
    {"MoveASpriteByOnePixel",
     [](Scene& s_p, SpriteManager*, SoundManager*) { MoveBy(s_p.first_m, 1); },
     [](Scene& s_p, SpriteManager*, SoundManager*) { MoveBy(s_p.first_m, -1); }},
    {"HideASprite",
     [](Scene& s_p, SpriteManager*, SoundManager*) { s_p.second_m.SetVisible(false); },
     [](Scene& s_p, SpriteManager*, SoundManager*) { s_p.second_m.SetVisible(true); }},
    {"TurnASprite", [](Scene& s_p, SpriteManager*, SoundManager*) { s_p.second_m.SetAngle(31); },
     [](Scene& s_p, SpriteManager*, SoundManager*) { s_p.second_m.SetAngle(30); }},
    {"GiveASpriteATexture",
     [](Scene& s_p, SpriteManager*, SoundManager*) { s_p.first_m.SetTexture(&s_p.texture_m); },
     [](Scene& s_p, SpriteManager*, SoundManager*) { s_p.first_m.SetTexture(nullptr); }},
    {"AddASprite",
     [](Scene& s_p, SpriteManager* m_p, SoundManager*) { m_p->InitializeSprite(&s_p.third_m); },
     [](Scene& s_p, SpriteManager* m_p, SoundManager*) { m_p->DestorySprite(&s_p.third_m); }},
    {"StartASound", [](Scene& s_p, SpriteManager*, SoundManager* m_p) { m_p->Play(&s_p.quiet_m); },
     [](Scene& s_p, SpriteManager*, SoundManager* m_p) { m_p->Stop(&s_p.quiet_m); }},
    {"StopASound", [](Scene& s_p, SpriteManager*, SoundManager* m_p) { m_p->Stop(&s_p.playing_m); },
     [](Scene& s_p, SpriteManager*, SoundManager* m_p) { m_p->Play(&s_p.playing_m); }},
    {"PauseASound",
     [](Scene& s_p, SpriteManager*, SoundManager* m_p) { m_p->Pause(&s_p.playing_m); },
     [](Scene& s_p, SpriteManager*, SoundManager* m_p) { m_p->Play(&s_p.playing_m); }},
    {"ChangeASoundsGain",
     [](Scene& s_p, SpriteManager*, SoundManager*) { s_p.quiet_m.SetGain(0.5f); },
     [](Scene& s_p, SpriteManager*, SoundManager*) { s_p.quiet_m.SetGain(1.0f); }},
};

class StateChecksumChangeTest : public StateChecksumTest,
                                public ::testing::WithParamInterface<Change>
{
};
} // namespace

// No manager, or managers holding nothing: the sum of the three tags alone. A sprite added and
// destroyed again leaves that sum.
TEST_F(StateChecksumTest, AnEmptyStateHasAFixedSum)
{
    const std::uint32_t empty_l = Crc32::Of("SPRTSONDEND!", 12);
    EXPECT_EQ(StateChecksum::Of(nullptr, nullptr), empty_l);
    EXPECT_EQ(Sum(), empty_l);
    Sprite sprite_l(1);
    sprites_m->InitializeSprite(&sprite_l);
    EXPECT_NE(Sum(), empty_l);
    sprites_m->DestorySprite(&sprite_l);
    EXPECT_EQ(Sum(), empty_l);
}

// The same state gives the same sum; each change changes it, and undone gives the first again.
TEST_P(StateChecksumChangeTest, EachChangeChangesTheSumAndItsUndoingGivesItBack)
{
    Scene scene_l;
    sprites_m->InitializeSprite(&scene_l.first_m);
    sprites_m->InitializeSprite(&scene_l.second_m);
    Prepare(scene_l.playing_m, 0.5);
    Prepare(scene_l.quiet_m, 0.5);
    sounds_m->Play(&scene_l.playing_m);
    std::uint32_t before_l = Sum();
    EXPECT_EQ(Sum(), before_l);
    GetParam().make(scene_l, sprites_m, sounds_m);
    EXPECT_NE(Sum(), before_l);
    GetParam().undo(scene_l, sprites_m, sounds_m);
    EXPECT_EQ(Sum(), before_l);
}

INSTANTIATE_TEST_SUITE_P(Changes, StateChecksumChangeTest, ::testing::ValuesIn(changes_c),
                         [](const ::testing::TestParamInfo<Change>& info_p) {
                             return info_p.param.name;
                         });

// Two sprites swapped in the manager's order give another sum.
TEST_F(StateChecksumTest, TheManagersOrderCounts)
{
    Sprite first_l(1);
    Sprite second_l(2);
    sprites_m->InitializeSprite(&first_l);
    sprites_m->InitializeSprite(&second_l);
    std::uint32_t sum_l = Sum();
    sprites_m->DestorySprite(&first_l);
    sprites_m->InitializeSprite(&first_l);
    EXPECT_NE(Sum(), sum_l);
}

// When the device has played a sound to its end is no part of the state: a replay's device
// gets there at another frame.
TEST_F(StateChecksumTest, ASoundThatPlayedToItsEndCountsAsTheGameLeftIt)
{
    Sound sound_l(5);
    Prepare(sound_l, 0.05, false);
    sounds_m->Play(&sound_l);
    std::uint32_t sum_l = Sum();
    ALint state_l = AL_PLAYING;
    for (int wait_l = 0; wait_l < 200 && state_l == AL_PLAYING; ++wait_l)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        alGetSourcei(sound_l.GetSoundSource(), AL_SOURCE_STATE, &state_l);
    }
    ASSERT_EQ(state_l, AL_STOPPED);
    EXPECT_EQ(Sum(), sum_l);
}
