/*
 * Checks that a damaged sound file is refused by LoadSound with a reason naming the file and its
 * fault, that the refused load leaves no memory behind, and that the sound keeps the buffer it
 * had. SetUp writes whole files in five formats and keeps the bytes of the WAV and Ogg ones,
 * together with the places of the Ogg pages. A DamagedFile then carries a closure that cuts or
 * edits such bytes and writes them under a new name, and the expected parts of the reason. One
 * test takes the damaged files of the five formats in turn; the other loads each Ogg one a hundred
 * times to make small losses add up.
 */
#include "AudioBackend.h"
#include "LeakCheck.h"
#include "OggEdits.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Below the 5,784 bytes that libsndfile 1.2.0 keeps from every failed Ogg Vorbis open.
constexpr long long slack_c = 4096;

// Binary mode keeps each byte as it is, since offsets into this text are used as offsets into the
// file. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::string& file_p)
{
    std::ifstream file_l(file_p, std::ios_base::binary);
    return std::string(std::istreambuf_iterator<char>(file_l), std::istreambuf_iterator<char>());
}

// Gives the name back so that a make_m closure can write its file and return in one expression.
std::string Written(const std::string& file_p, const std::string& bytes_p)
{
    WriteBytes(file_p, bytes_p);
    return file_p;
}

// One kind of damage. The file is written when the test calls make_m, not when the list is built.
struct DamagedFile
{
    const char* name_m;
    std::function<std::string()> make_m; // writes the file, gives its name
    // Each part in this order: the reason names the file, the fault and what is known of it.
    std::vector<std::string> reason_m;
};

// Whether the parts appear in the text one after another.
bool HasInOrder(const std::string& text_p, const std::vector<std::string>& parts_p)
{
    // Each search starts where the last match ended, so parts found in the wrong order fail, while
    // any text may stand between them. An empty list of parts gives true.
    std::size_t at_l = 0;
    for (const std::string& part_l : parts_p)
    {
        at_l = text_p.find(part_l, at_l);
        if (at_l == std::string::npos)
        {
            return false;
        }
        // Stepping over the whole match keeps one piece of text from counting for two parts.
        at_l += part_l.size();
    }
    return true;
}

class SoundDamageTest : public AudioBackend
{
protected:
    void SetUp() override
    {
        AudioBackend::SetUp();
        UseSilentDevice();
        manager_m = StartSoundManager();
        ASSERT_NE(alcGetCurrentContext(), nullptr);
        // Every original holds one second: 44100 frames.
        ASSERT_EQ(WriteTone("good.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1.0f}},
                            {{1.0, 0.5f}}),
                  44100);
        ASSERT_GT(WriteTone("good-adpcm.wav",
                            {SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 44100, {1.0f}}, {{1.0, 0.5f}}),
                  0);
        ASSERT_GT(WriteTone("good.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, {1.0f}},
                            {{1.0, 0.5f}}),
                  0);
        ASSERT_GT(WriteTone("good.mp3",
                            {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 44100, {1.0f}},
                            {{1.0, 0.5f}}),
                  0);
        // Eight seconds, so that the stream has several pages of sound between its headers
        // and its last page.
        ASSERT_GT(WriteTone("good.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, {1.0f}},
                            {{8.0, 0.5f}}),
                  0);
        wave_m = FileBytes("good.wav");
        // The chunk's tag and its size take four bytes each, so this is the offset of the first
        // sample: a tag at byte 36 gives 44. The size field itself starts at dataAt_m - 4.
        dataAt_m = wave_m.find("data") + 8;
        ogg_m = FileBytes("good.ogg");
        pages_m = OggPagesOf(ogg_m);
        // The damage uses pages 1, 2, 3 and the last one. Five pages at least keep page 3 apart
        // from the last, so that each edit hits the stage it is meant for.
        ASSERT_GE(pages_m.size(), 5u) << "the Ogg file needs pages of sound between its ends";
    }

    void TearDown() override
    {
        // The manager goes before the base's TearDown, the reverse of the order in SetUp.
        manager_m->DestroySoundManager();
        AudioBackend::TearDown();
    }

    // The frame count that the header gives, or -1 when libsndfile cannot open the file.
    static long long FramesOf(const std::string& file_p)
    {
        // libsndfile wants the format field at zero when it opens a file for reading, unless the
        // file is raw.
        SF_INFO info_l{};
        SNDFILE* file_l = sf_open(file_p.c_str(), SFM_READ, &info_l);
        if (file_l != nullptr)
        {
            sf_close(file_l);
        }
        return file_l == nullptr ? -1 : info_l.frames;
    }

    // Damaged Ogg files that fail at each stage: the pages, the Vorbis headers, the sound.
    std::vector<DamagedFile> DamagedOggFiles()
    {
        const OggPageSpan sound_l = pages_m[3];
        const OggPageSpan setup_l = pages_m[1]; // comments and the decoder's setup
        const OggPageSpan last_l = pages_m.back();
        // The closures run after this function has returned, so they copy the page spans; ogg_m is
        // reached through the fixture, which outlives them. In the case with a page left out, page
        // 3 moves up to where page 2 began, which is why the reason gives the offset of page 2.
        return {
            {"Ogg Vorbis cut inside a page",
             [=] { return Written("cut.ogg", ogg_m.substr(0, sound_l.offset_m + 100)); },
             {"'cut.ogg' is truncated: the page at byte " + std::to_string(sound_l.offset_m) +
              " is cut short"}},
            {"Ogg Vorbis cut inside its headers",
             [=] {
                 return Written("cut-header.ogg",
                                ogg_m.substr(0, setup_l.offset_m + setup_l.bytes_m / 2));
             },
             {"'cut-header.ogg' is truncated: the page at byte " +
              std::to_string(setup_l.offset_m) + " is cut short"}},
            {"Ogg Vorbis with a damaged page",
             [=] {
                 // One flipped bit leaves the page's length as it was, so it is the page's
                 // checksum that no longer fits.
                 std::string bytes_l = ogg_m;
                 bytes_l[sound_l.offset_m + sound_l.bytes_m / 2] ^= 0x10;
                 return Written("damaged.ogg", bytes_l);
             },
             {"'damaged.ogg' is damaged: the bytes at byte " + std::to_string(sound_l.offset_m) +
              " are not a whole Ogg page"}},
            {"Ogg Vorbis with a page left out",
             [=] { return Written("gap.ogg", WithoutOggPage(ogg_m, pages_m[2])); },
             {"'gap.ogg' is damaged: a page is missing before byte " +
              std::to_string(pages_m[2].offset_m)}},
            {"Ogg Vorbis without its last page",
             [=] { return Written("unended.ogg", ogg_m.substr(0, last_l.offset_m)); },
             {"'unended.ogg' is truncated: it ends before the last page of its stream"}},
            {"Ogg Vorbis headers alone",
             [=] { return Written("header.ogg", ogg_m.substr(0, pages_m[2].offset_m)); },
             {"'header.ogg' is truncated: it ends before the last page of its stream"}},
            {"Ogg Vorbis with whole pages and a damaged setup header",
             [=] {
                 // The setup header ends with its framing bit; the page is sealed again.
                 std::string bytes_l = ogg_m;
                 bytes_l[setup_l.End() - 1] = 0;
                 // Without a new checksum the page itself would count as damaged, and the fault in
                 // the setup header would not be reached.
                 SealOggPage(bytes_l, setup_l);
                 return Written("setup.ogg", bytes_l);
             },
             {"'setup.ogg' is damaged: its Vorbis headers cannot be read"}},
            {"Ogg Vorbis whose last page declares more than the file holds",
             [=] {
                 std::string bytes_l = ogg_m;
                 // The granule position of the last page gives the length of a Vorbis stream in
                 // frames: 8 * 44100 is 352800, and 1000 more make the 353800 in the reason.
                 SetOggGranule(bytes_l, last_l, 8 * 44100 + 1000);
                 return Written("long.ogg", bytes_l);
             },
             {"'long.ogg' is truncated: its last page declares 353800 frames, the file holds "}},
        };
    }

    SoundManager* manager_m = nullptr;
    std::string wave_m;
    std::size_t dataAt_m = 0;
    std::string ogg_m;
    std::vector<OggPageSpan> pages_m;
};

TEST_F(SoundDamageTest, ADamagedFileIsRefusedWithAReasonNamingItAndItsFaultAndLeavesNothing)
{
    // ADPCM is stored in whole blocks, so the header may declare more than the 44100 frames
    // written; the number is read back instead of assumed.
    const long long adpcmFrames_l = FramesOf("good-adpcm.wav");
    // The first cut keeps 2 * 30127 + 1 bytes of 16-bit mono samples: 30127 whole frames and half
    // of another, which must not be counted.
    std::vector<DamagedFile> files_l = {
        {"WAV cut inside its samples",
         [&] { return Written("cut.wav", wave_m.substr(0, dataAt_m + 2 * 30127 + 1)); },
         {"'cut.wav' is truncated: its header declares 44100 frames, the file holds 30127"}},
        {"WAV whose data chunk declares more than the file holds",
         [&] {
             std::string bytes_l = wave_m;
             // At two bytes a frame, 176400 bytes are 88200 frames, twice what the file holds.
             unsigned int declared_l = 4 * 44100;
             for (int byte_l = 0; byte_l < 4; ++byte_l)
             {
                 // WAV sizes are little-endian: 176400 is 0x0002B110, written as 10 B1 02 00.
                 bytes_l[dataAt_m - 4 + byte_l] = static_cast<char>(declared_l >> (8 * byte_l));
             }
             return Written("long.wav", bytes_l);
         },
         {"'long.wav' is truncated: its header declares 88200 frames, the file holds 44100"}},
        {"WAV header alone",
         [&] { return Written("header.wav", wave_m.substr(0, dataAt_m)); },
         {"'header.wav' is truncated: its header declares 44100 frames, the file holds 0"}},
        {"IMA ADPCM WAV cut inside its blocks",
         [] {
             std::string bytes_l = FileBytes("good-adpcm.wav");
             return Written("cut-adpcm.wav", bytes_l.substr(0, bytes_l.size() * 2 / 3));
         },
         {"'cut-adpcm.wav' is truncated: its header declares " + std::to_string(adpcmFrames_l) +
          " frames, the file holds "}},
        {"FLAC cut inside its frames",
         [] {
             // The reason is checked in three parts because the decoder's own words and the number
             // of frames read before the fault stand between them.
             std::string bytes_l = FileBytes("good.flac");
             return Written("cut.flac", bytes_l.substr(0, bytes_l.size() / 2));
         },
         {"'cut.flac' is damaged: ", " after ", " frames of the 44100 its header declares"}},
        {"MP3 cut inside its frames",
         [] {
             std::string bytes_l = FileBytes("good.mp3");
             return Written("cut.mp3", bytes_l.substr(0, bytes_l.size() / 2));
         },
         {"'cut.mp3' is truncated: its header declares 44100 frames, the file holds "}},
    };
    for (DamagedFile& ogg_l : DamagedOggFiles())
    {
        files_l.push_back(ogg_l);
    }

    Sound sound_l(1);
    ASSERT_TRUE(sound_l.LoadSound("good.wav")) << sound_l.GetLoadError();
    // The buffer of the good sound: a refused load must leave it in place, so the same one is
    // expected after each damaged file.
    const unsigned int buffer_l = sound_l.GetSoundBuffer();
    for (const DamagedFile& file_l : files_l)
    {
        SCOPED_TRACE(file_l.name_m);
        std::string name_l = file_l.make_m();
        // Once before the check: what a library sets up the first time it runs stays for good.
        sound_l.LoadSound(name_l);
        LeakCheck leaks_l;
        EXPECT_FALSE(sound_l.LoadSound(name_l));
        EXPECT_TRUE(HasInOrder(sound_l.GetLoadError(), file_l.reason_m)) << sound_l.GetLoadError();
        EXPECT_EQ(leaks_l.Found(slack_c), "");
        EXPECT_EQ(sound_l.GetSoundBuffer(), buffer_l);
    }
}

// Repetition makes small losses visible: 41 bytes kept by each load add up to 4100, more than
// slack_c.
TEST_F(SoundDamageTest, LoadingTheSameDamagedOggAHundredTimesLeavesNothingBehind)
{
    Sound sound_l(1);
    for (const DamagedFile& file_l : DamagedOggFiles())
    {
        SCOPED_TRACE(file_l.name_m);
        std::string name_l = file_l.make_m();
        sound_l.LoadSound(name_l);
        LeakCheck leaks_l;
        // Refusals are counted, so a file that loads gives one failure instead of up to a hundred.
        int refused_l = 0;
        for (int load_l = 0; load_l < 100; ++load_l)
        {
            refused_l += sound_l.LoadSound(name_l) ? 0 : 1;
        }
        EXPECT_EQ(refused_l, 100);
        EXPECT_EQ(leaks_l.Found(slack_c), "");
    }
}
} // namespace
