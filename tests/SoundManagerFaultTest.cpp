/*
 * Checks the exact OpenAL calls the sound manager makes when a call fails during start-up or
 * source generation, when it shuts down, and when it is handed a sound it does not hold. A
 * recorder stands between the manager and OpenAL: a test arms a fault or clears the recording,
 * runs one manager operation, then compares the recorded names and the counts of live devices and
 * contexts. The fixture picks a silent device before the manager starts, because start-up is what
 * opens the device. The manager comes from a static accessor and outlives a single test, so each
 * test ends by shutting it down.
 */
#include "AudioBackend.h"
#include "OpenALRecorder.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// Position, velocity and orientation are set in one run with a single error check behind them.
// That is why the list stays at three calls even when the second one is made to fail.
const Calls listener_c = {"alListenerfv", "alListenerfv", "alListenerfv"};
// Serves both as the whole of a normal shutdown and as the tail of a start-up that fails once the
// context is current. The context has to go before the device, since a device that still has a
// context cannot be closed.
const Calls release_c = {"alGetError",        "alcGetCurrentContext", "alcGetContextsDevice",
                         "alcSuspendContext", "alcDestroyContext",    "alcCloseDevice"};

Calls Join(std::vector<Calls> parts_p)
{
    Calls joined_l;
    for (const Calls& part_l : parts_p)
    {
        joined_l.insert(joined_l.end(), part_l.begin(), part_l.end());
    }
    return joined_l;
}

// The OpenAL calls of every test run on a working device that plays nothing.
class SoundManagerFaultTest : public AudioBackend
{
protected:
    void SetUp() override
    {
        AudioBackend::SetUp();
        UseSilentDevice();
    }

    SoundManager* StartManager()
    {
        // The recording is cleared between fetching the manager and starting it, so that it holds
        // the calls of start-up alone. A fault armed earlier has to survive this clearing, as the
        // start-up tests arm theirs before they come here.
        manager_m = SoundManager::soundManager_i();
        OpenALRecorder::ClearCalls();
        manager_m->InitilizeSoundManager();
        return manager_m;
    }

    // Null until StartManager has run, so a test must call that before it uses the manager.
    SoundManager* manager_m = nullptr;
};

struct StartUpFault
{
    // Also becomes the suffix of the test name, so it must be unique among the cases and made of
    // letters and digits only.
    const char* name_m;
    const char* function_m;
    // Counts the calls to function_m from 1. With alcGetError and 3, the checks after opening the
    // device and creating the context pass and the one after making the context current fails, so
    // start-up has to call alcMakeContextCurrent a second time before it destroys the context.
    int callNumber_m;
    Calls calls_m; // every OpenAL call start-up makes
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const StartUpFault& fault_p, std::ostream* stream_p)
{
    *stream_p << fault_p.name_m;
}

class StartUpFaultTest : public SoundManagerFaultTest,
                         public ::testing::WithParamInterface<StartUpFault>
{
};

TEST_P(StartUpFaultTest, StartUpReleasesWhatItHadReportsNothingAndEveryOperationReturns)
{
    // Must come before StartManager, which runs the calls that the fault is meant to hit.
    OpenALRecorder::FailCall(GetParam().function_m, GetParam().callNumber_m);
    StartManager();
    // Comparing the whole list also shows that nothing further is tried after the failed check,
    // for example no context on a device that did not open.
    EXPECT_EQ(OpenALRecorder::Calls(), GetParam().calls_m);
    EXPECT_EQ(OpenALRecorder::LiveDevices(), 0);
    EXPECT_EQ(OpenALRecorder::LiveContexts(), 0);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    // The page is finished only at shutdown. Until then the file equals the header part of page_l,
    // and after DestroySoundManager it must equal all of it, with no entry about the failure.
    std::string page_l = PageWithoutEntries("SoundManager-Report");
    EXPECT_EQ(ReadFile("SoundManager-Report.html"), HeaderOf(page_l));

    Sound sound_l(1);
    // The file itself is sound; loading fails because start-up left no current context.
    EXPECT_FALSE(sound_l.LoadSound(WriteMonoTone("tone.wav", 0.1, 0.5f)));
    // From here on the manager has neither device nor context, and the sound has no buffer. The
    // calls pass simply by returning.
    manager_m->InitializeSound(&sound_l);
    manager_m->AssignSource(&sound_l, false);
    manager_m->Play(&sound_l);
    manager_m->Pause(&sound_l);
    manager_m->Restart(&sound_l);
    manager_m->Stop(&sound_l);
    manager_m->DestorySound(&sound_l);
    manager_m->DestroySoundManager();
    EXPECT_EQ(OpenALRecorder::LiveDevices(), 0);
    EXPECT_EQ(ReadFile("SoundManager-Report.html"), page_l);
}

// Start-up ends with the releases of the first failed check.
INSTANTIATE_TEST_SUITE_P(
    Checks, StartUpFaultTest,
    ::testing::Values(
        StartUpFault{"DeviceDoesNotOpen",
                     "alcOpenDevice",
                     1,
                     {"alGetError", "alcOpenDevice", "alcGetError", "alcCloseDevice"}},
        StartUpFault{"ErrorAfterOpeningTheDevice",
                     "alcGetError",
                     1,
                     {"alGetError", "alcOpenDevice", "alcGetError", "alcCloseDevice"}},
        StartUpFault{
            "ContextIsNotCreated",
            "alcCreateContext",
            1,
            {"alGetError", "alcOpenDevice", "alcGetError", "alcCreateContext", "alcCloseDevice"}},
        StartUpFault{"ErrorAfterCreatingTheContext",
                     "alcGetError",
                     2,
                     {"alGetError", "alcOpenDevice", "alcGetError", "alcCreateContext",
                      "alcGetError", "alcDestroyContext", "alcCloseDevice"}},
        StartUpFault{"ContextCannotBeMadeCurrent",
                     "alcMakeContextCurrent",
                     1,
                     {"alGetError", "alcOpenDevice", "alcGetError", "alcCreateContext",
                      "alcGetError", "alcMakeContextCurrent", "alcDestroyContext",
                      "alcCloseDevice"}},
        StartUpFault{"ErrorAfterMakingTheContextCurrent",
                     "alcGetError",
                     3,
                     {"alGetError", "alcOpenDevice", "alcGetError", "alcCreateContext",
                      "alcGetError", "alcMakeContextCurrent", "alcGetError",
                      "alcMakeContextCurrent", "alcDestroyContext", "alcCloseDevice"}},
        StartUpFault{"ListenerCannotBeSet", "alListenerfv", 2,
                     Join({{"alGetError", "alcOpenDevice", "alcGetError", "alcCreateContext",
                            "alcGetError", "alcMakeContextCurrent", "alcGetError", "alGetError"},
                           listener_c,
                           {"alGetError"},
                           release_c})},
        StartUpFault{"ErrorAfterSettingTheListener", "alGetError", 3,
                     Join({{"alGetError", "alcOpenDevice", "alcGetError", "alcCreateContext",
                            "alcGetError", "alcMakeContextCurrent", "alcGetError", "alGetError"},
                           listener_c,
                           {"alGetError"},
                           release_c})}),
    [](const ::testing::TestParamInfo<StartUpFault>& info_p) { return info_p.param.name_m; });

// OpenAL allows destroying the context while it is current: it is freed, no error is raised,
// no context is current afterwards and the device closes.
TEST_F(SoundManagerFaultTest, ShutdownDestroysTheCurrentContextAndClosesTheDevice)
{
    StartManager();
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    // One live device and one live context now give the zeros after shutdown their meaning.
    ASSERT_EQ(OpenALRecorder::LiveDevices(), 1);
    ASSERT_EQ(OpenALRecorder::LiveContexts(), 1);
    OpenALRecorder::ClearCalls();
    manager_m->DestroySoundManager();
    EXPECT_EQ(OpenALRecorder::Calls(), release_c);
    // An assertion rather than an expectation, because the next lines read element 0.
    ASSERT_EQ(OpenALRecorder::Destructions().size(), 1u);
    EXPECT_TRUE(OpenALRecorder::Destructions()[0].wasCurrent_m);
    EXPECT_EQ(OpenALRecorder::Destructions()[0].errorAfter_m, ALC_NO_ERROR);
    // alcCloseDevice returns ALC_FALSE while the device still has contexts or buffers, so ALC_TRUE
    // shows that nothing was left on it.
    EXPECT_EQ(OpenALRecorder::CloseResults(), (std::vector<ALCboolean>{ALC_TRUE}));
    EXPECT_EQ(OpenALRecorder::LiveContexts(), 0);
    EXPECT_EQ(OpenALRecorder::LiveDevices(), 0);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
}

TEST_F(SoundManagerFaultTest, OperationsCallOpenALOnlyForARegisteredIdentifier)
{
    StartManager();
    Sound registered_l(5);
    Sound twin_l(5);
    Sound stranger_l(6);
    ASSERT_TRUE(registered_l.LoadSound(WriteMonoTone("tone.wav", 1.0, 0.5f)));
    manager_m->InitializeSound(&registered_l);
    manager_m->AssignSource(&registered_l, false);
    // The twin and the stranger get sources of their own though neither is registered. An
    // operation that used the source of the object passed in, and not of the registered one, would
    // then show up with another number in the recording.
    manager_m->AssignSource(&twin_l, false);
    manager_m->AssignSource(&stranger_l, false);
    const std::string source_l = std::to_string(registered_l.GetSoundSource());

    struct Case
    {
        const char* name_m;
        std::function<void(SoundManager*, Sound*)> operation_m;
        // The calls expected when the sound passed in shares its identifier with a registered one,
        // each with the number of the registered sound's source.
        Calls registeredCalls_m;
    };
    const std::vector<Case> cases_l = {
        {"Play",
         [](SoundManager* manager_p, Sound* sound_p) { manager_p->Play(sound_p); },
         {"alSourcePlay " + source_l}},
        {"Pause",
         [](SoundManager* manager_p, Sound* sound_p) { manager_p->Pause(sound_p); },
         {"alSourcePause " + source_l}},
        {"Restart",
         [](SoundManager* manager_p, Sound* sound_p) { manager_p->Restart(sound_p); },
         {"alSourceStop " + source_l, "alSourcePlay " + source_l}},
        {"Stop",
         [](SoundManager* manager_p, Sound* sound_p) { manager_p->Stop(sound_p); },
         {"alSourceStop " + source_l}},
    };
    for (const Case& case_l : cases_l)
    {
        SCOPED_TRACE(case_l.name_m);
        OpenALRecorder::ClearCalls();
        case_l.operation_m(manager_m, nullptr);
        case_l.operation_m(manager_m, &stranger_l);
        EXPECT_EQ(OpenALRecorder::Calls(), Calls{});
        // Another object with the registered identifier reaches the registered sound's source.
        case_l.operation_m(manager_m, &twin_l);
        // The recording was not cleared after the null and the stranger, so this list also proves
        // again that they added nothing.
        EXPECT_EQ(OpenALRecorder::Calls(), case_l.registeredCalls_m);
    }
    // A null sound is ignored as everywhere else, not taken for a source to configure.
    OpenALRecorder::ClearCalls();
    manager_m->AssignSource(nullptr, true);
    EXPECT_EQ(OpenALRecorder::Calls(), Calls{});
    manager_m->DestorySound(&registered_l);
    // Drops whatever removing the sound called, leaving only what Play does for an identifier that
    // is no longer registered.
    OpenALRecorder::ClearCalls();
    manager_m->Play(&registered_l);
    EXPECT_EQ(OpenALRecorder::Calls(), Calls{});
    manager_m->DestroySoundManager();
}

TEST_F(SoundManagerFaultTest, AFailedSourceGenerationLeavesTheSoundAsItWas)
{
    StartManager();
    Sound sound_l(1);
    ASSERT_TRUE(sound_l.LoadSound(WriteMonoTone("tone.wav", 0.1, 0.5f)));
    manager_m->AssignSource(&sound_l, false);
    ALuint first_l = sound_l.GetSoundSource();
    ASSERT_EQ(alIsSource(first_l), AL_TRUE);

    // The source made above does not count: 1 means the next alGenSources.
    OpenALRecorder::FailCall("alGenSources", 1);
    OpenALRecorder::ClearCalls();
    manager_m->AssignSource(&sound_l, true);
    EXPECT_EQ(sound_l.GetSoundSource(), first_l);
    // Nothing is set on a source that was not made; only the report's questions follow.
    Calls calls_l = OpenALRecorder::Calls();
    // Guards the iterator arithmetic below, which needs at least three elements.
    ASSERT_GE(calls_l.size(), 3u);
    // The first alGetError throws away an older error, so the second one can only speak of
    // alGenSources.
    EXPECT_EQ(Calls(calls_l.begin(), calls_l.begin() + 3),
              (Calls{"alGetError", "alGenSources", "alGetError"}));
    for (const std::string& call_l : calls_l)
    {
        // Searching backwards from position 0 matches only at the start of the text: "alSourcei"
        // gives 0 and fails, while "alGenSources" gives npos and passes.
        EXPECT_NE(call_l.rfind("alSource", 0), 0u) << call_l;
    }
    // Starts at -1 so that a query that fails cannot pass for AL_FALSE. The failed call asked for
    // looping, so a 1 here would mean that the old source had been changed.
    ALint looping_l = -1;
    alGetSourcei(first_l, AL_LOOPING, &looping_l);
    EXPECT_EQ(looping_l, AL_FALSE);

    // The failure is not left behind for the next assignment.
    manager_m->AssignSource(&sound_l, true);
    EXPECT_NE(sound_l.GetSoundSource(), first_l);
    EXPECT_EQ(alIsSource(sound_l.GetSoundSource()), AL_TRUE);
    manager_m->DestroySoundManager();
}
} // namespace
