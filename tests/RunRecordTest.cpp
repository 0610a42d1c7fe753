// A run's recording written by RunRecordWriter and read back by RunRecordReader: the
// readings as taken, every frame ended in the file as it stands, cuts and damage found where
// they begin, the end records, and the size of steady play. What needs Linux:
// RunRecordUnixTest.cpp.
#include "RunRecordRuns.h"

namespace
{
using namespace RunRecordRuns;

// The varied run, or the jittery one.
class RunRecordRunTest : public RunRecordTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        RunRecordTest::SetUp();
        written_m = GetParam() ? JitteryRun() : VariedRun();
    }
};

INSTANTIATE_TEST_SUITE_P(Runs, RunRecordRunTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info_p) {
                             return std::string(info_p.param ? "Jittery" : "Varied");
                         });

TEST_P(RunRecordRunTest, RunReadsBackAsWritten)
{
    {
        // Readings taken before the recording opens are not its first frame's.
        RunRecordWriter writer_l;
        writer_l.TickCount(12345);
        writer_l.Message(WM_KEYDOWN, 'B', 0);
        std::string error_l;
        ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
        for (const Frame& frame_l : written_m)
        {
            Feed(writer_l, frame_l);
        }
        ASSERT_TRUE(writer_l.Finish()) << writer_l.Error();
    }
    RunRecordReader reader_l;
    std::string error_l;
    ASSERT_TRUE(reader_l.Open(file_m, error_l)) << error_l;
    EXPECT_EQ(reader_l.Header().buildId, HeaderOf().buildId);
    EXPECT_EQ(reader_l.Header().seed, HeaderOf().seed);
    EXPECT_EQ(reader_l.Header().startTick, HeaderOf().startTick);
    Played played_l = ReadBack(reader_l);
    ASSERT_EQ(played_l.frames.size(), written_m.size());
    ExpectPrefix(written_m, played_l);
    EXPECT_EQ(played_l.end.why, Why::Normal);
    EXPECT_EQ(played_l.end.text, "the recording ends at frame " + std::to_string(written_m.size()) +
                                     ": the run ended normally");
}

// A kill loses only the frame in progress: the file as it stands after each frame holds every
// frame ended, and a quiet stretch grows it by 2 bits a frame in one run record.
TEST_P(RunRecordRunTest, EveryFrameEndedIsInTheFileAsItStandsAndRunsGrowItByTwoBitsAFrame)
{
    RunRecordWriter writer_l;
    std::string error_l;
    ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
    std::vector<std::uint64_t> sizes_l;
    for (std::size_t index_l = 0; index_l < written_m.size(); ++index_l)
    {
        Feed(writer_l, written_m[index_l]);
        sizes_l.push_back(SizeOf(file_m));
        Played played_l = ReadRecording(file_m);
        ASSERT_EQ(played_l.frames.size(), index_l + 1) << played_l.error << played_l.end.text;
        ExpectPrefix(written_m, played_l);
        ASSERT_EQ(played_l.end.why, Why::NoEndRecord) << played_l.end.text;
    }
    if (GetParam())
    {
        // Most quiet frames are in runs, and the runs name all four shapes.
        std::vector<std::uint8_t> bytes_l = Bytes(file_m);
        std::uint64_t inRuns_l = 0;
        unsigned named_l = 0;
        for (const Laid& laid_l : Records(bytes_l))
        {
            bool run_l =
                laid_l.kind == RunRecord::Kind::Run || laid_l.kind == RunRecord::Kind::RunThenFrame;
            std::uint64_t count_l = run_l ? bytes_l[laid_l.payload] : 0;
            inRuns_l += count_l;
            for (std::uint64_t frame_l = 0; frame_l < count_l; ++frame_l)
            {
                std::uint8_t bits_l = bytes_l[laid_l.payload + 1 + frame_l / 4];
                named_l |= 1u << ((bits_l >> (2 * (frame_l % 4))) & 3);
            }
        }
        EXPECT_GT(inRuns_l, 200u);
        EXPECT_EQ(named_l, 0x0Fu);
        // Frame 200 is too large to write in the place of the run before it: it follows it.
        std::vector<Laid> laid_l = Records(bytes_l);
        auto large_l = std::find_if(laid_l.begin(), laid_l.end(),
                                    [](const Laid& record_p) { return record_p.frames == 201; });
        ASSERT_NE(large_l, laid_l.end());
        EXPECT_EQ(large_l->kind, RunRecord::Kind::Frame);
        EXPECT_GT(large_l->end - large_l->payload, RunRecord::largestFoldedPayload_c + 4);
        EXPECT_EQ((large_l - 1)->kind, RunRecord::Kind::Run);
        return;
    }
    // Frame 60 carries checks; 61 to 89 are quiet, of the shape of 59's record, and make one
    // run record (kind, length, count, the shapes' bytes, checksum) that gains a byte every
    // fourth frame; 90 carries checks, and takes the run into its record in the run's place:
    // the 6 bytes of the run's framing are not written again.
    for (std::size_t index_l = 61; index_l < 90; ++index_l)
    {
        EXPECT_EQ(sizes_l[index_l] - sizes_l[60], 7 + (index_l - 60 + 3) / 4) << index_l;
    }
    std::vector<Laid> laid_l = Records(Bytes(file_m));
    auto folded_l = std::find_if(laid_l.begin(), laid_l.end(),
                                 [&](const Laid& record_p) { return record_p.frames == 91; });
    ASSERT_NE(folded_l, laid_l.end());
    EXPECT_EQ(folded_l->kind, RunRecord::Kind::RunThenFrame);
    EXPECT_EQ(folded_l->end, sizes_l[90]);
    EXPECT_EQ(folded_l->payload, sizes_l[60] + 2);
}

TEST_P(RunRecordRunTest, CutAtEveryByteOfTheLastThreeRecordsReplaysTheIntactPrefix)
{
    Record(true);
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    // The last three records: the last frame, in the place of the run before it, the end, and
    // the record before them.
    std::vector<Laid> laid_l = Records(bytes_l);
    ASSERT_GE(laid_l.size(), 4u);
    ASSERT_EQ(laid_l.back().end, bytes_l.size());
    ASSERT_EQ(laid_l[laid_l.size() - 2].kind, RunRecord::Kind::RunThenFrame);
    ASSERT_EQ(laid_l.back().frames, written_m.size());
    for (std::uint64_t cut_l = laid_l[laid_l.size() - 4].end; cut_l < bytes_l.size(); ++cut_l)
    {
        SCOPED_TRACE("cut at byte " + std::to_string(cut_l));
        std::vector<std::uint8_t> kept_l(bytes_l.begin(), bytes_l.begin() + cut_l);
        Played played_l = ReadBytes(kept_l);
        ASSERT_TRUE(played_l.opened) << played_l.error;
        std::uint64_t intact_l = 0;
        bool boundary_l = false;
        for (const Laid& record_l : laid_l)
        {
            intact_l = record_l.end <= cut_l ? record_l.frames : intact_l;
            boundary_l = boundary_l || record_l.end == cut_l;
        }
        ASSERT_EQ(played_l.frames.size(), intact_l);
        ExpectPrefix(written_m, played_l);
        EXPECT_EQ(played_l.end.why, boundary_l ? Why::NoEndRecord : Why::Cut);
        std::string prefix_l = "the recording ends at frame " + std::to_string(intact_l) + ": ";
        EXPECT_EQ(played_l.end.text.rfind(prefix_l, 0), 0u) << played_l.end.text;
        if (!boundary_l)
        {
            EXPECT_NE(played_l.end.text.find("cut inside a record"), std::string::npos);
        }
    }
}

// Any byte changed is found: the header refused, or the reading ends at the damaged record
// with the frames before it, never all of them with a normal end.
TEST_P(RunRecordRunTest, EveryDamagedByteIsFoundAndNothingPastItIsUsed)
{
    Record(true);
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    for (std::uint8_t flip_l : {std::uint8_t(0x01), std::uint8_t(0x80), std::uint8_t(0xFF)})
    {
        for (std::size_t at_l = 0; at_l < bytes_l.size(); ++at_l)
        {
            SCOPED_TRACE("byte " + std::to_string(at_l) + " ^ " + std::to_string(flip_l));
            std::vector<std::uint8_t> damaged_l = bytes_l;
            damaged_l[at_l] ^= flip_l;
            Played played_l = ReadBytes(damaged_l);
            if (!played_l.opened)
            {
                EXPECT_FALSE(played_l.error.empty());
                continue;
            }
            ExpectPrefix(written_m, played_l);
            ASSERT_NE(played_l.end.why, Why::Normal);
            ASSERT_LE(played_l.end.offset, at_l);
        }
    }
}

TEST_F(RunRecordTest, UnknownRecordKindEndsTheReadingWithTheFramesBeforeIt)
{
    Record(false);
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    std::size_t at_l = bytes_l.size();
    const std::uint8_t payload_l[] = {1, 2, 3};
    RunRecordCoding::PutRecord(bytes_l, static_cast<RunRecord::Kind>(9), payload_l, 3);
    Played played_l = ReadBytes(bytes_l);
    EXPECT_EQ(played_l.frames.size(), written_m.size());
    EXPECT_EQ(played_l.end.why, Why::UnknownKind);
    EXPECT_EQ(played_l.end.text, "the recording ends at frame 300: a record of unknown kind 9 at "
                                 "byte " +
                                     std::to_string(at_l));
}

TEST_F(RunRecordTest, SignalEndRecordNamesTheSignalAndNothingIsWrittenAfterIt)
{
    RunRecordWriter writer_l;
    std::string error_l;
    ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
    // Frame 70 is inside the first quiet run (61 on): its run record is the last before the
    // end.
    std::uint64_t runAt_l = 0;
    for (std::size_t index_l = 0; index_l < 71; ++index_l)
    {
        Feed(writer_l, written_m[index_l]);
        runAt_l = index_l == 60 ? SizeOf(file_m) : runAt_l;
    }
    writer_l.EndBySignal(11);
    writer_l.EndBySignal(6);
    std::uint64_t size_l = SizeOf(file_m);
    EXPECT_FALSE(writer_l.EndFrame());
    EXPECT_FALSE(writer_l.Finish());
    EXPECT_EQ(SizeOf(file_m), size_l);
    Played played_l = ReadRecording(file_m);
    ExpectPrefix(written_m, played_l);
    EXPECT_EQ(played_l.frames.size(), 71u);
    EXPECT_EQ(played_l.end.why, Why::Signal);
    EXPECT_EQ(played_l.end.signal, 11);
    EXPECT_EQ(played_l.end.text, "the recording ends at frame 71: ended by signal 11");
    // A signal between the run's rewrite and the writer's note of it: the file holds one frame
    // more than the end record counts, and that frame was whole. Two more cannot be.
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    ASSERT_EQ(bytes_l[runAt_l], static_cast<std::uint8_t>(RunRecord::Kind::Run));
    ASSERT_EQ(bytes_l[runAt_l + 1], 4u);
    ASSERT_EQ(bytes_l[runAt_l + 2], 10u);
    for (std::uint8_t count_l : {std::uint8_t(11), std::uint8_t(12)})
    {
        // The run's frames 11 and 12 of the shape of its 10th: its count and shape bits.
        std::uint8_t payload_l[4];
        std::copy(bytes_l.begin() + static_cast<std::ptrdiff_t>(runAt_l + 2),
                  bytes_l.begin() + static_cast<std::ptrdiff_t>(runAt_l + 6), payload_l);
        int shape_l = (payload_l[3] >> 2) & 3;
        payload_l[0] = count_l;
        payload_l[3] = static_cast<std::uint8_t>(payload_l[3] | shape_l << 4 | shape_l << 6);
        payload_l[3] &= static_cast<std::uint8_t>(count_l == 11 ? 0x3F : 0xFF);
        std::vector<std::uint8_t> run_l;
        RunRecordCoding::PutRecord(run_l, RunRecord::Kind::Run, payload_l, 4);
        std::vector<std::uint8_t> raced_l = bytes_l;
        std::copy(run_l.begin(), run_l.end(),
                  raced_l.begin() + static_cast<std::ptrdiff_t>(runAt_l));
        Played raced_r = ReadBytes(raced_l);
        ExpectPrefix(written_m, raced_r);
        EXPECT_EQ(raced_r.frames.size(), count_l == 11 ? 72u : 73u);
        EXPECT_EQ(raced_r.end.why, count_l == 11 ? Why::Signal : Why::Malformed)
            << raced_r.end.text;
    }
}

// A frame of as many readings as a frame is recorded with is read back; one more stops the
// recording, the frames before it kept, and a reader holds no more for a frame either.
TEST_F(RunRecordTest, FrameOfMoreReadingsThanTheLargestStopsTheRecording)
{
    RunRecordWriter writer_l;
    std::string error_l;
    ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
    for (std::size_t extra_l = 0; extra_l < 2; ++extra_l)
    {
        for (std::size_t reading_l = 0; reading_l + 1 < RunRecord::largestFrame_c + extra_l;
             ++reading_l)
        {
            writer_l.Message(WM_MOUSEMOVE, 0, static_cast<LPARAM>(reading_l));
        }
        writer_l.Checks(1, 2);
        EXPECT_EQ(writer_l.EndFrame(), extra_l == 0);
    }
    EXPECT_NE(writer_l.Error().find("frame 1 took 65537 readings"), std::string::npos)
        << writer_l.Error();
    Played played_l = ReadRecording(file_m);
    ASSERT_EQ(played_l.frames.size(), 1u) << played_l.error;
    EXPECT_EQ(played_l.frames[0].readings.size(), RunRecord::largestFrame_c);
    EXPECT_EQ(played_l.end.why, Why::NoEndRecord);
    // The same frame with one message more, as a damaged or made file could hold it.
    std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    std::vector<std::uint8_t> payload_l;
    for (std::size_t reading_l = 0; reading_l <= RunRecord::largestFrame_c; ++reading_l)
    {
        RunRecordCoding::PutMessage(payload_l, WM_MOUSEMOVE, 0, 0);
    }
    RunRecordCoding::PutRecord(bytes_l, RunRecord::Kind::Frame, payload_l.data(), payload_l.size());
    played_l = ReadBytes(bytes_l);
    EXPECT_EQ(played_l.frames.size(), 1u);
    EXPECT_NE(played_l.end.text.find("a frame of more readings than a frame is recorded with"),
              std::string::npos)
        << played_l.end.text;
}

std::uint32_t Next(std::uint32_t& noise_p)
{
    noise_p ^= noise_p << 13;
    noise_p ^= noise_p >> 17;
    noise_p ^= noise_p << 5;
    return noise_p;
}

// A few random edits: bytes changed, put in, taken out, repeated, or the end cut off.
std::vector<std::uint8_t> Mutated(const std::vector<std::uint8_t>& bytes_p, std::uint32_t& noise_p)
{
    std::vector<std::uint8_t> bytes_l = bytes_p;
    int edits_l = 1 + static_cast<int>(Next(noise_p) % 8);
    for (int edit_l = 0; edit_l < edits_l && !bytes_l.empty(); ++edit_l)
    {
        std::size_t at_l = Next(noise_p) % bytes_l.size();
        std::size_t span_l = std::min<std::size_t>(1 + Next(noise_p) % 16, bytes_l.size() - at_l);
        auto where_l = bytes_l.begin() + static_cast<std::ptrdiff_t>(at_l);
        switch (Next(noise_p) % 6)
        {
        case 0:
            bytes_l[at_l] ^= static_cast<std::uint8_t>(1u << (Next(noise_p) % 8));
            break;
        case 1:
            bytes_l[at_l] = static_cast<std::uint8_t>(Next(noise_p));
            break;
        case 2:
            bytes_l.insert(where_l, static_cast<std::uint8_t>(Next(noise_p)));
            break;
        case 3:
            bytes_l.erase(where_l, where_l + static_cast<std::ptrdiff_t>(span_l));
            break;
        case 4:
        {
            std::vector<std::uint8_t> chunk_l(where_l,
                                              where_l + static_cast<std::ptrdiff_t>(span_l));
            bytes_l.insert(bytes_l.begin() +
                               static_cast<std::ptrdiff_t>(Next(noise_p) % bytes_l.size()),
                           chunk_l.begin(), chunk_l.end());
            break;
        }
        default:
            bytes_l.resize(at_l);
            break;
        }
    }
    return bytes_l;
}

// 2,000 damaged copies: each refused with a reason or read to an end that says where, its
// frames numbered in order. The sanitized build runs it under ASan, UBSan and LSan.
TEST_F(RunRecordTest, MutatedRecordingsAreReadToANamedEndOrRefused)
{
    Record(true);
    const std::vector<std::uint8_t> bytes_l = Bytes(file_m);
    std::uint32_t noise_l = 0x9E3779B9u;
    int read_l = 0, damaged_l = 0;
    for (int copy_l = 0; copy_l < 2000; ++copy_l)
    {
        SCOPED_TRACE("copy " + std::to_string(copy_l));
        RunRecordReader reader_l;
        std::string error_l;
        if (!reader_l.Take(Mutated(bytes_l, noise_l), error_l))
        {
            ASSERT_FALSE(error_l.empty());
            continue;
        }
        Frame frame_l;
        std::uint64_t frames_l = 0;
        // A changed run count may ask for billions: a few more than written is enough.
        while (frames_l < 100000 && reader_l.NextFrame(frame_l))
        {
            ASSERT_EQ(frame_l.number, frames_l++);
        }
        if (frames_l < 100000)
        {
            ASSERT_NE(reader_l.End().why, Why::NotYet);
            std::string prefix_l = "the recording ends at frame " + std::to_string(frames_l);
            ASSERT_EQ(reader_l.End().text.rfind(prefix_l, 0), 0u) << reader_l.End().text;
        }
        ++read_l;
        damaged_l += reader_l.End().why != Why::Normal;
    }
    // Most edits fall past the header, a hundredth of the file: those copies are read, and
    // found damaged.
    EXPECT_GT(read_l, 1700);
    EXPECT_GT(damaged_l, 1700);
}

// An hour of play, a deterministic count of bytes: under 5 MB at 60 frames a second, and
// under that at 1,000 too, its clocks steady or jittered (0 or 1 ms late at random, so its
// quiet frames take a few shapes), jitter costing it almost nothing.
TEST_F(RunRecordTest, AnHourOfPlayIsUnderFiveMegabytesUnthrottledAndJitteredToo)
{
    struct Case
    {
        int rate;
        bool jitter;
    };
    const Case cases_l[] = {{60, false}, {60, true}, {1000, false}, {1000, true}};
    std::uint64_t hourly_l[4] = {};
    for (int index_l = 0; index_l < 4; ++index_l)
    {
        RunRecordWriter writer_l;
        std::string error_l;
        ASSERT_TRUE(writer_l.Open(file_m, HeaderOf(), error_l)) << error_l;
        // Ten minutes at 1,000 frames a second, times six: each minute is coded alike.
        int seconds_l = cases_l[index_l].rate == 60 ? 3600 : 600;
        std::uint64_t frames_l = std::uint64_t(cases_l[index_l].rate) * seconds_l;
        PlayScript play_l(cases_l[index_l].rate, cases_l[index_l].jitter);
        for (std::uint64_t frame_l = 0; frame_l < frames_l; ++frame_l)
        {
            play_l.Frame(writer_l, frame_l + 1 == frames_l);
        }
        ASSERT_TRUE(writer_l.Finish()) << writer_l.Error();
        hourly_l[index_l] = SizeOf(file_m) * (3600 / seconds_l);
        Played played_l = ReadRecording(file_m);
        EXPECT_EQ(played_l.frames.size(), frames_l);
        EXPECT_EQ(played_l.end.why, Why::Normal);
    }
    const std::uint64_t fiveMegabytes_l = 5000000;
    for (std::uint64_t hourly_r : hourly_l)
    {
        EXPECT_LT(hourly_r, fiveMegabytes_l);
    }
    EXPECT_LT(hourly_l[1], hourly_l[0] + hourly_l[0] / 20);
    EXPECT_LT(hourly_l[3], hourly_l[2] + hourly_l[2] / 20);
    std::printf(
        "an hour of play: %llu bytes at 60 frames/s (%llu jittered), %llu at 1,000 "
        "(%llu jittered)\n",
        static_cast<unsigned long long>(hourly_l[0]), static_cast<unsigned long long>(hourly_l[1]),
        static_cast<unsigned long long>(hourly_l[2]), static_cast<unsigned long long>(hourly_l[3]));
}
} // namespace
