// A stream whose queue runs dry between the refill's count of played buffers and its look at
// the source's state: alGetSourcei is wrapped at link time, so that the frame after the count
// lasts until the source has stopped.
#include "FrameLoop.h"
#include "RenderedSound.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"
#include "WaveOutputTest.h"

#include <AL/al.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <thread>

extern "C" void __real_alGetSourcei(ALuint source_p, ALenum parameter_p, ALint* value_p);

namespace
{
std::atomic<bool> holdAfterCount_s{false};
std::atomic<bool> ranDry_s{false};
} // namespace

extern "C" void __wrap_alGetSourcei(ALuint source_p, ALenum parameter_p, ALint* value_p)
{
    __real_alGetSourcei(source_p, parameter_p, value_p);
    if (parameter_p != AL_BUFFERS_PROCESSED || !holdAfterCount_s.exchange(false))
    {
        return;
    }
    auto end_l = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    ALint state_l = AL_PLAYING;
    while (state_l != AL_STOPPED && std::chrono::steady_clock::now() < end_l)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        __real_alGetSourcei(source_p, AL_SOURCE_STATE, &state_l);
    }
    ranDry_s = state_l == AL_STOPPED;
}

namespace
{
constexpr float heard_c = 0.01f;
constexpr float loud_c = 0.3f;
const ToneFile stereoWave_c = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, {1.0f, 1.0f}};

class SoundStreamRaceTest : public WaveOutputTest
{
};

// The buffers still playing at the count have played when the source is found stopped: the
// restart must begin after them, or their samples are heard twice.
TEST_F(SoundStreamRaceTest, AQueueThatRunsDryAfterTheCountPlaysNothingTwice)
{
    ASSERT_GT(WriteTone("race.wav", stereoWave_c, {{1.5, 0.2f}}), 0);
    Sound music_l(1);
    ASSERT_TRUE(music_l.StreamSound("race.wav")) << music_l.GetLoadError();
    manager_m->InitializeSound(&music_l);
    manager_m->AssignSource(&music_l, false);
    manager_m->Play(&music_l);
    RunSoundFrames(manager_m, 0.4);
    holdAfterCount_s = true;
    RunSoundFrames(manager_m, 2.6);
    ASSERT_TRUE(ranDry_s) << "the source never stopped after the count";
    RenderedSound output_l = FinishAndListen();
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    EXPECT_NEAR(output_l.SecondsAbove(heard_c), 1.5, 0.05);
}
} // namespace
