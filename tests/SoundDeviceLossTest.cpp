/*
 * Takes the sound manager through the loss and the return of its output device, and through a
 * start with no device. The device is OpenAL's wave output writing into a pipe: when the test
 * stops reading, the device is lost, and when it reads again, one can be opened. UpdateSound, run
 * in short frames, is what notices the loss and takes the next device, seen here as the current
 * context going away and coming back. The tests then compare the sound recorded from each
 * connection, the state of the listener and the sources, the entries in the report and the moments
 * at which a device was tried.
 */
#include "AudioBackend.h"
#include "RenderedSound.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"
#include "WavePipe.h"

#include "OpenAttempts.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Samples above this amplitude count as sound; the tones are written at 0.5, far above it.
constexpr float heard_c = 0.01f;
const std::string lost_c = "The audio device was disconnected";

// The search goes on one character after each match, so overlapping ones count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text_p, const std::string& part_p)
{
    int count_l = 0;
    for (std::size_t at_l = text_p.find(part_p); at_l != std::string::npos;
         at_l = text_p.find(part_p, at_l + 1))
    {
        ++count_l;
    }
    return count_l;
}

// The caller gives as many floats as OpenAL writes for the parameter: 3 for position and velocity,
// 6 for orientation. The -1 in each place shows a query that wrote nothing, since no expected
// vector is made of -1 alone.
std::vector<float> ListenerVector(ALenum parameter_p, std::size_t size_p)
{
    std::vector<float> value_l(size_p, -1.0f);
    alGetListenerfv(parameter_p, value_l.data());
    return value_l;
}

// The device plays into a pipe that the test stops and starts reading, and the frames run as
// the loop runs them, the sound manager's call after each.
class SoundDeviceLossTest : public AudioBackend
{
protected:
    void SetUp() override
    {
        AudioBackend::SetUp();
        pipePath_m = (directory_m / "device").string();
        pipe_m = std::make_unique<WavePipe>(pipePath_m);
        UseWaveOutput(pipePath_m);
        // The pipe must be read before the manager starts, because opening the device waits for a
        // reader.
        pipe_m->Connect();
        manager_m = StartSoundManager();
        ASSERT_NE(alcGetCurrentContext(), nullptr);
    }

    void TearDown() override
    {
        // Some tests have already called DestroySoundManager, so a second call has to do no harm.
        // The pipe goes after it, while nothing plays into it any more.
        manager_m->DestroySoundManager();
        pipe_m.reset();
        AudioBackend::TearDown();
    }

    // Frames of about 5 ms; the longest UpdateSound is kept.
    bool RunFramesUntil(const std::function<bool()>& condition_p, double seconds_p)
    {
        // Gives true as soon as the condition holds after a frame, and false when the time is up.
        // The steady clock keeps a change of the system time from altering the wait.
        auto end_l = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds_p);
        while (std::chrono::steady_clock::now() < end_l)
        {
            auto start_l = std::chrono::steady_clock::now();
            manager_m->UpdateSound();
            // UpdateSound alone is timed; the condition and the sleep are left out, so the figure
            // tells how long a frame of the game would be held up.
            std::chrono::duration<double> took_l = std::chrono::steady_clock::now() - start_l;
            longestUpdate_m = std::max(longestUpdate_m, took_l.count());
            if (condition_p())
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    void RunFrames(double seconds_p)
    {
        // A condition that does not come true makes the frames run for the whole time.
        RunFramesUntil([] { return false; }, seconds_p);
    }

    void LoseTheDevice()
    {
        pipe_m->Disconnect();
        // The context going null is the sign that UpdateSound has noticed the loss. A failed
        // assertion here leaves this helper, not the test that called it.
        ASSERT_TRUE(RunFramesUntil([&] { return alcGetCurrentContext() == nullptr; }, 1.0))
            << "the loss was not noticed";
    }

    void GiveADeviceBack()
    {
        pipe_m->Connect();
        // Attempts to open a device lie a second apart, so two seconds leave room for one that has
        // just failed and the next.
        ASSERT_TRUE(RunFramesUntil([&] { return alcGetCurrentContext() != nullptr; }, 2.0))
            << "no device was taken";
    }

    // The name depends on the number alone, so a second tone with the same number replaces the
    // first file.
    std::string Tone(int id_p, double seconds_p)
    {
        std::string file_l = "tone" + std::to_string(id_p) + ".wav";
        WriteTone(file_l, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1.0f}},
                  {{seconds_p, 0.5f}});
        return file_l;
    }

    // The report is read again on each call, so it can be counted while the manager runs.
    int ReportEntries(const std::string& part_p)
    {
        return Count(ReadFile("SoundManager-Report.html"), part_p);
    }

    std::string pipePath_m;
    std::unique_ptr<WavePipe> pipe_m;
    SoundManager* manager_m = nullptr;
    // The longest frame since SetUp, in seconds, over all the frames run so far.
    double longestUpdate_m = 0.0;
};

TEST_F(SoundDeviceLossTest, ALostDeviceIsReportedOnceAndTheNextOnePlaysTheLoopingSoundAgain)
{
    Sound tone_l(1);
    // The tone lasts 0.25 s and is listened to for longer than that, so it is heard throughout
    // only if it loops.
    ASSERT_TRUE(tone_l.LoadSound(Tone(1, 0.25)));
    manager_m->InitializeSound(&tone_l);
    manager_m->AssignSource(&tone_l, true);
    manager_m->Play(&tone_l);
    RunFrames(0.6);
    // Once the pipe is not read, the device's opening waits: the frames do not. Frames that
    // waited would wait for good; the pipe is read again then, so that the test ends.
    std::future<void> frames_l = std::async(std::launch::async, [&] {
        // These frames run on a thread of their own, so that the test can step in if one of them
        // blocks.
        LoseTheDevice();
        RunFrames(1.2);
    });
    // The frames need at most about 1.0 + 1.2 s, so five seconds mean that one is stuck. Reading
    // the pipe again lets it go on; otherwise the wait for the thread would not end.
    if (frames_l.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
    {
        pipe_m->Connect();
        frames_l.wait();
        FAIL() << "a frame waited for the device to open";
    }
    // The frames ran on for 1.2 s without a device, and the loss must still have one entry, not
    // one for each frame or attempt.
    EXPECT_EQ(ReportEntries(lost_c), 1);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    // The other thread wrote this value; it can be read here because the future is ready, which
    // means that thread's work is done.
    EXPECT_LT(longestUpdate_m, 0.1) << "a frame waited for the device";
    GiveADeviceBack();
    RunFrames(0.8);
    manager_m->DestroySoundManager();
    // Reading stops after the manager is gone, so that the second recording holds what was played
    // to the end.
    pipe_m->Disconnect();

    EXPECT_EQ(ReportEntries(lost_c), 1);
    ASSERT_EQ(pipe_m->Connections(), 2);
    RenderedSound before_l = pipe_m->Connection(0);
    RenderedSound after_l = pipe_m->Connection(1);
    SCOPED_TRACE("before: " + before_l.Describe(heard_c, 0.3f));
    SCOPED_TRACE("after: " + after_l.Describe(heard_c, 0.3f));
    // The tone played for the 0.6 s of frames and a little more until the loss was made: 0.5 to
    // 0.8 s pass. After the return it is 0.8 s and the same margin.
    EXPECT_NEAR(before_l.SecondsAbove(heard_c), 0.65, 0.15);
    EXPECT_NEAR(after_l.SecondsAbove(heard_c), 0.85, 0.15);
    EXPECT_LT(after_l.SilenceAtTheStart(heard_c), 0.1);
    // The tone's end and start must join without a gap, also on the new device.
    EXPECT_EQ(after_l.LongestSilenceBetweenHeardParts(heard_c), 0.0);
}

// What the game did before the loss, and what the source of the device that comes back does.
struct Before
{
    const char* name_m;
    bool loop_m;
    // Run once the sound has its source, just as the game would call the manager.
    std::function<void(SoundManager*, Sound*)> act_m;
    bool playsAfter_m;
};

// The settings are made from the sound's number, so one that ends up on the wrong sound shows.
// Sound 3 lasts 0.3 s and has x at 3, a gain of 0.3 and a pitch of 1.25.
TEST_F(SoundDeviceLossTest, EverySoundComesBackWithItsSettingsAndOnlyLoopsThatPlayedPlayAgain)
{
    const std::vector<Before> cases_l = {
        {"a loop that plays", true, [](SoundManager* m_p, Sound* s_p) { m_p->Play(s_p); }, true},
        {"a loop restarted", true, [](SoundManager* m_p, Sound* s_p) { m_p->Restart(s_p); }, true},
        {"a loop stopped", true,
         [](SoundManager* m_p, Sound* s_p) {
             m_p->Play(s_p);
             m_p->Stop(s_p);
         },
         false},
        {"a loop paused", true,
         [](SoundManager* m_p, Sound* s_p) {
             m_p->Play(s_p);
             m_p->Pause(s_p);
         },
         false},
        {"a loop never played", true, [](SoundManager*, Sound*) {}, false},
        {"a sound played once", false, [](SoundManager* m_p, Sound* s_p) { m_p->Play(s_p); },
         false},
    };
    // The sounds are held by pointer because the manager is given their addresses, which must stay
    // the same while the vector grows.
    std::vector<std::unique_ptr<Sound>> sounds_l;
    for (std::size_t index_l = 0; index_l < cases_l.size(); ++index_l)
    {
        const int id_l = static_cast<int>(index_l) + 1;
        sounds_l.push_back(std::make_unique<Sound>(id_l));
        Sound* sound_l = sounds_l.back().get();
        ASSERT_TRUE(sound_l->LoadSound(Tone(id_l, 0.1 * id_l)));
        sound_l->SetSourcePosition(static_cast<float>(id_l), -1.0f, 0.5f);
        sound_l->SetSourceVelociety(0.0f, static_cast<float>(id_l), 2.0f);
        sound_l->SetGain(0.1f * static_cast<float>(id_l));
        sound_l->SetPitch(0.5f + 0.25f * static_cast<float>(id_l));
        manager_m->InitializeSound(sound_l);
        manager_m->AssignSource(sound_l, cases_l[index_l].loop_m);
        cases_l[index_l].act_m(manager_m, sound_l);
    }
    manager_m->SetMasterGain(0.8f);
    // The sound played once is number 6: 0.6 s at pitch 2 take 0.3 s, so it is still playing after
    // this 0.1 s. That it is silent afterwards comes from the loss, not from its own end.
    RunFrames(0.1);
    LoseTheDevice();
    GiveADeviceBack();

    // Position, velocity and orientation are also what a new OpenAL context starts with; the
    // master gain of 0.8 below is not, so it must have been set again.
    EXPECT_EQ(ListenerVector(AL_POSITION, 3), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(ListenerVector(AL_VELOCITY, 3), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(ListenerVector(AL_ORIENTATION, 6), (std::vector<float>{0, 0, -1, 0, 1, 0}));
    ALfloat master_l = -1.0f;
    alGetListenerf(AL_GAIN, &master_l);
    EXPECT_FLOAT_EQ(master_l, 0.8f);
    for (std::size_t index_l = 0; index_l < cases_l.size(); ++index_l)
    {
        SCOPED_TRACE(cases_l[index_l].name_m);
        const float id_l = static_cast<float>(index_l + 1);
        Sound* sound_l = sounds_l[index_l].get();
        // Source and buffer are asked for again, because the names from the lost device mean
        // nothing in the new context.
        ALuint source_l = sound_l->GetSoundSource();
        ALuint buffer_l = sound_l->GetSoundBuffer();
        ASSERT_EQ(alIsSource(source_l), AL_TRUE);
        ASSERT_EQ(alIsBuffer(buffer_l), AL_TRUE);
        ALint value_l = -1;
        alGetBufferi(buffer_l, AL_SIZE, &value_l);
        // A tenth of a second is 4410 frames of two bytes, so sound 3 must have 13230 frames, or
        // 26460 bytes.
        EXPECT_EQ(value_l, static_cast<ALint>(std::lround(4410 * id_l)) * 2);
        alGetSourcei(source_l, AL_BUFFER, &value_l);
        EXPECT_EQ(value_l, static_cast<ALint>(buffer_l));
        alGetSourcei(source_l, AL_LOOPING, &value_l);
        EXPECT_EQ(value_l, cases_l[index_l].loop_m ? AL_TRUE : AL_FALSE);
        alGetSourcei(source_l, AL_SOURCE_STATE, &value_l);
        // Stopped, paused and not yet started all count as not playing; the paused loop need not
        // come back as paused.
        EXPECT_EQ(value_l == AL_PLAYING, cases_l[index_l].playsAfter_m);
        ALfloat float_l = -1.0f;
        alGetSourcef(source_l, AL_GAIN, &float_l);
        EXPECT_FLOAT_EQ(float_l, 0.1f * id_l);
        alGetSourcef(source_l, AL_PITCH, &float_l);
        EXPECT_FLOAT_EQ(float_l, 0.5f + 0.25f * id_l);
        std::vector<float> vector_l(3, -1.0f);
        alGetSourcefv(source_l, AL_POSITION, vector_l.data());
        EXPECT_EQ(vector_l, (std::vector<float>{id_l, -1.0f, 0.5f}));
        alGetSourcefv(source_l, AL_VELOCITY, vector_l.data());
        EXPECT_EQ(vector_l, (std::vector<float>{0.0f, id_l, 2.0f}));
    }
    // None of the queries above, nor what the manager did on the new device, may leave an error
    // behind.
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    for (auto& sound_l : sounds_l)
    {
        // The sounds end with this test, before TearDown stops the manager, so they are taken from
        // it while they still exist.
        manager_m->DestorySound(sound_l.get());
    }
}

// What the game asks while no device is there waits for the next one.
TEST_F(SoundDeviceLossTest, SoundsLoadedAndPlayedDuringTheLossPlayOnTheNextDevice)
{
    LoseTheDevice();
    Sound tone_l(1);
    // Loading has to succeed with no current context, when no OpenAL buffer can be made yet.
    ASSERT_TRUE(tone_l.LoadSound(Tone(1, 0.2))) << tone_l.GetLoadError();
    tone_l.SetGain(0.5f);
    manager_m->InitializeSound(&tone_l);
    manager_m->AssignSource(&tone_l, true);
    manager_m->Play(&tone_l);
    RunFrames(0.3);
    GiveADeviceBack();
    // Looked at as soon as the context is there: the play asked for during the loss must already
    // have reached the new source.
    ALint state_l = -1;
    alGetSourcei(tone_l.GetSoundSource(), AL_SOURCE_STATE, &state_l);
    EXPECT_EQ(state_l, AL_PLAYING);
    ALfloat gain_l = -1.0f;
    alGetSourcef(tone_l.GetSoundSource(), AL_GAIN, &gain_l);
    EXPECT_FLOAT_EQ(gain_l, 0.5f);
    RunFrames(0.5);
    manager_m->DestroySoundManager();
    pipe_m->Disconnect();
    // Connection 0 holds the time before the loss, when nothing was played; 1 is the device that
    // came back.
    RenderedSound after_l = pipe_m->Connection(1);
    SCOPED_TRACE(after_l.Describe(heard_c, 0.3f));
    // More than 0.4 s from a tone of 0.2 s shows that it also loops there.
    EXPECT_GT(after_l.SecondsAbove(heard_c), 0.4);
    // The manager has been shut down by now, so this call has to work after DestroySoundManager
    // too.
    manager_m->DestorySound(&tone_l);
}

TEST_F(SoundDeviceLossTest, ASharedSoundAndAStreamComeBackWithTheDevice)
{
    Sound original_l(1);
    Sound voice_l(2);
    Sound music_l(3);
    ASSERT_TRUE(original_l.LoadSound(Tone(1, 0.3)));
    // The voice takes its samples from the original. The original is not played itself, yet its
    // buffer must come back for the voice.
    ASSERT_TRUE(voice_l.ShareSoundOf(&original_l));
    ASSERT_GT(WriteTone("music.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, {1.0f, 1.0f}},
                        {{3.0, 0.5f}}),
              0);
    ASSERT_TRUE(music_l.StreamSound("music.ogg")) << music_l.GetLoadError();
    for (Sound* sound_l : {&original_l, &voice_l, &music_l})
    {
        manager_m->InitializeSound(sound_l);
        manager_m->AssignSource(sound_l, true);
    }
    manager_m->Play(&music_l);
    manager_m->Play(&voice_l);
    RunFrames(0.3);
    LoseTheDevice();
    GiveADeviceBack();
    // The samples went to the new device once, for both sounds.
    EXPECT_NE(original_l.GetSoundBuffer(), 0u);
    EXPECT_EQ(voice_l.GetSoundBuffer(), original_l.GetSoundBuffer());
    // Equal names in the two Sound objects are not enough: the voice's source must have that
    // buffer attached.
    ALint buffer_l = -1;
    alGetSourcei(voice_l.GetSoundSource(), AL_BUFFER, &buffer_l);
    EXPECT_EQ(buffer_l, static_cast<ALint>(original_l.GetSoundBuffer()));
    // A streaming source stops when its queue runs dry, so still playing after 0.6 s shows that
    // the stream is being fed again on the new device.
    RunFrames(0.6);
    for (Sound* sound_l : {&voice_l, &music_l})
    {
        ALint state_l = -1;
        alGetSourcei(sound_l->GetSoundSource(), AL_SOURCE_STATE, &state_l);
        EXPECT_EQ(state_l, AL_PLAYING) << "sound " << sound_l->GetID();
    }
    for (Sound* sound_l : {&original_l, &voice_l, &music_l})
    {
        manager_m->DestorySound(sound_l);
    }
}

TEST_F(SoundDeviceLossTest, ANewDeviceIsTriedAtMostOnceASecondUntilOneOpens)
{
    // The device writes on into the pipe under its new name; at the old one no device opens.
    std::filesystem::rename(pipePath_m, pipePath_m + ".open");
    // A directory under the pipe's name makes each attempt fail at once; a pipe without a reader
    // would make it wait.
    std::filesystem::create_directory(pipePath_m);
    // The opening at start-up is recorded too, so it is cut off from the moments before they are
    // compared.
    const std::size_t atStartUp_l = OpenAttempts::Moments().size();
    LoseTheDevice();
    RunFrames(3.3);
    std::vector<std::chrono::steady_clock::time_point> moments_l = OpenAttempts::Moments();
    moments_l.erase(moments_l.begin(), moments_l.begin() + static_cast<long>(atStartUp_l));
    // In 3.3 s attempts one second apart make four if the first follows the loss at once, and
    // three if it comes a second later.
    EXPECT_GE(moments_l.size(), 3u);
    EXPECT_LE(moments_l.size(), 4u);
    for (std::size_t attempt_l = 1; attempt_l < moments_l.size(); ++attempt_l)
    {
        std::chrono::duration<double> gap_l = moments_l[attempt_l] - moments_l[attempt_l - 1];
        // Measured where the attempt's thread calls OpenAL: a thread starts a little late.
        EXPECT_GE(gap_l.count(), 0.98) << "attempt " << attempt_l;
    }
    // The directory has to go first, since the pipe cannot be renamed onto it.
    std::filesystem::remove(pipePath_m);
    std::filesystem::rename(pipePath_m + ".open", pipePath_m);
    GiveADeviceBack();
    // The failed attempts add no further entry for the same loss.
    EXPECT_EQ(ReportEntries(lost_c), 1);
}

// OpenAL with no backend that can open a device: a machine without a sound card, where every
// attempt would write its failure on the terminal.
struct NoDevice
{
    // Becomes part of the test's name, where GoogleTest allows just letters, digits and
    // underscores.
    const char* name_m;
    const char* drivers_m;
    const char* configuration_m;
};

// GoogleTest finds this function by its name and prints the case with it, instead of the bytes of
// the struct.
void PrintTo(const NoDevice& case_p, std::ostream* stream_p)
{
    *stream_p << case_p.name_m;
}

class NoDeviceAtStartUpTest : public AudioBackend, public ::testing::WithParamInterface<NoDevice>
{
};

TEST_P(NoDeviceAtStartUpTest, NoOtherDeviceIsEverTriedAndTheReportStaysEmpty)
{
    UseNoDevice(GetParam().drivers_m, GetParam().configuration_m);
    SoundManager* manager_l = SoundManager::soundManager_i();
    manager_l->InitilizeSoundManager();
    ASSERT_EQ(alcGetCurrentContext(), nullptr);
    const std::size_t atStartUp_l = OpenAttempts::Moments().size();
    // Starting up tries a device once; the count taken here is the base for the check after the
    // frames.
    EXPECT_EQ(atStartUp_l, 1u);
    // A second and a half is longer than the second between attempts after a loss, so a manager
    // that tried again here would be caught.
    auto end_l = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < end_l)
    {
        manager_l->UpdateSound();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(OpenAttempts::Moments().size(), atStartUp_l);
    std::string page_l = PageWithoutEntries("SoundManager-Report");
    // The report must hold its header and nothing more. It is read before the manager is
    // destroyed.
    EXPECT_EQ(ReadFile("SoundManager-Report.html"), HeaderOf(page_l));
    manager_l->DestroySoundManager();
}

// Two ways to have no device: a driver name that OpenAL does not know, and the wave driver with no
// file to write to.
INSTANTIATE_TEST_SUITE_P(
    Backends, NoDeviceAtStartUpTest,
    ::testing::Values(NoDevice{"UnknownBackend", "orrivane-no-such-backend", ""},
                      NoDevice{"WaveBackendWithoutAFile", "wave", "[wave]\nfile =\n"}),
    [](const ::testing::TestParamInfo<NoDevice>& info_p) { return info_p.param.name_m; });
} // namespace
