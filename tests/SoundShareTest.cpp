#include "RenderedSound.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"
#include "WaveOutputTest.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The two thresholds split the effect, written at 0.8 and then 0.1: only its beginning passes
// loud_c, while its quiet tail passes heard_c as well.
constexpr float heard_c = 0.01f;
constexpr float loud_c = 0.3f;

void Wait(double seconds_p)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds_p));
}

ALint SourceState(Sound& sound_p)
{
    // No OpenAL source state is -1, so a query that fails and writes nothing cannot pass for
    // AL_PLAYING.
    ALint state_l = -1;
    alGetSourcei(sound_p.GetSoundSource(), AL_SOURCE_STATE, &state_l);
    return state_l;
}

class SoundShareTest : public WaveOutputTest
{
protected:
    // Loud for a tenth of a second, then quiet: each beginning shows in the output.
    std::string Effect(const std::string& file_p, double quietSeconds_p)
    {
        // The whole effect lasts 0.1 s plus the quiet part: 0.3 gives 0.4 s, and 2.0 gives 2.1 s.
        WriteTone(file_p, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1.0f}},
                  {{0.1, 0.8f}, {quietSeconds_p, 0.1f}});
        return file_p;
    }

    // Callers give the sound its samples first, by loading or sharing, and play it only after
    // this.
    void Register(Sound& sound_p, bool loop_p)
    {
        manager_m->InitializeSound(&sound_p);
        manager_m->AssignSource(&sound_p, loop_p);
    }
};

// The file is gone before the voices share the samples: nothing is decoded again. That they
// are kept once is measured on glibc's heap (SoundHeapTest).
TEST_F(SoundShareTest, VoicesOfOneEffectPlayItsSamplesFromItsBuffer)
{
    Sound effect_l(1);
    Sound second_l(2);
    Sound third_l(3);
    ASSERT_TRUE(effect_l.LoadSound(Effect("effect.wav", 0.3)));
    std::filesystem::remove("effect.wav");
    for (Sound* voice_l : {&second_l, &third_l})
    {
        ASSERT_TRUE(voice_l->ShareSoundOf(&effect_l)) << voice_l->GetLoadError();
        EXPECT_EQ(voice_l->GetLoadError(), "");
        EXPECT_EQ(voice_l->GetSoundBuffer(), effect_l.GetSoundBuffer());
        EXPECT_EQ(voice_l->GetSampleBytes(), effect_l.GetSampleBytes());
        Register(*voice_l, false);
    }
    // Three beginnings of the effect, 0.25 s apart or more, while the one before still plays:
    // the first voice plays again. OpenAL starts each at its next mix, a few hundredths late.
    manager_m->Play(&second_l);
    Wait(0.25);
    manager_m->Play(&third_l);
    Wait(0.25);
    // About 0.5 s after its first start, second_l has played its 0.4 s to the end, so this starts
    // a finished voice anew while third_l is still in its quiet part.
    manager_m->Play(&second_l);
    Wait(0.6);
    manager_m->DestroySoundManager();
    RenderedSound output_l(WaveOutput());
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    // Each beginning is the effect's loud tenth of a second, and the last is heard whole.
    std::vector<RenderedSound::Part> beginnings_l = output_l.Parts(loud_c);
    ASSERT_EQ(beginnings_l.size(), 3u);
    for (const RenderedSound::Part& beginning_l : beginnings_l)
    {
        EXPECT_NEAR(beginning_l.Seconds(), 0.1, 0.02);
    }
    // The overlapping voices run together above heard_c, so the last effect is measured from its
    // loud start to the end of all sound: 0.1 s loud and 0.3 s quiet make 0.4 s.
    EXPECT_NEAR(output_l.Parts(heard_c).back().end_m - beginnings_l.back().start_m, 0.4, 0.03);
}

// One sound goes away or loads anew while the other plays: the other plays on, and the buffer
// goes only with the last sound that plays it.
struct Departure
{
    const char* name_m;
    // Does it to the sound that is not playing.
    std::function<void(SoundManager*, std::unique_ptr<Sound>&)> depart_m;
};

TEST_F(SoundShareTest, EitherSoundMayGoOrLoadAnewAndTheOtherPlaysOn)
{
    const std::vector<Departure> cases_l = {
        {"destroyed",
         [](SoundManager* manager_p, std::unique_ptr<Sound>& sound_p) {
             // DestorySound leaves the object alive, so the manager is told while the pointer is
             // still valid, and the reset then runs the destructor.
             manager_p->DestorySound(sound_p.get());
             sound_p.reset();
         }},
        {"loaded with another file",
         [&](SoundManager*, std::unique_ptr<Sound>& sound_p) {
             // A failed ASSERT inside this lambda leaves the lambda only; the test itself goes on
             // with its checks.
             ASSERT_TRUE(sound_p->LoadSound(WriteMonoTone("other.wav", 0.1, 0.5f)));
         }},
    };
    for (const Departure& case_l : cases_l)
    {
        for (bool originalGoes_l : {true, false})
        {
            SCOPED_TRACE(std::string(case_l.name_m) +
                         (originalGoes_l ? ": the original" : ": the voice"));
            auto original_l = std::make_unique<Sound>(1);
            auto voice_l = std::make_unique<Sound>(2);
            ASSERT_TRUE(original_l->LoadSound(Effect("effect.wav", 2.0)));
            ASSERT_TRUE(voice_l->ShareSoundOf(original_l.get()));
            // Noted before the departure, because a sound that loads another file no longer
            // answers with this buffer.
            const ALuint buffer_l = original_l->GetSoundBuffer();
            // These are references to the owning pointers, so a reset through going_l or staying_l
            // empties original_l or voice_l itself.
            std::unique_ptr<Sound>& going_l = originalGoes_l ? original_l : voice_l;
            std::unique_ptr<Sound>& staying_l = originalGoes_l ? voice_l : original_l;
            Register(*staying_l, true);
            manager_m->Play(staying_l.get());
            Register(*going_l, false);
            case_l.depart_m(manager_m, going_l);
            Wait(0.1);
            EXPECT_EQ(SourceState(*staying_l), AL_PLAYING);
            EXPECT_EQ(staying_l->GetSoundBuffer(), buffer_l);
            EXPECT_EQ(alIsBuffer(buffer_l), AL_TRUE);
            manager_m->DestorySound(staying_l.get());
            staying_l.reset();
            // Does nothing where the sound was already destroyed; otherwise it frees the sound
            // that now holds the other file. Either way no sound is left that uses buffer_l.
            going_l.reset();
            EXPECT_EQ(alIsBuffer(buffer_l), AL_FALSE);
            EXPECT_EQ(alGetError(), AL_NO_ERROR);
        }
    }
    manager_m->DestroySoundManager();
}

struct NothingToShare
{
    const char* name_m;
    // Picks the argument for ShareSoundOf from the two sounds of the run, and may give null.
    std::function<Sound*(Sound& self_p, Sound& other_p)> other_m;
    const char* reason_m;
};

TEST_F(SoundShareTest, ASoundWithoutLoadedSamplesCannotBeShared)
{
    WriteTone("music.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, {1.0f, 1.0f}},
              {{0.5, 0.5f}});
    const std::vector<NothingToShare> cases_l = {
        {"no sound", [](Sound&, Sound&) -> Sound* { return nullptr; }, "no other sound"},
        {"the sound itself", [](Sound& self_p, Sound&) { return &self_p; }, "no other sound"},
        {"a sound never loaded", [](Sound&, Sound& other_p) { return &other_p; },
         "sound 9 has no samples loaded"},
        {"a streamed sound",
         [](Sound&, Sound& other_p) {
             // EXPECT rather than ASSERT, since ASSERT returns without a value and this lambda has
             // to return a pointer.
             EXPECT_TRUE(other_p.StreamSound("music.ogg"));
             return &other_p;
         },
         "sound 9 is streamed"},
    };
    for (const NothingToShare& case_l : cases_l)
    {
        SCOPED_TRACE(case_l.name_m);
        Sound self_l(1);
        // The number 9 is what the expected reasons name as "sound 9".
        Sound other_l(9);
        ASSERT_TRUE(self_l.LoadSound(Effect("effect.wav", 0.2)));
        const ALuint buffer_l = self_l.GetSoundBuffer();
        EXPECT_FALSE(self_l.ShareSoundOf(case_l.other_m(self_l, other_l)));
        EXPECT_NE(self_l.GetLoadError().find(case_l.reason_m), std::string::npos)
            << self_l.GetLoadError();
        EXPECT_EQ(self_l.GetSoundBuffer(), buffer_l);
    }
    manager_m->DestroySoundManager();
}
} // namespace
