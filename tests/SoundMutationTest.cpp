#include "AudioBackend.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace
{
std::string FileBytes(const std::string& file_p)
{
    std::ifstream file_l(file_p, std::ios_base::binary);
    return std::string(std::istreambuf_iterator<char>(file_l), std::istreambuf_iterator<char>());
}

enum class Change
{
    Flips,
    Extreme,
    Cut,
    Insertion
};

// One random change: flipped bits, a field set to an extreme value, a cut, or inserted bytes.
std::string Mutate(std::string bytes_p, std::mt19937& random_p, Change& change_p)
{
    auto below_l = [&random_p](std::size_t limit_p) {
        return std::uniform_int_distribution<std::size_t>(0, limit_p - 1)(random_p);
    };
    change_p = static_cast<Change>(below_l(4));
    switch (change_p)
    {
    case Change::Flips:
        for (std::size_t flips_l = 1 + below_l(8); flips_l > 0; --flips_l)
        {
            bytes_p[below_l(bytes_p.size())] ^= static_cast<char>(1 << below_l(8));
        }
        break;
    case Change::Extreme:
    {
        static const unsigned int extremes_l[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
        unsigned int value_l = extremes_l[below_l(5)];
        std::size_t at_l = below_l(bytes_p.size() - 4);
        for (int byte_l = 0; byte_l < 4; ++byte_l)
        {
            bytes_p[at_l + byte_l] = static_cast<char>((value_l >> (8 * byte_l)) & 0xFF);
        }
        break;
    }
    case Change::Cut:
        bytes_p.resize(below_l(bytes_p.size()));
        break;
    case Change::Insertion:
    {
        std::string noise_l(1 + below_l(64), '\0');
        for (char& byte_l : noise_l)
        {
            byte_l = static_cast<char>(below_l(256));
        }
        bytes_p.insert(below_l(bytes_p.size()), noise_l);
        break;
    }
    }
    return bytes_p;
}

class SoundMutationTest : public AudioBackend
{
protected:
    void SetUp() override
    {
        AudioBackend::SetUp();
        UseSilentDevice();
    }
};

// Damaged copies of small sound files are refused or loaded, never a crash. The sanitizer
// build runs this too, where any bad read or write ends the test. A cut copy is always
// truncated, and an Ogg file's pages carry checksums, so every change to one is found. What a
// load takes a stream takes too, and a changed Ogg copy is refused by StreamSound at once, as
// by LoadSound, before anything of it plays.
TEST_F(SoundMutationTest, DamagedCopiesOfSmallFilesNeverCrashTheLoader)
{
    SoundManager* manager_l = SoundManager::soundManager_i();
    manager_l->InitilizeSoundManager();
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    const struct
    {
        const char* file_m;
        ToneFile kind_m;
        bool everyChangeFound_m;
    } originals_l[] = {
        {"mono.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, {1.0f}}, false},
        {"stereo.wav", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 8000, {1.0f, 0.5f}}, false},
        {"mono.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 8000, {1.0f}}, true},
    };
    const int copies_l = 1000;
    std::mt19937 random_l(20240518);
    Sound sound_l(1);
    Sound stream_l(2);
    for (const auto& original_l : originals_l)
    {
        SCOPED_TRACE(original_l.file_m);
        ASSERT_GT(WriteTone(original_l.file_m, original_l.kind_m, {{0.05, 0.5f}}), 0);
        std::string bytes_l = FileBytes(original_l.file_m);
        std::string extension_l = std::string(original_l.file_m).substr(4);
        int loaded_l = 0;
        int unchanged_l = 0;
        for (int copy_l = 0; copy_l < copies_l; ++copy_l)
        {
            std::string name_l = "copy" + extension_l;
            Change change_l = Change::Flips;
            std::string copied_l = Mutate(bytes_l, random_l, change_l);
            // Setting a field to the value it had changes nothing.
            unchanged_l += copied_l == bytes_l ? 1 : 0;
            WriteBytes(name_l, copied_l);
            unsigned int before_l = sound_l.GetSoundBuffer();
            const bool streamed_l = stream_l.StreamSound(name_l);
            ASSERT_TRUE(streamed_l || stream_l.GetLoadError() != "");
            ASSERT_TRUE(!original_l.everyChangeFound_m || streamed_l == (copied_l == bytes_l))
                << "a changed Ogg copy was streamed: " << stream_l.GetLoadError();
            if (sound_l.LoadSound(name_l))
            {
                ++loaded_l;
                ASSERT_EQ(alIsBuffer(sound_l.GetSoundBuffer()), AL_TRUE);
                ASSERT_TRUE(streamed_l) << "a loaded copy was refused: " << stream_l.GetLoadError();
                ASSERT_NE(change_l, Change::Cut) << "a cut copy was loaded";
                ASSERT_TRUE(!original_l.everyChangeFound_m || copied_l == bytes_l)
                    << "a changed copy was loaded";
            }
            else
            {
                ASSERT_EQ(sound_l.GetSoundBuffer(), before_l);
                ASSERT_NE(sound_l.GetLoadError(), "");
            }
        }
        if (original_l.everyChangeFound_m)
        {
            EXPECT_EQ(loaded_l, unchanged_l);
        }
        else
        {
            // Both outcomes occur, so the damage reached the decoder and not only the header
            // check.
            EXPECT_GT(loaded_l, 0);
            EXPECT_LT(loaded_l, copies_l);
        }
        std::cout << original_l.file_m << ": " << loaded_l << " of " << copies_l
                  << " damaged copies loaded, " << unchanged_l << " of them unchanged\n";
    }
    manager_l->DestroySoundManager();
}
} // namespace
