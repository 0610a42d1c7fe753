/*
 * Plays one file of each format and encoding through OpenAL's wave output and measures what was
 * written. The tone has a loud and a quiet part and, in stereo, a different gain on each side, so
 * samples that are out of order, wrongly scaled or in the wrong channel change the measured times.
 * The output is chosen in SetUp, before the test starts the manager, and is read after the manager
 * has been destroyed.
 */
#include "AudioBackend.h"
#include "RenderedSound.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <thread>

namespace
{
struct FormatCase
{
    const char* name_m; // also the file's name
    ToneFile kind_m;
};

// Lets GoogleTest show the file's name for a failed case instead of the raw bytes of the struct.
void PrintTo(const FormatCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name_m;
}

class SoundFormatTest : public AudioBackend, public ::testing::WithParamInterface<FormatCase>
{
protected:
    void SetUp() override
    {
        AudioBackend::SetUp();
        UseWaveOutput();
    }
};

// A loud part then a quiet one, in each channel at its own gain: what is heard shows that the
// samples were decoded in their order, at their scale, each in its channel.
TEST_P(SoundFormatTest, EachFormatPlaysTheSamplesItHolds)
{
    const FormatCase& case_l = GetParam();
    const float loud_l = 0.8f;
    const float quiet_l = 0.2f;
    ASSERT_GT(WriteTone(case_l.name_m, case_l.kind_m, {{0.2, loud_l}, {0.2, quiet_l}}), 0);
    SoundManager* manager_l = SoundManager::soundManager_i();
    manager_l->InitilizeSoundManager();
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    Sound sound_l(1);
    ASSERT_TRUE(sound_l.LoadSound(case_l.name_m)) << sound_l.GetLoadError();
    manager_l->InitializeSound(&sound_l);
    manager_l->AssignSource(&sound_l, false);
    manager_l->Play(&sound_l);
    // The tone lasts 0.4 s; the rest of the wait leaves room for the device to start and to write
    // the end.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // Destroyed before the recording is opened, so that OpenAL has finished writing it.
    manager_l->DestroySoundManager();
    RenderedSound output_l(WaveOutput());
    ASSERT_TRUE(output_l.IsRead());
    for (int channel_l = 0; channel_l < 2; ++channel_l)
    {
        SCOPED_TRACE("channel " + std::to_string(channel_l));
        // A mono source at the listener reaches each side at about 0.7 of its amplitude.
        float gain_l =
            case_l.kind_m.channels_m == 1 ? 0.7f : case_l.kind_m.channelGains_m[channel_l];
        float loudPeak_l = loud_l * gain_l;
        float quietPeak_l = quiet_l * gain_l;
        // For a mono file the peaks are 0.56 and 0.14. Above 0.35 there is just the loud part, 0.2
        // s; above 0.07 both, 0.4 s; above 0.672 nothing, which would catch samples scaled too
        // high.
        EXPECT_NEAR(output_l.SecondsAbove((loudPeak_l + quietPeak_l) / 2, channel_l), 0.2, 0.03);
        EXPECT_NEAR(output_l.SecondsAbove(quietPeak_l / 2, channel_l), 0.4, 0.03);
        EXPECT_EQ(output_l.SecondsAbove(loudPeak_l * 1.2f, channel_l), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SoundFormatTest,
    ::testing::Values(
        FormatCase{"unsigned8.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 22050, {1.0f}}},
        FormatCase{"signed16.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, {1.0f, 0.5f}}},
        FormatCase{"signed24.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000, {1.0f}}},
        FormatCase{"signed32.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2, 44100, {0.5f, 1.0f}}},
        FormatCase{"float.wav", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, {1.0f, 0.5f}}},
        FormatCase{"double.wav", {SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 44100, {1.0f}}},
        FormatCase{"adpcm.wav", {SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 44100, {1.0f}}},
        FormatCase{"mono.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, {1.0f}}},
        FormatCase{"stereo.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, 48000, {0.5f, 1.0f}}},
        FormatCase{"mono.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, {1.0f}}},
        FormatCase{"stereo.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, {1.0f, 0.5f}}},
        FormatCase{"mono.mp3", {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 44100, {1.0f}}},
        FormatCase{"stereo.mp3",
                   {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 44100, {1.0f, 0.5f}}}),
    [](const ::testing::TestParamInfo<FormatCase>& info_p) {
        std::string name_l = info_p.param.name_m;
        // GoogleTest allows no dot in a test's name, so signed16.wav becomes signed16_wav. The
        // name must contain a dot, since the result of find is used as an index unchecked.
        name_l[name_l.find('.')] = '_';
        return name_l;
    });
} // namespace
