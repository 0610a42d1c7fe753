#include "DamagedSoundFiles.h"

#include "SoundFiles.h"
#include "SoundManager.h"

#include <AL/alc.h>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace
{
std::string Written(const std::string& file_p, const std::string& bytes_p)
{
    WriteBytes(file_p, bytes_p);
    return file_p;
}

long long FramesOf(const std::string& file_p)
{
    SF_INFO info_l{};
    SNDFILE* file_l = sf_open(file_p.c_str(), SFM_READ, &info_l);
    if (file_l != nullptr)
    {
        sf_close(file_l);
    }
    return file_l == nullptr ? -1 : info_l.frames;
}
} // namespace

void DamagedSoundFiles::SetUp()
{
    AudioBackend::SetUp();
    UseSilentDevice();
    manager_m = StartSoundManager();
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    // Every original holds one second: 44100 frames.
    ASSERT_EQ(
        WriteTone("good.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, {1.0f}}, {{1.0, 0.5f}}),
        44100);
    ASSERT_GT(WriteTone("good-adpcm.wav", {SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 44100, {1.0f}},
                        {{1.0, 0.5f}}),
              0);
    ASSERT_GT(WriteTone("good.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, {1.0f}},
                        {{1.0, 0.5f}}),
              0);
    // Eight seconds, so that the stream has several pages of sound between its headers and its
    // last page.
    ASSERT_GT(
        WriteTone("good.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, {1.0f}}, {{8.0, 0.5f}}),
        0);
    wave_m = ReadFile("good.wav");
    dataAt_m = wave_m.find("data") + 8;
    ogg_m = ReadFile("good.ogg");
    pages_m = OggPagesOf(ogg_m);
    ASSERT_GE(pages_m.size(), 5u) << "the Ogg file needs pages of sound between its ends";
}

void DamagedSoundFiles::TearDown()
{
    if (manager_m != nullptr)
    {
        manager_m->DestroySoundManager();
    }
    AudioBackend::TearDown();
}

std::vector<DamagedFile> DamagedSoundFiles::DamagedFiles() const
{
    const long long adpcmFrames_l = FramesOf("good-adpcm.wav");
    const std::string wave_l = wave_m;
    const std::size_t dataAt_l = dataAt_m;
    std::vector<DamagedFile> files_l = {
        {"WAV cut inside its samples",
         [=] { return Written("cut.wav", wave_l.substr(0, dataAt_l + 2 * 30127 + 1)); },
         {"'cut.wav' is truncated: its header declares 44100 frames, the file holds 30127"}},
        {"WAV whose data chunk declares more than the file holds",
         [=] {
             std::string bytes_l = wave_l;
             unsigned int declared_l = 4 * 44100;
             for (int byte_l = 0; byte_l < 4; ++byte_l)
             {
                 bytes_l[dataAt_l - 4 + byte_l] = static_cast<char>(declared_l >> (8 * byte_l));
             }
             return Written("long.wav", bytes_l);
         },
         {"'long.wav' is truncated: its header declares 88200 frames, the file holds 44100"}},
        {"WAV header alone",
         [=] { return Written("header.wav", wave_l.substr(0, dataAt_l)); },
         {"'header.wav' is truncated: its header declares 44100 frames, the file holds 0"}},
        {"IMA ADPCM WAV cut inside its blocks",
         [] {
             std::string bytes_l = ReadFile("good-adpcm.wav");
             return Written("cut-adpcm.wav", bytes_l.substr(0, bytes_l.size() * 2 / 3));
         },
         {"'cut-adpcm.wav' is truncated: its header declares " + std::to_string(adpcmFrames_l) +
          " frames, the file holds "}},
        {"FLAC cut inside its frames",
         [] {
             std::string bytes_l = ReadFile("good.flac");
             return Written("cut.flac", bytes_l.substr(0, bytes_l.size() / 2));
         },
         {"'cut.flac' is damaged: ", " after ", " frames of the 44100 its header declares"}},
    };
    for (DamagedFile& ogg_l : DamagedOggFiles())
    {
        files_l.push_back(ogg_l);
    }
    return files_l;
}

std::vector<DamagedFile> DamagedSoundFiles::DamagedOggFiles() const
{
    const std::string ogg_l = ogg_m;
    const std::vector<OggPageSpan> pages_l = pages_m;
    const OggPageSpan sound_l = pages_l[3];
    const OggPageSpan setup_l = pages_l[1]; // comments and the decoder's setup
    const OggPageSpan last_l = pages_l.back();
    return {
        {"Ogg Vorbis cut inside a page",
         [=] { return Written("cut.ogg", ogg_l.substr(0, sound_l.offset_m + 100)); },
         {"'cut.ogg' is truncated: the page at byte " + std::to_string(sound_l.offset_m) +
          " is cut short"}},
        {"Ogg Vorbis cut inside its headers",
         [=] {
             return Written("cut-header.ogg",
                            ogg_l.substr(0, setup_l.offset_m + setup_l.bytes_m / 2));
         },
         {"'cut-header.ogg' is truncated: the page at byte " + std::to_string(setup_l.offset_m) +
          " is cut short"}},
        {"Ogg Vorbis with a damaged page",
         [=] {
             std::string bytes_l = ogg_l;
             bytes_l[sound_l.offset_m + sound_l.bytes_m / 2] ^= 0x10;
             return Written("damaged.ogg", bytes_l);
         },
         {"'damaged.ogg' is damaged: the bytes at byte " + std::to_string(sound_l.offset_m) +
          " are not a whole Ogg page"}},
        {"Ogg Vorbis with a page left out",
         [=] { return Written("gap.ogg", WithoutOggPage(ogg_l, pages_l[2])); },
         {"'gap.ogg' is damaged: a page is missing before byte " +
          std::to_string(pages_l[2].offset_m)}},
        {"Ogg Vorbis without its last page",
         [=] { return Written("unended.ogg", ogg_l.substr(0, last_l.offset_m)); },
         {"'unended.ogg' is truncated: it ends before the last page of its stream"}},
        {"Ogg Vorbis headers alone",
         [=] { return Written("header.ogg", ogg_l.substr(0, pages_l[2].offset_m)); },
         {"'header.ogg' is truncated: it ends before the last page of its stream"}},
        {"Ogg Vorbis with whole pages and a damaged setup header",
         [=] {
             // The setup header ends with its framing bit; the page is sealed again.
             std::string bytes_l = ogg_l;
             bytes_l[setup_l.End() - 1] = 0;
             SealOggPage(bytes_l, setup_l);
             return Written("setup.ogg", bytes_l);
         },
         {"'setup.ogg' is damaged: its Vorbis headers cannot be read"}},
        {"Ogg Vorbis whose last page declares more than the file holds",
         [=] {
             std::string bytes_l = ogg_l;
             SetOggGranule(bytes_l, last_l, 8 * 44100 + 1000);
             return Written("long.ogg", bytes_l);
         },
         {"'long.ogg' is truncated: its last page declares 353800 frames, the file holds "}},
    };
}

DamagedFile DamagedSoundFiles::CutMp3()
{
    return {"MP3 cut inside its frames",
            [] {
                EXPECT_GT(WriteTone("good.mp3",
                                    {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 44100, {1.0f}},
                                    {{1.0, 0.5f}}),
                          0);
                std::string bytes_l = ReadFile("good.mp3");
                return Written("cut.mp3", bytes_l.substr(0, bytes_l.size() / 2));
            },
            {"'cut.mp3' is truncated: its header declares 44100 frames, the file holds "}};
}
