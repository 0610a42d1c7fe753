/*
 * Measures how gain, master gain and pitch change what is heard, from the recording that OpenAL's
 * wave output makes. A test plays the tone several times with silence between, then ends the
 * manager and splits the recording into its heard parts, one for each time it was played. Loudness
 * and frequency are compared as ratios between parts or within one, so the level of the output
 * itself does not matter. The last test listens to nothing: it asks the sound, the source and the
 * listener for their values after settings that must be ignored.
 */
#include "RenderedSound.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"
#include "WaveOutputTest.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Low enough for the quietest setting here, a quarter of the tone's level, and above the silence
// that separates the parts.
constexpr float heard_c = 0.005f;

void Wait(double seconds_p)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds_p));
}

ALfloat SourceFloat(ALuint source_p, ALenum parameter_p)
{
    // Neither a gain nor a pitch can be -1, so this value shows a query that wrote nothing.
    ALfloat value_l = -1.0f;
    alGetSourcef(source_p, parameter_p, &value_l);
    return value_l;
}

// Gain, pitch and the master gain, heard in what OpenAL's wave backend wrote.
class SoundLevelTest : public WaveOutputTest
{
protected:
    void SetUp() override
    {
        // The base comes first: manager_m is used right after it.
        WaveOutputTest::SetUp();
        ASSERT_TRUE(tone_m.LoadSound(WriteMonoTone("tone.wav", 0.4, 0.5f)));
        manager_m->InitializeSound(&tone_m);
    }

    // The tone on a new source, played to its end.
    void PlayOnANewSource()
    {
        manager_m->AssignSource(&tone_m, false);
        manager_m->Play(&tone_m);
        // The pitch changes the length: at 0.5 the tone takes 0.8 s and the wait is 1.1 s. The
        // last 0.3 s are the silence by which Parts tells one playing from the next.
        Wait(0.4 / tone_m.GetPitch() + 0.3);
    }

    RenderedSound FinishAndListen()
    {
        // The sound leaves the manager first; the base's function then ends the recording and
        // reads it.
        manager_m->DestorySound(&tone_m);
        return WaveOutputTest::FinishAndListen();
    }

    Sound tone_m{1};
};

struct Levels
{
    const char* name_m;
    float gain_m;
    float masterGain_m;
    // The expected loudness relative to the first part, which is played with both gains untouched.
    double rmsRatio_m;
};

// The sound's gain reaches the sources assigned after it is set. The master gain is the
// listener's, and OpenAL holds only a source's gain at 1, not the listener's.
TEST_F(SoundLevelTest, GainAndMasterGainScaleTheRmsOfLaterSources)
{
    const std::vector<Levels> cases_l = {
        {"gain 0.5", 0.5f, 1.0f, 0.5},
        {"master gain 0.5", 1.0f, 0.5f, 0.5},
        {"both 0.5", 0.5f, 0.5f, 0.25},
        {"gain 0.25 and master gain 2", 0.25f, 2.0f, 0.5},
    };
    // Played before any setting, as the reference for the other parts.
    PlayOnANewSource();
    for (const Levels& case_l : cases_l)
    {
        tone_m.SetGain(case_l.gain_m);
        manager_m->SetMasterGain(case_l.masterGain_m);
        EXPECT_EQ(tone_m.GetGain(), case_l.gain_m);
        EXPECT_EQ(manager_m->GetMasterGain(), case_l.masterGain_m);
        PlayOnANewSource();
    }
    RenderedSound output_l = FinishAndListen();
    std::vector<RenderedSound::Part> parts_l = output_l.Parts(heard_c);
    // One part for the reference and one for each case. The parts are indexed below, so a wrong
    // number has to end the test here.
    ASSERT_EQ(parts_l.size(), cases_l.size() + 1) << output_l.Describe(heard_c, 0.3f);
    const double reference_l = output_l.Rms(parts_l[0], 0);
    // Keeps the ratios from being taken against near silence: a tone of 0.5 has an RMS of about
    // 0.25 at its peak's 0.7 share.
    ASSERT_GT(reference_l, 0.1);
    for (std::size_t index_l = 0; index_l < cases_l.size(); ++index_l)
    {
        SCOPED_TRACE(cases_l[index_l].name_m);
        EXPECT_NEAR(output_l.Rms(parts_l[index_l + 1], 0) / reference_l,
                    cases_l[index_l].rmsRatio_m, 0.02);
        EXPECT_NEAR(output_l.Rms(parts_l[index_l + 1], 1) / reference_l,
                    cases_l[index_l].rmsRatio_m, 0.02);
    }
}

// Pitch is a speed: at 2 the 440 Hz tone is heard at 880 Hz for 0.2 s, at 0.5 at 220 Hz for 0.8 s.
// The margin for the frequency grows with the pitch, 4 Hz at 880.
TEST_F(SoundLevelTest, PitchScalesTheFrequencyAndTheLengthOfLaterSources)
{
    const std::vector<float> pitches_l = {2.0f, 0.5f, 1.5f};
    PlayOnANewSource();
    for (float pitch_l : pitches_l)
    {
        tone_m.SetPitch(pitch_l);
        EXPECT_EQ(tone_m.GetPitch(), pitch_l);
        PlayOnANewSource();
    }
    RenderedSound output_l = FinishAndListen();
    std::vector<RenderedSound::Part> parts_l = output_l.Parts(heard_c);
    ASSERT_EQ(parts_l.size(), pitches_l.size() + 1) << output_l.Describe(heard_c, 0.3f);
    EXPECT_NEAR(output_l.Frequency(parts_l[0], 0), 440.0, 2.0);
    for (std::size_t index_l = 0; index_l < pitches_l.size(); ++index_l)
    {
        SCOPED_TRACE("pitch " + std::to_string(pitches_l[index_l]));
        EXPECT_NEAR(output_l.Frequency(parts_l[index_l + 1], 0), 440.0 * pitches_l[index_l],
                    2.0 * pitches_l[index_l]);
        EXPECT_NEAR(parts_l[index_l + 1].Seconds(), 0.4 / pitches_l[index_l], 0.03);
    }
}

// Set while the sound plays, each changes what is heard from then on.
struct Change
{
    const char* name_m;
    std::function<void(SoundManager*, Sound*)> change_m;
    // Both ratios compare the end of the part with its beginning, so the playing is its own
    // reference.
    double rmsRatio_m;
    double frequencyRatio_m;
};

TEST_F(SoundLevelTest, ChangesWhilePlayingReachTheSourceAtOnce)
{
    const std::vector<Change> cases_l = {
        {"gain", [](SoundManager*, Sound* sound_p) { sound_p->SetGain(0.5f); }, 0.5, 1.0},
        {"master gain", [](SoundManager* manager_p, Sound*) { manager_p->SetMasterGain(0.5f); },
         0.5, 1.0},
        {"pitch", [](SoundManager*, Sound* sound_p) { sound_p->SetPitch(2.0f); }, 1.0, 2.0},
    };
    // Four seconds are more than a case uses, even at double speed, so the tone ends by Stop and
    // not by itself. It replaces the short tone from SetUp.
    ASSERT_TRUE(tone_m.LoadSound(WriteMonoTone("long.wav", 4.0, 0.5f)));
    for (const Change& case_l : cases_l)
    {
        // The case before has left its change behind, so all three settings go back to 1 before
        // the next source is assigned.
        tone_m.SetGain(1.0f);
        tone_m.SetPitch(1.0f);
        manager_m->SetMasterGain(1.0f);
        manager_m->AssignSource(&tone_m, false);
        manager_m->Play(&tone_m);
        Wait(0.4);
        case_l.change_m(manager_m, &tone_m);
        Wait(0.4);
        manager_m->Stop(&tone_m);
        // Silence after the stop, so that the next case begins a new part.
        Wait(0.3);
    }
    RenderedSound output_l = FinishAndListen();
    std::vector<RenderedSound::Part> parts_l = output_l.Parts(heard_c);
    ASSERT_EQ(parts_l.size(), cases_l.size()) << output_l.Describe(heard_c, 0.3f);
    for (std::size_t index_l = 0; index_l < cases_l.size(); ++index_l)
    {
        SCOPED_TRACE(cases_l[index_l].name_m);
        const RenderedSound::Part& part_l = parts_l[index_l];
        // The change came 0.4 s or more after the start and before the stop.
        const RenderedSound::Part first_l{part_l.start_m, part_l.start_m + 0.35};
        // In a part of 0.8 s the windows are 0 to 0.35 and 0.45 to 0.8; the change, at about 0.4,
        // falls in neither of them.
        const RenderedSound::Part last_l{part_l.end_m - 0.35, part_l.end_m};
        EXPECT_NEAR(output_l.Rms(last_l, 0) / output_l.Rms(first_l, 0), cases_l[index_l].rmsRatio_m,
                    0.03);
        EXPECT_NEAR(output_l.Frequency(last_l, 0) / output_l.Frequency(first_l, 0),
                    cases_l[index_l].frequencyRatio_m, 0.02);
    }
}

TEST_F(SoundLevelTest, GainsAndPitchesOutsideTheirRangeAreIgnored)
{
    manager_m->AssignSource(&tone_m, false);
    // Valid values, other than the usual 1, are set while the source exists; they are what must
    // remain after the bad ones.
    tone_m.SetGain(0.5f);
    tone_m.SetPitch(1.5f);
    manager_m->SetMasterGain(0.75f);
    // NaN compares false with everything, so a plain test for a value below zero would let it
    // through.
    const float nan_l = std::numeric_limits<float>::quiet_NaN();
    const float infinity_l = std::numeric_limits<float>::infinity();
    for (float value_l : {-1.0f, nan_l, -infinity_l, infinity_l})
    {
        SCOPED_TRACE(value_l);
        tone_m.SetGain(value_l);
        manager_m->SetMasterGain(value_l);
        tone_m.SetPitch(value_l);
    }
    // Zero is tried for the pitch alone; as a gain it would be plain silence.
    tone_m.SetPitch(0.0f);
    // Exact comparison is right here, because 0.5, 1.5 and 0.75 have exact float values.
    EXPECT_EQ(tone_m.GetGain(), 0.5f);
    EXPECT_EQ(tone_m.GetPitch(), 1.5f);
    EXPECT_EQ(manager_m->GetMasterGain(), 0.75f);
    // The source and the listener are asked as well, to show that no bad value went on to OpenAL
    // while the getters kept the old one.
    EXPECT_EQ(SourceFloat(tone_m.GetSoundSource(), AL_GAIN), 0.5f);
    EXPECT_EQ(SourceFloat(tone_m.GetSoundSource(), AL_PITCH), 1.5f);
    ALfloat listener_l = -1.0f;
    alGetListenerf(AL_GAIN, &listener_l);
    EXPECT_EQ(listener_l, 0.75f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    // This test does not call FinishAndListen, so it takes the sound from the manager and ends the
    // manager itself.
    manager_m->DestorySound(&tone_m);
    manager_m->DestroySoundManager();
}
} // namespace
