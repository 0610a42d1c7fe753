/*
 * Loads generated tones and damaged files into sounds, then checks the OpenAL buffers, the error
 * texts and what is heard. All tests but one call StartManager first, because loading needs an
 * open device. A test that plays a tone runs InitializeSound, AssignSource and Play in that order,
 * and reads the rendered output only once the manager is destroyed. Throughout, a failed load has
 * to leave the earlier buffer in place, while a successful one replaces it and deletes the old
 * one.
 */
#include "Sound.h"
#include "AudioBackend.h"
#include "RenderedSound.h"
#include "SoundFiles.h"
#include "SoundManager.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace
{
ALint BufferInteger(ALuint buffer_p, ALenum parameter_p)
{
    // Stays -1 if the query fails, a value that no expected size, rate, channel count or bit depth
    // equals.
    ALint value_l = -1;
    alGetBufferi(buffer_p, parameter_p, &value_l);
    return value_l;
}

std::string FileBytes(const std::string& file_p)
{
    // Binary mode keeps the bytes as they are, which the cuts and header edits below depend on. A
    // file that cannot be opened gives an empty string.
    std::ifstream file_l(file_p, std::ios_base::binary);
    return std::string(std::istreambuf_iterator<char>(file_l), std::istreambuf_iterator<char>());
}

class SoundTest : public AudioBackend
{
protected:
    void SetUp() override
    {
        AudioBackend::SetUp();
        // The output is chosen here, before a test calls StartManager and the device is opened.
        UseWaveOutput();
    }

    // Kept out of SetUp so that one test can run with no device open. A failed ASSERT in here ends
    // this helper only, not the test that called it.
    void StartManager()
    {
        manager_m = SoundManager::soundManager_i();
        manager_m->InitilizeSoundManager();
        ASSERT_NE(alcGetCurrentContext(), nullptr);
    }

    // Null until StartManager has run, so a test that skips that call must not use it.
    SoundManager* manager_m = nullptr;
};

struct FileKind
{
    const char* name_m;
    ToneFile kind_m;
};

TEST_F(SoundTest, LoadSoundMakesOneSixteenBitBufferWithTheFilesChannelsAndRate)
{
    StartManager();
    const std::vector<FileKind> kinds_l = {
        {"mono 8-bit WAV", {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 11025, {1.0f}}},
        {"mono 16-bit WAV", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, {1.0f}}},
        {"stereo 24-bit WAV", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000, {1.0f, 0.5f}}},
        {"mono 32-bit WAV", {SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 44100, {1.0f}}},
        {"stereo float WAV", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, {1.0f, 0.5f}}},
        {"stereo 24-bit FLAC", {SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, 48000, {0.5f, 1.0f}}},
        {"mono OGG/Vorbis", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, {1.0f}}},
        {"stereo OGG/Vorbis", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, {1.0f, 0.5f}}},
        {"mono MP3", {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 44100, {1.0f}}},
    };
    for (const FileKind& kind_l : kinds_l)
    {
        SCOPED_TRACE(kind_l.name_m);
        // Each kind is written under the same name without an extension, so the name gives the
        // loader no hint of the format. The frame count returned here is the measure for the
        // buffer's size below.
        long long frames_l = WriteTone("sound", kind_l.kind_m, {{0.25, 0.5f}});
        ASSERT_GT(frames_l, 0);
        // Made anew for each kind and gone at the end of the pass, so no buffer carries over and
        // none is left when the manager is destroyed.
        Sound sound_l(1);
        ASSERT_TRUE(sound_l.LoadSound("sound")) << sound_l.GetLoadError();
        EXPECT_EQ(sound_l.GetLoadError(), "");
        ALuint buffer_l = sound_l.GetSoundBuffer();
        ASSERT_EQ(alIsBuffer(buffer_l), AL_TRUE);
        EXPECT_NE(buffer_l, 0u);
        EXPECT_EQ(BufferInteger(buffer_l, AL_BITS), 16);
        EXPECT_EQ(BufferInteger(buffer_l, AL_CHANNELS), kind_l.kind_m.channels_m);
        EXPECT_EQ(BufferInteger(buffer_l, AL_FREQUENCY), kind_l.kind_m.rate_m);
        // Two bytes a sample whatever the file's own depth: 12000 frames of stereo 24-bit sound
        // become 12000 * 2 * 2 = 48000 bytes.
        EXPECT_EQ(BufferInteger(buffer_l, AL_SIZE), frames_l * kind_l.kind_m.channels_m * 2);
    }
    manager_m->DestroySoundManager();
}

// OpenAL places mono sounds only: a stereo sound keeps its own channels wherever it stands.
TEST_F(SoundTest, AStereoSoundKeepsItsChannelsWhateverItsPosition)
{
    StartManager();
    Sound stereo_l(2);
    ASSERT_GT(WriteTone("left.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, {1.0f, 0.0f}},
                        {{0.3, 0.5f}}),
              0);
    ASSERT_TRUE(stereo_l.LoadSound("left.wav"));
    // To the right of the listener, while the sound is in its left channel.
    stereo_l.SetSourcePosition(1.0f, 0.0f, 0.0f);
    manager_m->InitializeSound(&stereo_l);
    manager_m->AssignSource(&stereo_l, false);
    manager_m->Play(&stereo_l);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    manager_m->DestroySoundManager();
    RenderedSound stereoOutput_l(WaveOutput());
    ASSERT_TRUE(stereoOutput_l.IsRead());
    EXPECT_NEAR(stereoOutput_l.SecondsAbove(0.01f, 0), 0.3, 0.05);
    // The file's right channel is silent, so the threshold can be as low as 0.001: the slightest
    // leak from the left channel would show.
    EXPECT_EQ(stereoOutput_l.SecondsAbove(0.001f, 1), 0.0);
}

TEST_F(SoundTest, AMonoSoundToTheRightIsLouderOnTheRight)
{
    StartManager();
    Sound mono_l(1);
    ASSERT_TRUE(mono_l.LoadSound(WriteMonoTone("mono.wav", 0.3, 0.5f)));
    mono_l.SetSourcePosition(1.0f, 0.0f, 0.0f);
    manager_m->InitializeSound(&mono_l);
    manager_m->AssignSource(&mono_l, false);
    manager_m->Play(&mono_l);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    manager_m->DestroySoundManager();
    RenderedSound output_l(WaveOutput());
    ASSERT_TRUE(output_l.IsRead());
    EXPECT_NEAR(output_l.SecondsAbove(0.2f, 1), 0.3, 0.05);
    // The left side need not be silent, only below 0.2, the level that the right side passes for
    // the whole tone.
    EXPECT_EQ(output_l.SecondsAbove(0.2f, 0), 0.0);
}

TEST_F(SoundTest, MovingAPlayingSoundMovesWhereItIsHeard)
{
    StartManager();
    Sound mono_l(1);
    ASSERT_TRUE(mono_l.LoadSound(WriteMonoTone("moving.wav", 0.8, 0.5f)));
    mono_l.SetSourcePosition(1.0f, 0.0f, 0.0f);
    manager_m->InitializeSound(&mono_l);
    manager_m->AssignSource(&mono_l, false);
    manager_m->Play(&mono_l);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    // Set on the sound alone, with no call to the manager, while its source is playing.
    mono_l.SetSourcePosition(-1.0f, 0.0f, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    manager_m->DestroySoundManager();
    RenderedSound output_l(WaveOutput());
    ASSERT_TRUE(output_l.IsRead());
    // Right first, then left: each side hears only its part of the 0.8 s tone.
    EXPECT_NEAR(output_l.SecondsAbove(0.2f, 1), 0.35, 0.08);
    // The move comes 0.35 s into the tone, which leaves 0.8 - 0.35 = 0.45 s for the left. The wide
    // tolerance allows for a sleep that overruns and for the mixer's steps.
    EXPECT_NEAR(output_l.SecondsAbove(0.2f, 0), 0.45, 0.08);
}

struct BadInput
{
    const char* name_m;
    // Runs inside the test's loop, not when the list is built, so each input is written just
    // before it is loaded.
    std::function<std::string()> make_m; // writes the input, gives its name
};

TEST_F(SoundTest, BadInputFailsWithAReasonAndLeavesTheSoundAsItWas)
{
    StartManager();
    WriteTone("good.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, {1.0f}}, {{0.2, 0.5f}});
    WriteTone("good.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, {1.0f}}, {{0.2, 0.5f}});
    WriteTone("good.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 22050, {1.0f, 1.0f}},
              {{0.2, 0.5f}});
    WriteTone("good.mp3", {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 22050, {1.0f}},
              {{0.2, 0.5f}});
    WriteTone("surround.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 22050, {1, 1, 1, 1, 1, 1}},
              {{0.1, 0.5f}});
    std::string wave_l = FileBytes("good.wav");
    // Writes the first length_p bytes of one file to another and gives the new name. A length
    // beyond the end would copy the whole file, so the callers work theirs out from the file's
    // size or stay inside the header.
    auto cut_l = [](const std::string& from_p, std::size_t length_p, const std::string& to_p) {
        WriteBytes(to_p, FileBytes(from_p).substr(0, length_p));
        return to_p;
    };
    const std::vector<BadInput> inputs_l = {
        {"missing file", [] { return std::string("no-such-file.wav"); }},
        {"not audio",
         [] {
             WriteBytes("notes.wav", "These are words, not samples.\n");
             return std::string("notes.wav");
         }},
        {"empty file",
         [] {
             WriteBytes("empty.wav", "");
             return std::string("empty.wav");
         }},
        {"directory",
         [] {
             std::filesystem::create_directory("folder.wav");
             return std::string("folder.wav");
         }},
        {"WAV cut inside its header", [&] { return cut_l("good.wav", 30, "cut.wav"); }},
        {"OGG cut inside its stream",
         [&] { return cut_l("good.ogg", FileBytes("good.ogg").size() * 2 / 3, "cut.ogg"); }},
        {"FLAC cut inside its stream",
         [&] { return cut_l("good.flac", FileBytes("good.flac").size() / 2, "cut.flac"); }},
        {"MP3 cut inside its stream",
         [&] { return cut_l("good.mp3", FileBytes("good.mp3").size() / 2, "cut.mp3"); }},
        {"WAV with no channels",
         [&] {
             // Edits a copy, so that wave_l stays intact for the next case that starts from it.
             std::string bytes_l = wave_l;
             bytes_l[22] = 0; // the channel count of the format chunk
             bytes_l[23] = 0;
             WriteBytes("nochannels.wav", bytes_l);
             return std::string("nochannels.wav");
         }},
        {"WAV with an unknown encoding",
         [&] {
             std::string bytes_l = wave_l;
             // WAV stores its numbers low byte first, so these two bytes read as the tag 0x1234.
             bytes_l[20] = 0x34; // the format tag
             bytes_l[21] = 0x12;
             WriteBytes("encoding.wav", bytes_l);
             return std::string("encoding.wav");
         }},
        {"six channels", [] { return std::string("surround.wav"); }},
    };

    // One sound goes through all the bad inputs, so anything a failed load spoiled would also show
    // in the later cases and in the playing at the end.
    Sound sound_l(1);
    ASSERT_TRUE(sound_l.LoadSound("good.wav"));
    ALuint buffer_l = sound_l.GetSoundBuffer();
    for (const BadInput& input_l : inputs_l)
    {
        SCOPED_TRACE(input_l.name_m);
        std::string name_l = input_l.make_m();
        EXPECT_FALSE(sound_l.LoadSound(name_l));
        // The reason names the file.
        EXPECT_NE(sound_l.GetLoadError().find("'" + name_l + "'"), std::string::npos)
            << sound_l.GetLoadError();
        EXPECT_EQ(sound_l.GetSoundBuffer(), buffer_l);
        EXPECT_EQ(alIsBuffer(buffer_l), AL_TRUE);
        // Reading the error also clears it, so each input is judged by its own calls.
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
    }
    // The sound still plays what it had.
    manager_m->InitializeSound(&sound_l);
    manager_m->AssignSource(&sound_l, false);
    manager_m->Play(&sound_l);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    manager_m->DestroySoundManager();
    RenderedSound output_l(WaveOutput());
    EXPECT_NEAR(output_l.SecondsAbove(0.01f), 0.2, 0.05);
}

TEST_F(SoundTest, LoadingWithNoDeviceOpenFails)
{
    Sound sound_l(1);
    // The tone itself is a valid file, and StartManager was not called: the missing device is what
    // makes this fail.
    EXPECT_FALSE(sound_l.LoadSound(WriteMonoTone("tone.wav", 0.1, 0.5f)));
    EXPECT_NE(sound_l.GetLoadError(), "");
    EXPECT_EQ(sound_l.GetSoundBuffer(), 0u);
}

TEST_F(SoundTest, ALoadReplacesTheBufferAndTheOldOneIsDeleted)
{
    StartManager();
    Sound sound_l(1);
    ASSERT_TRUE(sound_l.LoadSound(WriteMonoTone("first.wav", 0.1, 0.5f)));
    ALuint first_l = sound_l.GetSoundBuffer();
    ASSERT_TRUE(sound_l.LoadSound(WriteMonoTone("second.wav", 0.2, 0.5f)));
    // The names differ only if the new buffer is made while the old one still exists. Were the old
    // one deleted first, OpenAL could hand out the same name again, and this check and the next
    // could fail.
    EXPECT_NE(sound_l.GetSoundBuffer(), first_l);
    EXPECT_EQ(alIsBuffer(first_l), AL_FALSE);
    // 0.2 s at 44.1 kHz is 8820 frames of mono, two bytes each: 17640 bytes.
    EXPECT_EQ(BufferInteger(sound_l.GetSoundBuffer(), AL_SIZE), 8820 * 2);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    manager_m->DestroySoundManager();
}

TEST_F(SoundTest, DestroyingASoundStopsAndDeletesItsSourceAndBuffer)
{
    StartManager();
    // Both names are kept outside the inner block, to be asked about after the sound is gone.
    ALuint source_l = 0;
    ALuint buffer_l = 0;
    {
        // The block ends the sound's life while the manager still runs: alIsSource and alIsBuffer
        // need a current context to answer.
        Sound sound_l(1);
        ASSERT_TRUE(sound_l.LoadSound(WriteMonoTone("tone.wav", 2.0, 0.5f)));
        manager_m->InitializeSound(&sound_l);
        manager_m->AssignSource(&sound_l, true);
        manager_m->Play(&sound_l);
        manager_m->DestorySound(&sound_l);
        source_l = sound_l.GetSoundSource();
        buffer_l = sound_l.GetSoundBuffer();
        // The source is still there after DestorySound; it is the sound's destructor, at the end
        // of this block, that deletes it along with the buffer.
        ASSERT_EQ(alIsSource(source_l), AL_TRUE);
    }
    EXPECT_EQ(alIsSource(source_l), AL_FALSE);
    EXPECT_EQ(alIsBuffer(buffer_l), AL_FALSE);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    manager_m->DestroySoundManager();
    // Heard only until it was destroyed.
    EXPECT_LT(RenderedSound(WaveOutput()).SecondsAbove(0.01f), 0.5);
}
} // namespace
