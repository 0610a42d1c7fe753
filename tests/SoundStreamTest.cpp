#include "FrameLoop.h"
#include "OggEdits.h"
#include "RenderedSound.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"
#include "WaveOutputTest.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr float heard_c = 0.01f;
constexpr float loud_c = 0.3f;
// A second of 16-bit stereo at 44.1 kHz.
constexpr std::size_t secondOfStereo_c = 44100 * 2 * sizeof(short);

const ToneFile stereoOgg_c = {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, {1.0f, 1.0f}};
const ToneFile stereoWave_c = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, {1.0f, 1.0f}};
const ToneFile monoFlac_c = {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, {1.0f}};

std::string FileBytes(const std::string& file_p)
{
    std::ifstream file_l(file_p, std::ios_base::binary);
    return std::string(std::istreambuf_iterator<char>(file_l), std::istreambuf_iterator<char>());
}

std::string ReportOf(const std::string& text_p)
{
    std::ifstream file_l("SoundManager-Report.html", std::ios_base::binary);
    std::string page_l((std::istreambuf_iterator<char>(file_l)), std::istreambuf_iterator<char>());
    return page_l.find(text_p) == std::string::npos ? "" : page_l;
}

struct StreamedFile
{
    const char* name_m;
    const char* file_m;
    ToneFile kind_m;
};

void PrintTo(const StreamedFile& file_p, std::ostream* stream_p)
{
    *stream_p << file_p.name_m;
}

class SoundStreamTest : public WaveOutputTest
{
protected:
    void Stream(Sound& sound_p, const std::string& file_p, bool loop_p)
    {
        ASSERT_TRUE(sound_p.StreamSound(file_p)) << sound_p.GetLoadError();
        manager_m->InitializeSound(&sound_p);
        manager_m->AssignSource(&sound_p, loop_p);
    }
};

class StreamedFileTest : public SoundStreamTest, public ::testing::WithParamInterface<StreamedFile>
{
};

// Many buffers' worth, each refilled in a frame: the whole file is heard once, then silence.
TEST_P(StreamedFileTest, AStreamPlaysTheWholeFileOnceThenStops)
{
    ASSERT_GT(WriteTone(GetParam().file_m, GetParam().kind_m, {{0.1, 0.8f}, {1.4, 0.1f}}), 0);
    Sound music_l(1);
    Stream(music_l, GetParam().file_m, false);
    manager_m->Play(&music_l);
    RunSoundFrames(manager_m, 2.0);
    ALint state_l = -1;
    alGetSourcei(music_l.GetSoundSource(), AL_SOURCE_STATE, &state_l);
    EXPECT_EQ(state_l, AL_STOPPED);
    RenderedSound output_l = FinishAndListen();
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    EXPECT_NEAR(output_l.SecondsAbove(heard_c), 1.5, 0.05);
    EXPECT_EQ(output_l.Onsets(heard_c), 1);
    EXPECT_EQ(output_l.Onsets(loud_c), 1);
    EXPECT_GT(output_l.SilenceAtTheEnd(heard_c), 0.3);
}

// Measured in windows of a millisecond: a gap of two would show. The tone has whole periods in
// the file (441 Hz for a second), so the seam joins the waves too.
TEST_P(StreamedFileTest, AStreamedLoopHasNoGapAtItsSeam)
{
    ASSERT_GT(WriteTone(GetParam().file_m, GetParam().kind_m, {{1.0, 0.5f}}, 441.0), 0);
    Sound music_l(1);
    Stream(music_l, GetParam().file_m, true);
    manager_m->Play(&music_l);
    RunSoundFrames(manager_m, 2.6);
    manager_m->Stop(&music_l);
    RenderedSound output_l = FinishAndListen(0.001);
    SCOPED_TRACE(output_l.Describe(0.1f, loud_c));
    EXPECT_NEAR(output_l.SecondsAbove(0.1f), 2.65, 0.15);
    EXPECT_EQ(output_l.Onsets(0.1f), 1);
    EXPECT_EQ(output_l.LongestSilenceBetweenHeardParts(0.1f), 0.0);
    std::vector<RenderedSound::Part> parts_l = output_l.Parts(0.1f);
    ASSERT_EQ(parts_l.size(), 1u);
    EXPECT_NEAR(output_l.Frequency(parts_l[0], 0), 441.0, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StreamedFileTest,
    ::testing::Values(StreamedFile{"StereoOggVorbis", "music.ogg", stereoOgg_c},
                      StreamedFile{"StereoWave", "music.wav", stereoWave_c},
                      StreamedFile{"MonoFlac", "music.flac", monoFlac_c}),
    [](const ::testing::TestParamInfo<StreamedFile>& info_p) { return info_p.param.name_m; });

// Ten minutes of stereo would be 105 MB of samples: the stream never holds a second of them.
// That nothing else keeps them either is measured on glibc's heap (SoundHeapTest). The file is
// made when the tests are built.
TEST_F(SoundStreamTest, ATenMinuteStreamHoldsLessThanASecondOfSamples)
{
    Sound music_l(1);
    Stream(music_l, ORRIVANE_TEN_MINUTES_OGG, true);
    SF_INFO info_l{};
    SNDFILE* file_l = sf_open(ORRIVANE_TEN_MINUTES_OGG, SFM_READ, &info_l);
    ASSERT_NE(file_l, nullptr);
    sf_close(file_l);
    EXPECT_EQ(info_l.channels, 2);
    EXPECT_EQ(info_l.frames, 600 * 44100);
    manager_m->Play(&music_l);
    std::size_t most_l = 0;
    RunSoundFrames(manager_m, 2.0, [&] { most_l = std::max(most_l, music_l.GetSampleBytes()); });
    EXPECT_GT(most_l, 0u);
    EXPECT_LT(most_l, secondOfStereo_c);
    manager_m->DestorySound(&music_l);
    RenderedSound output_l = FinishAndListen();
    EXPECT_NEAR(output_l.SecondsAbove(heard_c), 2.0, 0.1);
}

// Pause keeps the stream's place; after Stop it plays from its beginning, as Restart does.
TEST_F(SoundStreamTest, PauseKeepsTheStreamsPlaceAndStopAndRestartGoBackToItsBeginning)
{
    ASSERT_GT(WriteTone("music.ogg", stereoOgg_c, {{0.1, 0.8f}, {0.9, 0.1f}}), 0);
    Sound music_l(1);
    Stream(music_l, "music.ogg", false);
    manager_m->Play(&music_l);
    RunSoundFrames(manager_m, 0.3);
    manager_m->Pause(&music_l);
    RunSoundFrames(manager_m, 0.3);
    manager_m->Play(&music_l);
    RunSoundFrames(manager_m, 0.2);
    manager_m->Stop(&music_l);
    RunSoundFrames(manager_m, 0.3);
    manager_m->Play(&music_l);
    RunSoundFrames(manager_m, 0.3);
    manager_m->Restart(&music_l);
    RunSoundFrames(manager_m, 1.3);
    RenderedSound output_l = FinishAndListen();
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    // Three beginnings: the first play (paused and played on), the play after the stop, and
    // the restart, which is heard whole.
    std::vector<RenderedSound::Part> beginnings_l = output_l.Parts(loud_c);
    ASSERT_EQ(beginnings_l.size(), 3u);
    EXPECT_NEAR(output_l.Parts(heard_c).back().end_m - beginnings_l.back().start_m, 1.0, 0.05);
    // Paused, not stopped: the first play is heard in two parts, the second from its beginning.
    EXPECT_GE(output_l.Onsets(heard_c), 3);
}

// Damage that the decoding reaches while the stream plays: the stream stops there, and the
// sound manager's report names the sound, the file and the fault.
struct MidPlayDamage
{
    const char* name_m;
    const char* file_m;
    ToneFile kind_m;
    // Damages the file and gives the seconds of it before the damage.
    std::function<double(const std::string&)> damage_m;
    const char* fault_m;
};

// The frames a stream has reached at the end of the page, in seconds at 44.1 kHz.
double SecondsAtTheEndOf(const std::string& bytes_p, const OggPageSpan& page_p)
{
    unsigned long long granule_l = 0;
    for (int byte_l = 7; byte_l >= 0; --byte_l)
    {
        granule_l =
            (granule_l << 8) | static_cast<unsigned char>(bytes_p[page_p.offset_m + 6 + byte_l]);
    }
    return static_cast<double>(granule_l) / 44100.0;
}

TEST_F(SoundStreamTest, DamageReachedWhilePlayingStopsTheStreamWithAReportEntry)
{
    // The tone's Ogg file has two pages of headers, then a page for each second and a half or
    // so: what is damaged lies past what the stream has decoded when the damage is done.
    const std::vector<MidPlayDamage> cases_l = {
        {"an Ogg page changed", "changed.ogg", stereoOgg_c,
         [](const std::string& file_p) {
             std::string bytes_l = FileBytes(file_p);
             const std::vector<OggPageSpan> pages_l = OggPagesOf(bytes_l);
             for (std::size_t at_l = pages_l.at(3).offset_m + pages_l.at(3).headerBytes_m;
                  at_l < pages_l.at(3).End(); at_l += 7)
             {
                 bytes_l[at_l] = static_cast<char>(bytes_l[at_l] ^ 0x5A);
             }
             std::fstream(file_p, std::ios_base::in | std::ios_base::out | std::ios_base::binary)
                 .write(bytes_l.data(), static_cast<std::streamsize>(bytes_l.size()));
             return SecondsAtTheEndOf(bytes_l, pages_l.at(2));
         },
         "is damaged"},
        {"an Ogg file cut while it plays", "cut.ogg", stereoOgg_c,
         [](const std::string& file_p) {
             std::string bytes_l = FileBytes(file_p);
             const OggPageSpan page_l = OggPagesOf(bytes_l).at(3);
             std::filesystem::resize_file(file_p, page_l.End());
             return SecondsAtTheEndOf(bytes_l, page_l);
         },
         "ends early"},
        {"a WAV file cut while it plays", "cut.wav", stereoWave_c,
         [](const std::string& file_p) {
             std::filesystem::resize_file(file_p, std::filesystem::file_size(file_p) / 4);
             return 1.5;
         },
         "ends early"},
    };
    std::vector<double> beforeDamage_l;
    std::vector<std::unique_ptr<Sound>> sounds_l;
    for (const MidPlayDamage& case_l : cases_l)
    {
        SCOPED_TRACE(case_l.name_m);
        ASSERT_GT(WriteTone(case_l.file_m, case_l.kind_m, {{6.0, 0.5f}}), 0);
        sounds_l.push_back(std::make_unique<Sound>(static_cast<int>(sounds_l.size()) + 1));
        Sound& sound_l = *sounds_l.back();
        Stream(sound_l, case_l.file_m, false);
        manager_m->Play(&sound_l);
        RunSoundFrames(manager_m, 0.2);
        beforeDamage_l.push_back(case_l.damage_m(case_l.file_m));
        RunSoundFrames(manager_m, 3.5);
        ALint state_l = -1;
        alGetSourcei(sound_l.GetSoundSource(), AL_SOURCE_STATE, &state_l);
        EXPECT_EQ(state_l, AL_STOPPED);
        const std::string entry_l = "Sound " + std::to_string(sound_l.GetID()) +
                                    " stopped streaming: '" + case_l.file_m + "' " + case_l.fault_m;
        const std::string page_l = ReportOf(entry_l);
        EXPECT_NE(page_l, "") << entry_l;
        const std::string stopped_l = "Sound " + std::to_string(sound_l.GetID()) + " stopped";
        std::size_t entries_l = 0;
        for (std::size_t at_l = page_l.find(stopped_l); at_l != std::string::npos;
             at_l = page_l.find(stopped_l, at_l + 1))
        {
            ++entries_l;
        }
        EXPECT_EQ(entries_l, 1u) << "one entry for the stream";
    }
    RenderedSound output_l = FinishAndListen();
    SCOPED_TRACE(output_l.Describe(heard_c, loud_c));
    // Each stream was heard until its damage.
    std::vector<RenderedSound::Part> parts_l = output_l.Parts(heard_c);
    ASSERT_EQ(parts_l.size(), cases_l.size());
    for (std::size_t index_l = 0; index_l < cases_l.size(); ++index_l)
    {
        EXPECT_NEAR(parts_l[index_l].Seconds(), beforeDamage_l[index_l], 0.05)
            << cases_l[index_l].name_m;
    }
}

// Its pages were checked when it was opened: a looping stream whose file has changed since is
// not opened again at its seam, but stops there with one report entry.
TEST_F(SoundStreamTest, ALoopWhoseFileChangedStopsAtItsSeam)
{
    // Longer than the buffers queued at once, so that the seam comes after the change.
    ASSERT_GT(WriteTone("loop.ogg", stereoOgg_c, {{1.5, 0.5f}}), 0);
    Sound music_l(1);
    Stream(music_l, "loop.ogg", true);
    manager_m->Play(&music_l);
    RunSoundFrames(manager_m, 0.1);
    std::filesystem::last_write_time("loop.ogg", std::filesystem::last_write_time("loop.ogg") +
                                                     std::chrono::seconds(1));
    RunSoundFrames(manager_m, 2.5);
    ALint state_l = -1;
    alGetSourcei(music_l.GetSoundSource(), AL_SOURCE_STATE, &state_l);
    EXPECT_EQ(state_l, AL_STOPPED);
    const std::string entry_l = "Sound 1 stopped streaming: 'loop.ogg' has changed since it was "
                                "opened";
    const std::string page_l = ReportOf(entry_l);
    ASSERT_NE(page_l, "") << entry_l;
    EXPECT_EQ(page_l.find(entry_l, page_l.find(entry_l) + 1), std::string::npos);
    RenderedSound output_l = FinishAndListen();
    EXPECT_NEAR(output_l.SecondsAbove(heard_c), 1.5, 0.05) << "once, to its seam";
}

struct Unstreamable
{
    const char* name_m;
    std::function<std::string()> make_m; // writes the file, gives its name
    // What the reason says after the file's name, where the case is one a load refuses too.
    std::string fault_m = "";
};

// A few seconds of stereo Ogg Vorbis, damaged by the edit: many pages of sound lie between its
// headers and its last page.
std::string
WrittenOgg(const std::string& file_p,
           const std::function<void(std::string&, const std::vector<OggPageSpan>&)>& edit_p)
{
    WriteTone(file_p, stereoOgg_c, {{4.0, 0.5f}});
    std::string bytes_l = FileBytes(file_p);
    edit_p(bytes_l, OggPagesOf(bytes_l));
    WriteBytes(file_p, bytes_l);
    return file_p;
}

TEST_F(SoundStreamTest, WhatCannotBeStreamedIsRefusedWithAReasonNamingTheFile)
{
    const std::vector<Unstreamable> cases_l = {
        {"missing file", [] { return std::string("no-such-file.ogg"); }},
        {"not audio",
         [] {
             WriteBytes("notes.ogg", "These are words, not samples.\n");
             return std::string("notes.ogg");
         }},
        {"empty file",
         [] {
             WriteBytes("empty.wav", "");
             return std::string("empty.wav");
         }},
        {"folder",
         [] {
             std::filesystem::create_directory("folder.ogg");
             return std::string("folder.ogg");
         }},
        {"six channels",
         [] {
             WriteTone("surround.wav",
                       {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 22050, {1, 1, 1, 1, 1, 1}},
                       {{0.1, 0.5f}});
             return std::string("surround.wav");
         }},
        {"WAV shorter than its header declares",
         [] {
             WriteTone("short.wav", stereoWave_c, {{0.5, 0.5f}});
             std::filesystem::resize_file("short.wav", std::filesystem::file_size("short.wav") / 2);
             return std::string("short.wav");
         }},
        // Refused by a load as well, and so before the stream plays: the pages, the rate and
        // the blocks are known at once.
        {"Ogg Vorbis with a changed page",
         [] {
             return WrittenOgg("changed.ogg",
                               [](std::string& bytes_p, const std::vector<OggPageSpan>& pages_p) {
                                   bytes_p[pages_p.at(3).End() - 1] ^= 0x10;
                               });
         },
         "is damaged: the bytes at byte "},
        {"Ogg Vorbis with a page left out",
         [] {
             return WrittenOgg("gap.ogg",
                               [](std::string& bytes_p, const std::vector<OggPageSpan>& pages_p) {
                                   bytes_p = WithoutOggPage(bytes_p, pages_p.at(3));
                               });
         },
         "is damaged: a page is missing before byte "},
        {"Ogg Vorbis without its last page",
         [] {
             return WrittenOgg("unended.ogg",
                               [](std::string& bytes_p, const std::vector<OggPageSpan>& pages_p) {
                                   bytes_p.resize(pages_p.back().offset_m);
                               });
         },
         "is truncated: it ends before the last page of its stream"},
        {"chained Ogg Vorbis whose second stream has another rate",
         [] {
             WriteTone("first.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, {1.0f}},
                       {{0.3, 0.5f}});
             WriteTone("second.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, {1.0f}},
                       {{0.3, 0.5f}});
             WriteBytes("chained.ogg", FileBytes("first.ogg") + FileBytes("second.ogg"));
             return std::string("chained.ogg");
         },
         "changes its channels or rate from one stream to the next"},
        {"WAV at a rate no device plays",
         [] {
             WriteWaveOfRate("fast.wav", 0x7FFFFFFF);
             return std::string("fast.wav");
         },
         "declares a sample rate of 2147483647 Hz; a sound plays at 1 to 2040000 Hz"},
        {"IMA ADPCM WAV cut 120 bytes into its last block",
         [] {
             WriteTone("adpcm.wav", {SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 44100, {1.0f}},
                       {{0.5, 0.5f}});
             WriteBytes("cut-block.wav", CutIntoLastBlock(FileBytes("adpcm.wav"), 120));
             return std::string("cut-block.wav");
         },
         "is truncated: its blocks of samples are cut "},
    };
    Sound sound_l(1);
    ASSERT_GT(WriteTone("good.ogg", stereoOgg_c, {{0.3, 0.5f}}), 0);
    Stream(sound_l, "good.ogg", false);
    for (const Unstreamable& case_l : cases_l)
    {
        SCOPED_TRACE(case_l.name_m);
        std::string file_l = case_l.make_m();
        EXPECT_FALSE(sound_l.StreamSound(file_l));
        EXPECT_NE(sound_l.GetLoadError().find("'" + file_l + "'" +
                                              (case_l.fault_m.empty() ? "" : " " + case_l.fault_m)),
                  std::string::npos)
            << sound_l.GetLoadError();
        if (!case_l.fault_m.empty())
        {
            Sound loaded_l(2);
            EXPECT_FALSE(loaded_l.LoadSound(file_l));
            EXPECT_EQ(loaded_l.GetLoadError(), sound_l.GetLoadError());
        }
    }
    // The sound still streams what it had.
    manager_m->Play(&sound_l);
    RunSoundFrames(manager_m, 0.6);
    RenderedSound output_l = FinishAndListen();
    EXPECT_NEAR(output_l.SecondsAbove(heard_c), 0.3, 0.05);
}
// A header may declare any rate up to what a device plays: the queue is sized as at 192 kHz,
// so a stream of 2.04 MHz holds what one of 192 kHz would, not ten times more.
TEST_F(SoundStreamTest, AStreamOfTheHighestRateHoldsNoMoreThanOneOf192Kilohertz)
{
    WriteWaveOfRate("fastest.wav", static_cast<unsigned int>(Sound::highestRate_c));
    ASSERT_GT(
        WriteTone("192k.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 192000, {1.0f}}, {{0.5, 0.5f}}),
        0);
    std::vector<std::size_t> held_l;
    for (const char* file_l : {"fastest.wav", "192k.wav"})
    {
        Sound sound_l(1);
        Stream(sound_l, file_l, true);
        manager_m->Play(&sound_l);
        held_l.push_back(sound_l.GetSampleBytes());
        manager_m->DestorySound(&sound_l);
    }
    EXPECT_GT(held_l[1], 0u);
    EXPECT_EQ(held_l[0], held_l[1]);
}
} // namespace
