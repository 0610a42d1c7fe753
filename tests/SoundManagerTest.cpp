/*
 * Runs the sound manager on a real OpenAL context and checks both the state of its sources and the
 * sound that comes out. The fixture sends the output to a wave file; listening tests play tones of
 * known length and level, wait in real time, shut the manager down so that the file is complete,
 * and then measure it. Other tests query sources directly, or read the report page, which is
 * finished at shutdown. The last group starts the manager with no device at all. Each test must
 * shut the manager down itself, because it is shared through a static accessor.
 */
#include "SoundManager.h"
#include "AudioBackend.h"
#include "RenderedSound.h"
#include "Sound.h"
#include "SoundFiles.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Levels in the rendered output, where a mono source at the listener reaches each channel at
// about 0.7 of its amplitude.
constexpr float heard_c = 0.01f;
constexpr float loud_c = 0.3f;

// The output is rendered in real time, so the time slept here sets how much of it is written. The
// sleep may last longer than asked, which is why the tests compare with margins.
void Wait(double seconds_p)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds_p));
}

ALint SourceInteger(ALuint source_p, ALenum parameter_p)
{
    // A query that OpenAL refuses leaves the variable alone, so -1 comes back and matches none of
    // the states, flags or buffer names the tests expect.
    ALint value_l = -1;
    alGetSourcei(source_p, parameter_p, &value_l);
    return value_l;
}

ALfloat SourceFloat(ALuint source_p, ALenum parameter_p)
{
    ALfloat value_l = -1.0f;
    alGetSourcef(source_p, parameter_p, &value_l);
    return value_l;
}

std::vector<float> SourceVector(ALuint source_p, ALenum parameter_p)
{
    // Room for three components, so only parameters such as position and velocity may be asked
    // for.
    std::vector<float> value_l(3, -1.0f);
    alGetSourcefv(source_p, parameter_p, value_l.data());
    return value_l;
}

class SoundManagerTest : public AudioBackend
{
protected:
    void SetUp() override
    {
        AudioBackend::SetUp();
        UseWaveOutput();
    }

    SoundManager* StartManager()
    {
        manager_m = StartSoundManager();
        return manager_m;
    }

    // Closes the device, which completes the wave file, and measures what was written.
    RenderedSound FinishAndListen()
    {
        manager_m->DestroySoundManager();
        return RenderedSound(WaveOutput());
    }

    // A registered sound with a source, loaded from a tone of the given segments.
    void Prepare(Sound& sound_p, const std::vector<ToneSegment>& segments_p, bool loop_p)
    {
        // The name depends on the identifier alone: two sounds with identifier 7 share
        // "tone7.wav", the later call overwrites it, and a test can load that file again by name.
        std::string file_l = "tone" + std::to_string(sound_p.GetID()) + ".wav";
        // A failed assertion in a helper leaves only the helper. The calling test goes on, with a
        // sound that may have neither buffer nor source.
        ASSERT_GT(
            WriteTone(file_l, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1.0f}}, segments_p), 0);
        ASSERT_TRUE(sound_p.LoadSound(file_l)) << sound_p.GetLoadError();
        manager_m->InitializeSound(&sound_p);
        manager_m->AssignSource(&sound_p, loop_p);
    }

    // Null until StartManager has run; Prepare and FinishAndListen both use it without a check.
    SoundManager* manager_m = nullptr;
};

TEST_F(SoundManagerTest, StartUpMakesAContextCurrentWithTheListenerAtRestAndReportsNothing)
{
    StartManager();
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    std::vector<float> position_l(3, -1.0f);
    std::vector<float> velocity_l(3, -1.0f);
    // Six values, the direction the listener faces and then its up direction: along negative z,
    // with y upwards.
    std::vector<float> orientation_l(6, -1.0f);
    alGetListenerfv(AL_POSITION, position_l.data());
    alGetListenerfv(AL_VELOCITY, velocity_l.data());
    alGetListenerfv(AL_ORIENTATION, orientation_l.data());
    EXPECT_EQ(position_l, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(velocity_l, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(orientation_l, (std::vector<float>{0, 0, -1, 0, 1, 0}));

    std::string soundPage_l = PageWithoutEntries("SoundManager-Report");
    std::string resourcePage_l = PageWithoutEntries("ResourceManager-Report");
    // While the manager lives its page holds the header alone.
    EXPECT_EQ(ReadFile("SoundManager-Report.html"), HeaderOf(soundPage_l));

    manager_m->DestroySoundManager();
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(ReadFile("SoundManager-Report.html"), soundPage_l);
    // Shutting down the sound manager completes the resource manager's page as well.
    EXPECT_EQ(ReadFile("ResourceManager-Report.html"), resourcePage_l);
}

TEST_F(SoundManagerTest, AssignSourceConfiguresANewSourceFromTheSound)
{
    StartManager();
    Sound sound_l(1);
    ASSERT_TRUE(sound_l.LoadSound(WriteMonoTone("tone.wav", 0.1, 0.5f)));
    // Set before AssignSource, which copies both vectors to the new source. The numbers are exact
    // in binary floating point, so they can be compared for equality.
    sound_l.SetSourcePosition(3.0f, -2.0f, 0.5f);
    sound_l.SetSourceVelociety(1.0f, 0.0f, -4.0f);
    // A new source does not loop by default, so the pass with true is the one that proves the flag
    // is set. The second pass also shows that the same sound can be given another source.
    for (bool loop_l : {false, true})
    {
        SCOPED_TRACE(loop_l ? "looping" : "not looping");
        manager_m->AssignSource(&sound_l, loop_l);
        ALuint source_l = sound_l.GetSoundSource();
        ASSERT_EQ(alIsSource(source_l), AL_TRUE);
        EXPECT_EQ(SourceInteger(source_l, AL_BUFFER), static_cast<ALint>(sound_l.GetSoundBuffer()));
        EXPECT_EQ(SourceFloat(source_l, AL_PITCH), 1.0f);
        EXPECT_EQ(SourceFloat(source_l, AL_GAIN), 1.0f);
        EXPECT_EQ(SourceVector(source_l, AL_POSITION), (std::vector<float>{3.0f, -2.0f, 0.5f}));
        EXPECT_EQ(SourceVector(source_l, AL_VELOCITY), (std::vector<float>{1.0f, 0.0f, -4.0f}));
        EXPECT_EQ(SourceInteger(source_l, AL_LOOPING), loop_l ? 1 : 0);
    }
    manager_m->DestroySoundManager();
}

TEST_F(SoundManagerTest, ASecondSourceLeavesTheFirstOneAliveAndPlaying)
{
    StartManager();
    Sound sound_l(1);
    // Two seconds are long enough for the first source to be still playing when its state is read.
    Prepare(sound_l, {{2.0, 0.5f}}, false);
    ALuint first_l = sound_l.GetSoundSource();
    manager_m->Play(&sound_l);
    // The sound now refers to the new source only, so the test has to keep the first name itself
    // in order to ask about it.
    manager_m->AssignSource(&sound_l, false);
    ALuint second_l = sound_l.GetSoundSource();
    EXPECT_NE(second_l, first_l);
    EXPECT_EQ(alIsSource(second_l), AL_TRUE);
    EXPECT_EQ(SourceInteger(first_l, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceInteger(second_l, AL_SOURCE_STATE), AL_INITIAL);
    manager_m->DestroySoundManager();
}

// An error that nobody read must not be taken for a failure to generate the source.
TEST_F(SoundManagerTest, AnErrorLeftPendingDoesNotStopTheNextAssignment)
{
    StartManager();
    Sound sound_l(1);
    ASSERT_TRUE(sound_l.LoadSound(WriteMonoTone("tone.wav", 0.1, 0.5f)));
    manager_m->InitializeSound(&sound_l);
    struct Case
    {
        const char* name_m;
        std::function<void()> leaveError_m;
    };
    const std::vector<Case> cases_l = {
        {"play on a name that is no source", [] { alSourcePlay(0xDEAD); }},
        {"the manager's Play before any source", [&] { manager_m->Play(&sound_l); }},
        {"a buffer that does not exist", [] { alSourcei(0xBEEF, AL_BUFFER, 0xBEEF); }},
    };
    // Taken before any assignment; afterwards it holds the source of the previous round, so each
    // round must produce a new one.
    ALuint previous_l = sound_l.GetSoundSource();
    for (const Case& case_l : cases_l)
    {
        SCOPED_TRACE(case_l.name_m);
        // OpenAL keeps an error until alGetError reads it. If AssignSource did not read it before
        // generating, its check afterwards would find this old error and refuse a good source.
        case_l.leaveError_m();
        manager_m->AssignSource(&sound_l, true);
        ALuint source_l = sound_l.GetSoundSource();
        EXPECT_NE(source_l, previous_l);
        ASSERT_EQ(alIsSource(source_l), AL_TRUE);
        EXPECT_EQ(SourceInteger(source_l, AL_BUFFER), static_cast<ALint>(sound_l.GetSoundBuffer()));
        EXPECT_EQ(SourceInteger(source_l, AL_LOOPING), 1);
        previous_l = source_l;
    }
    manager_m->DestroySoundManager();
}

TEST_F(SoundManagerTest, APlayedSoundIsHeardForItsLengthAndThenSilence)
{
    StartManager();
    Sound sound_l(1);
    Prepare(sound_l, {{0.3, 0.5f}}, false);
    // Silence before the tone, so that its beginning is a clear rise in the output. With 0.7 s
    // from Play to shutdown and a tone of 0.3 s, about 0.4 s of silence remain at the end, twice
    // the 0.2 s asked for.
    Wait(0.2);
    manager_m->Play(&sound_l);
    Wait(0.7);
    RenderedSound output_l = FinishAndListen();
    ASSERT_TRUE(output_l.IsRead());
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    EXPECT_NEAR(output_l.SecondsAbove(heard_c), 0.3, 0.05);
    EXPECT_EQ(output_l.Onsets(heard_c), 1);
    EXPECT_GT(output_l.SilenceAtTheEnd(heard_c), 0.2);
}

TEST_F(SoundManagerTest, ALoopingSoundGoesOnPastItsLengthUntilStopped)
{
    StartManager();
    Sound sound_l(1);
    // A pass lasts 0.2 s, 0.05 s loud and 0.15 s quiet, so the loud part marks where each pass
    // begins.
    Prepare(sound_l, {{0.05, 0.8f}, {0.15, 0.1f}}, true);
    manager_m->Play(&sound_l);
    Wait(0.8);
    // Four times the length of the sound has gone by, so without looping the source would have
    // stopped long ago.
    EXPECT_EQ(SourceInteger(sound_l.GetSoundSource(), AL_SOURCE_STATE), AL_PLAYING);
    manager_m->Stop(&sound_l);
    Wait(0.3);
    RenderedSound output_l = FinishAndListen();
    ASSERT_TRUE(output_l.IsRead());
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    EXPECT_GT(output_l.SecondsAbove(heard_c), 0.6);
    // Each pass begins with the loud part: at least three passes in 0.8 s of a 0.2 s sound.
    EXPECT_GE(output_l.Onsets(loud_c), 3);
    EXPECT_GT(output_l.SilenceAtTheEnd(heard_c), 0.2);
}

TEST_F(SoundManagerTest, PauseLeavesASilentGapAndPlayGoesOnWhereItStopped)
{
    StartManager();
    Sound sound_l(1);
    // The pause at 0.25 s falls in the quiet part, after the loud 0.1 s. About 0.35 s are left to
    // play, and a Play that began again from the start would add a second loud onset.
    Prepare(sound_l, {{0.1, 0.8f}, {0.5, 0.1f}}, false);
    manager_m->Play(&sound_l);
    Wait(0.25);
    manager_m->Pause(&sound_l);
    EXPECT_EQ(SourceInteger(sound_l.GetSoundSource(), AL_SOURCE_STATE), AL_PAUSED);
    Wait(0.4);
    manager_m->Play(&sound_l);
    Wait(0.8);
    RenderedSound output_l = FinishAndListen();
    ASSERT_TRUE(output_l.IsRead());
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    // The whole sound is heard once, in two parts, and its beginning only once.
    EXPECT_NEAR(output_l.SecondsAbove(heard_c), 0.6, 0.06);
    // The pause lasts about 0.4 s; the lower limit allows for output that is rendered in blocks
    // and for inexact sleeps.
    EXPECT_GT(output_l.LongestSilenceBetweenHeardParts(heard_c), 0.25);
    EXPECT_EQ(output_l.Onsets(heard_c), 2);
    EXPECT_EQ(output_l.Onsets(loud_c), 1);
}

TEST_F(SoundManagerTest, RestartPlaysTheSoundAgainFromItsBeginning)
{
    StartManager();
    Sound sound_l(1);
    // One second in all. Restarting at about 0.35 s gives roughly 0.35 + 1.0 = 1.35 s of sound, so
    // the limit of 1.15 s below is out of reach if the sound is not played through again.
    Prepare(sound_l, {{0.1, 0.8f}, {0.9, 0.1f}}, false);
    manager_m->Play(&sound_l);
    Wait(0.35);
    manager_m->Restart(&sound_l);
    Wait(1.3);
    RenderedSound output_l = FinishAndListen();
    ASSERT_TRUE(output_l.IsRead());
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    EXPECT_EQ(output_l.Onsets(loud_c), 2);
    // The part before the restart, then the whole sound.
    EXPECT_GT(output_l.SecondsAbove(heard_c), 1.15);
    // The restart comes while the sound is still playing, so old and new parts must follow each
    // other without an audible gap.
    EXPECT_LT(output_l.LongestSilenceBetweenHeardParts(heard_c), 0.05);
}

TEST_F(SoundManagerTest, StopSilencesTheSoundForGood)
{
    StartManager();
    Sound sound_l(1);
    // Two seconds, far more than the test waits: without the stop the sound would still be playing
    // at shutdown and there would be no silence at the end.
    Prepare(sound_l, {{0.1, 0.8f}, {1.9, 0.1f}}, false);
    manager_m->Play(&sound_l);
    Wait(0.3);
    manager_m->Stop(&sound_l);
    EXPECT_EQ(SourceInteger(sound_l.GetSoundSource(), AL_SOURCE_STATE), AL_STOPPED);
    Wait(0.5);
    RenderedSound output_l = FinishAndListen();
    ASSERT_TRUE(output_l.IsRead());
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    EXPECT_GT(output_l.SecondsAbove(heard_c), 0.1);
    EXPECT_LT(output_l.SecondsAbove(heard_c), 1.0);
    EXPECT_EQ(output_l.Onsets(heard_c), 1);
    EXPECT_GT(output_l.SilenceAtTheEnd(heard_c), 0.4);
}

TEST_F(SoundManagerTest, OperationsActOnTheNewestRegisteredSoundWithTheIdentifier)
{
    // Three sounds share identifier 7, but only the older and the newer one are registered. The
    // twin and the stranger have sources of their own, so that an operation reaching the wrong
    // sound shows in its state.
    StartManager();
    Sound older_l(7);
    Sound newer_l(7);
    Sound twin_l(7);
    Sound stranger_l(8);
    Prepare(older_l, {{2.0, 0.5f}}, false);
    Prepare(newer_l, {{2.0, 0.5f}}, false);
    ASSERT_TRUE(twin_l.LoadSound("tone7.wav"));
    ASSERT_TRUE(stranger_l.LoadSound("tone7.wav"));
    manager_m->AssignSource(&twin_l, false);
    manager_m->AssignSource(&stranger_l, false);
    auto state_l = [](Sound& sound_p) {
        return SourceInteger(sound_p.GetSoundSource(), AL_SOURCE_STATE);
    };

    struct Step
    {
        std::function<void(SoundManager*, Sound*)> operation_m;
        ALint newerState_m;
    };
    // The order matters, as each step starts from the state the one before it left: Pause needs a
    // playing source, and Restart brings the paused one back to playing.
    const std::vector<Step> steps_l = {
        {[](SoundManager* manager_p, Sound* sound_p) { manager_p->Play(sound_p); }, AL_PLAYING},
        {[](SoundManager* manager_p, Sound* sound_p) { manager_p->Pause(sound_p); }, AL_PAUSED},
        {[](SoundManager* manager_p, Sound* sound_p) { manager_p->Restart(sound_p); }, AL_PLAYING},
        {[](SoundManager* manager_p, Sound* sound_p) { manager_p->Stop(sound_p); }, AL_STOPPED}};
    for (const Step& step_l : steps_l)
    {
        // Only the twin's call may have an effect. The stranger and the null follow at once, so
        // any change they made would show in the states checked below.
        step_l.operation_m(manager_m, &twin_l);
        step_l.operation_m(manager_m, &stranger_l);
        step_l.operation_m(manager_m, nullptr);
        EXPECT_EQ(state_l(newer_l), step_l.newerState_m);
        EXPECT_EQ(state_l(older_l), AL_INITIAL);
        EXPECT_EQ(state_l(twin_l), AL_INITIAL);
        EXPECT_EQ(state_l(stranger_l), AL_INITIAL);
    }
    // Once the newer one is gone the older one answers to the identifier.
    manager_m->DestorySound(&newer_l);
    // The same twin now reaches the older sound, whose source has stayed in its initial state
    // until here.
    manager_m->Play(&twin_l);
    EXPECT_EQ(state_l(older_l), AL_PLAYING);
    manager_m->DestroySoundManager();
}

// Records, in each hook, whether the manager already (or still) holds the sound.
// Past the device's limit a sound gets no source: the report says so once for each such
// sound, however often the game asks again.
TEST_F(SoundManagerTest, SoundsPastTheSourceLimitAreReportedOnceEach)
{
    StartManager();
    ALCint mono_l = 0;
    ALCint stereo_l = 0;
    alcGetIntegerv(alcGetContextsDevice(alcGetCurrentContext()), ALC_MONO_SOURCES, 1, &mono_l);
    alcGetIntegerv(alcGetContextsDevice(alcGetCurrentContext()), ALC_STEREO_SOURCES, 1, &stereo_l);
    // Mono and stereo sources together make up what the device can provide; the loop below asks
    // for two more than that.
    const int limit_l = mono_l + stereo_l;
    ASSERT_GT(limit_l, 0);
    // The manager keeps the pointers it is given, so each sound lives on the heap and stays where
    // it is while the vector grows. The vector also outlives the shutdown below.
    std::vector<std::unique_ptr<Sound>> sounds_l;
    for (int id_l = 1; id_l <= limit_l + 2; ++id_l)
    {
        sounds_l.push_back(std::make_unique<Sound>(id_l));
        manager_m->InitializeSound(sounds_l.back().get());
        manager_m->AssignSource(sounds_l.back().get(), false);
    }
    // Asks again for the last sound, which has already been refused once, to see that no second
    // entry appears.
    manager_m->AssignSource(sounds_l.back().get(), true);
    // Identifiers start at 1, so index limit_l - 1 is the sound with identifier limit_l, the last
    // one to get a source.
    EXPECT_NE(sounds_l[static_cast<std::size_t>(limit_l - 1)]->GetSoundSource(), 0u);
    EXPECT_EQ(sounds_l.back()->GetSoundSource(), 0u);
    manager_m->DestroySoundManager();
    std::string page_l = ReadFile("SoundManager-Report.html");
    const std::string first_l = "Sound " + std::to_string(limit_l + 1) + " got no source";
    const std::string second_l = "Sound " + std::to_string(limit_l + 2) + " got no source";
    EXPECT_NE(page_l.find(first_l), std::string::npos) << page_l;
    EXPECT_NE(page_l.find(second_l), std::string::npos);
    // The first and the last match are at the same place only if the text occurs once.
    EXPECT_EQ(page_l.find(second_l), page_l.rfind(second_l)) << "reported twice";
    // Counts the entries for all sounds. Exactly two means that no sound within the limit was
    // reported either.
    std::size_t entries_l = 0;
    for (std::size_t at_l = page_l.find("got no source"); at_l != std::string::npos;
         at_l = page_l.find("got no source", at_l + 1))
    {
        ++entries_l;
    }
    EXPECT_EQ(entries_l, 2u);
}

// A sound that asks the manager about itself from inside its own hooks, which shows at what point
// of registering or removing the hook runs.
class HookedSound : public Sound
{
public:
    HookedSound(int id_p, SoundManager* manager_p, std::vector<std::string>& calls_p)
        : Sound(id_p), manager_m(manager_p), calls_m(calls_p)
    {
    }
    void Initialize() override { Record("Initialize"); }
    void Destory() override { Record("Destory"); }

private:
    void Record(const std::string& hook_p)
    {
        // Find goes by identifier, so comparing with this makes sure that the sound held is this
        // object and not another one with the same number.
        calls_m.push_back(hook_p + (manager_m->Find(this) == this ? " held" : " not held"));
    }
    SoundManager* manager_m;
    // Belongs to the test, which must keep the list alive as long as the sound.
    std::vector<std::string>& calls_m;
};

TEST_F(SoundManagerTest, HooksRunBeforeTheSoundIsAddedAndBeforeItIsRemoved)
{
    StartManager();
    std::vector<std::string> calls_l;
    // Built only after StartManager, because the constructor stores the manager pointer as it is
    // at that moment.
    HookedSound sound_l(4, manager_m, calls_l);
    manager_m->InitializeSound(nullptr);
    manager_m->InitializeSound(&sound_l);
    EXPECT_EQ(manager_m->Find(&sound_l), &sound_l);
    manager_m->DestorySound(nullptr);
    manager_m->DestorySound(&sound_l);
    EXPECT_EQ(manager_m->Find(&sound_l), nullptr);
    // Two entries also show that the calls with null ran no hook.
    EXPECT_EQ(calls_l, (std::vector<std::string>{"Initialize not held", "Destory held"}));
    manager_m->DestroySoundManager();
}

// OpenAL with no backend that can open a device.
struct NoDeviceCase
{
    const char* name_m;
    const char* drivers_m;
    const char* configuration_m;
};

void PrintTo(const NoDeviceCase& case_p, std::ostream* stream_p)
{
    *stream_p << case_p.name_m;
}

class NoAudioDeviceTest : public AudioBackend, public ::testing::WithParamInterface<NoDeviceCase>
{
};

TEST_P(NoAudioDeviceTest, TheManagerStartsEveryOperationReturnsAndTheReportStaysEmpty)
{
    // Has to come before the manager starts, since start-up is when a device is looked for.
    UseNoDevice(GetParam().drivers_m, GetParam().configuration_m);
    SoundManager* manager_l = SoundManager::soundManager_i();
    manager_l->InitilizeSoundManager();
    EXPECT_EQ(alcGetCurrentContext(), nullptr);

    Sound sound_l(1);
    // The tone file is valid; without a context there is nowhere to put its samples, so loading
    // reports failure.
    EXPECT_FALSE(sound_l.LoadSound(WriteMonoTone("tone.wav", 0.1, 0.5f)));
    manager_l->InitializeSound(&sound_l);
    manager_l->AssignSource(&sound_l, true);
    manager_l->Play(&sound_l);
    manager_l->Pause(&sound_l);
    manager_l->Restart(&sound_l);
    manager_l->Stop(&sound_l);
    manager_l->DestorySound(&sound_l);

    // A missing device counts as a normal condition: the page has only its header while the
    // manager lives and is complete but without entries after shutdown.
    std::string page_l = PageWithoutEntries("SoundManager-Report");
    EXPECT_EQ(ReadFile("SoundManager-Report.html"), HeaderOf(page_l));
    manager_l->DestroySoundManager();
    EXPECT_EQ(ReadFile("SoundManager-Report.html"), page_l);
}

// One case names a backend that does not exist, the other a wave backend with no file to write to.
// The case names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Backends, NoAudioDeviceTest,
    ::testing::Values(NoDeviceCase{"UnknownBackend", "orrivane-no-such-backend", ""},
                      NoDeviceCase{"WaveBackendWithoutAFile", "wave", "[wave]\nfile =\n"}),
    [](const ::testing::TestParamInfo<NoDeviceCase>& info_p) { return info_p.param.name_m; });
} // namespace
