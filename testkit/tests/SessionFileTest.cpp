// Recording files: a session comes back as it was saved, and anything else is refused with a
// reason before any of it is taken. What is no regular file: SessionFileKindsTest.cpp.
#include "OrrivaneTestKit.h"
#include "SessionFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace
{
using namespace OrrivaneTestKit;

using SessionFiles::FileOf;
using SessionFiles::SmallSession;
using SessionFiles::Write;

// Refused means: false, a reason naming the file, and the session left as it was.
void ExpectRefused(const std::vector<std::uint8_t>& bytes_p, const std::string& reason_p)
{
    std::string file_l = FileOf("bad.orvrec");
    Write(file_l, bytes_p);
    Session session_l;
    // Set to a value of its own, so that a failed Load that had changed the session would show.
    session_l.frames_m = 77;
    std::string error_l;
    EXPECT_FALSE(session_l.Load(file_l, error_l)) << bytes_p.size() << " bytes";
    EXPECT_NE(error_l.find(file_l + ": "), std::string::npos) << error_l;
    // An empty reason is found in any text, so with "" only the file's name is asked for.
    EXPECT_NE(error_l.find(reason_p), std::string::npos) << error_l;
    EXPECT_EQ(session_l.frames_m, 77u);
}

TEST(SessionFileTest, SavedSessionLoadsAsItWas)
{
    std::string file_l = FileOf("good.orvrec");
    std::string error_l;
    ASSERT_TRUE(SmallSession().Save(file_l, error_l)) << error_l;
    Session loaded_l;
    ASSERT_TRUE(loaded_l.Load(file_l, error_l)) << error_l;
    // Both sides pass through Encode, which would hide a field it left out, so the next two checks
    // read the loaded fields themselves.
    EXPECT_EQ(loaded_l.Encode(), SmallSession().Encode());
    EXPECT_EQ(loaded_l.tickReadings_m, SmallSession().tickReadings_m);
    // Bit 31 is set, so an lParam sign-extended from 32 bits on the way would differ.
    EXPECT_EQ(loaded_l.messages_m[1].lParam, 0xC0000001);
}

TEST(SessionFileTest, EmptyFileIsRefused)
{
    ExpectRefused({}, "empty");
}

TEST(SessionFileTest, FileTruncatedAtAnyByteIsRefused)
{
    std::vector<std::uint8_t> whole_l = SmallSession().Encode();
    // Length 0 is left to EmptyFileIsRefused, which expects another reason, and the full length is
    // a good file.
    for (std::size_t length_l = 1; length_l < whole_l.size(); ++length_l)
    {
        ExpectRefused(std::vector<std::uint8_t>(whole_l.begin(), whole_l.begin() + length_l),
                      "truncated");
    }
}

TEST(SessionFileTest, FileWithAnyByteFlippedIsRefused)
{
    std::vector<std::uint8_t> whole_l = SmallSession().Encode();
    for (std::size_t index_l = 0; index_l < whole_l.size(); ++index_l)
    {
        std::vector<std::uint8_t> flipped_l = whole_l;
        // 0x5A has bits set, so the byte changes whatever it was. Which check then trips depends
        // on the byte hit, so no reason is asked for.
        flipped_l[index_l] ^= 0x5A;
        ExpectRefused(flipped_l, "");
    }
}

TEST(SessionFileTest, FileOfAnotherVersionIsRefusedByItsVersion)
{
    std::vector<std::uint8_t> bytes_l = SmallSession().Encode();
    bytes_l[8] = 2;
    // With its checksum made good again, only the version is wrong.
    std::uint32_t crc_l = Crc32(bytes_l.data(), bytes_l.size() - 4);
    for (int index_l = 0; index_l < 4; ++index_l)
    {
        // The checksum is the last four bytes, lowest byte first, and covers all before them:
        // 0x11223344 is stored as 44 33 22 11.
        bytes_l[bytes_l.size() - 4 + index_l] = static_cast<std::uint8_t>(crc_l >> (8 * index_l));
    }
    ExpectRefused(bytes_l, "version 2; this kit reads version 1");
}

TEST(SessionFileTest, MissingFileIsRefused)
{
    Session session_l;
    std::string error_l;
    EXPECT_FALSE(session_l.Load(FileOf("none.orvrec"), error_l));
    EXPECT_NE(error_l.find("cannot open"), std::string::npos) << error_l;
}

// A damaged session with its checksum made good by Encode: only what it says is wrong.
struct DamagedSession
{
    const char* name;
    std::function<void(Session&)> damage;
    const char* reason;
};

void PrintTo(const DamagedSession& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class DamagedSessionTest : public testing::TestWithParam<DamagedSession>
{
};

TEST_P(DamagedSessionTest, SessionNoRunCouldHaveRecordedIsRefusedByItsFault)
{
    Session session_l = SmallSession();
    GetParam().damage(session_l);
    // The fault must be found twice, in memory here and by Load below, which needs Encode to write
    // a faulty session without refusing it.
    EXPECT_NE(session_l.Problem(), "");
    ExpectRefused(session_l.Encode(), GetParam().reason);
}

InputMessage Sent(int frame_p, UINT message_p, WPARAM wParam_p)
{
    return InputMessage{frame_p, message_p, wParam_p, 0};
}

// SmallSession holds messages 0 and 1, so an appended one is message 2. Its frames are 0 to 2, and
// frame 3 is allowed for what comes after the last, so a message at 4 lies outside. The frame
// count 0x7FFFFFFF is within range, so it is refused by the comparison with the tick readings
// instead. WM_USER + 7 is 1024 + 7, printed as 0x407.
const DamagedSession damagedSessions_c[] = {
    {"FrameCountOfTwoToThe31", [](Session& s_p) { s_p.frames_m = 0x80000000u; },
     "frame count 2147483648 is beyond 2147483647"},
    {"FrameCountOfAllOnes", [](Session& s_p) { s_p.frames_m = 0xFFFFFFFFu; },
     "frame count 4294967295 is beyond 2147483647"},
    {"FrameCountOfTwoToThe31LessOne", [](Session& s_p) { s_p.frames_m = 0x7FFFFFFFu; },
     "counts 2147483647 frames but holds 4 tick readings"},
    {"MoreFramesThanTickReadings", [](Session& s_p) { s_p.tickReadings_m.resize(2); },
     "counts 3 frames but holds 2 tick readings"},
    {"MoreFramesThanProgramClockReadings",
     [](Session& s_p) { s_p.programClockReadings_m.resize(1); },
     "counts 3 frames but holds 1 program-clock readings"},
    {"TickCountRunningBackwards", [](Session& s_p) { s_p.tickReadings_m[2] = 3990; },
     "tick count runs backwards: reading 2 is 3990 ms after 4002 ms"},
    {"TickCountJumpingBackAcrossTheWrap",
     [](Session& s_p) {
         // Still four readings, so the frame count is no fault. From 40 to 0xFFFFFFF0 is a step of
         // -56 in 32 bits, backwards, while a true wrap such as 0xFFFFFFFF to 5 is a step of +6.
         s_p.tickReadings_m = {5, 40, 0xFFFFFFF0u, 0xFFFFFFFFu};
     },
     "tick count runs backwards: reading 2"},
    {"ProgramClockRunningBackwards", [](Session& s_p) { s_p.programClockReadings_m[2] = 30; },
     "program clock runs backwards: program-clock reading 2 is 30 ms after 45 ms"},
    {"ProgramClockBeforeTheProgramStarted",
     [](Session& s_p) { s_p.programClockReadings_m[0] = -5; },
     "program-clock reading 0 is -5 ms, outside the program's run"},
    {"ProgramClockBeyondTheLoopsSeconds",
     [](Session& s_p) { s_p.programClockReadings_m[2] = std::int64_t(1) << 50; },
     "program-clock reading 2 is 1125899906842624 ms, outside the program's run"},
    {"MessagesOutOfFrameOrder",
     [](Session& s_p) { std::swap(s_p.messages_m[0], s_p.messages_m[1]); },
     "message 1 (WM_KEYDOWN, frame 0) comes after one of frame 2: they are out of order"},
    {"MessageAfterTheFrameAfterTheLast",
     [](Session& s_p) { s_p.messages_m.push_back(Sent(4, WM_KEYUP, 37)); },
     "message 2 (WM_KEYUP, frame 4) lies outside the recording's frames, 0 to 3"},
    {"MessageBeforeFrameZero",
     [](Session& s_p) { s_p.messages_m.insert(s_p.messages_m.begin(), Sent(-1, WM_KEYUP, 37)); },
     "message 0 (WM_KEYUP, frame -1) lies outside the recording's frames"},
    {"MessageTheLayerNeverPosts",
     [](Session& s_p) { s_p.messages_m.push_back(Sent(2, WM_USER + 7, 0)); },
     "message 2 (0x407, frame 2) is neither input nor a window message the layer posts"},
    {"PaintMessage", [](Session& s_p) { s_p.messages_m.push_back(Sent(2, WM_PAINT, 0)); },
     "message 2 (0xF, frame 2) is neither input"},
    {"SystemCommandOtherThanClose",
     [](Session& s_p) { s_p.messages_m.push_back(Sent(3, WM_SYSCOMMAND, SC_MINIMIZE)); },
     "message 2 (WM_SYSCOMMAND, frame 3) carries 0xF020, which the layer never sends"},
    {"KeyCodeBeyondEightBits", [](Session& s_p) { s_p.messages_m[0].wParam = 0x1FF; },
     "message 0 (WM_KEYDOWN, frame 0) carries 0x1FF"},
    {"ActivationOtherThanOnOrOff",
     [](Session& s_p) { s_p.messages_m.push_back(Sent(2, WM_ACTIVATE, WA_CLICKACTIVE)); },
     "message 2 (WM_ACTIVATE, frame 2) carries 0x2"},
    {"CloseBeforeTheLastFrame",
     [](Session& s_p) { s_p.messages_m.insert(s_p.messages_m.begin() + 1, Sent(1, WM_CLOSE, 0)); },
     "message 1 (WM_CLOSE, frame 1) closes the window, yet frames follow it"},
    {"CloseBoxBeforeTheLastFrame",
     [](Session& s_p) { s_p.messages_m.push_back(Sent(2, WM_SYSCOMMAND, SC_CLOSE)); },
     "message 2 (WM_SYSCOMMAND, frame 2) closes the window"},
    {"FrameRunWhileTheWindowIsInactive",
     [](Session& s_p) {
         // Goes between the messages of frames 0 and 2 to keep them in order; nothing activates
         // the window again before frame 1.
         s_p.messages_m.insert(s_p.messages_m.begin() + 1, Sent(1, WM_ACTIVATE, WA_INACTIVE));
     },
     "message 1 (WM_ACTIVATE, frame 1) leaves the window inactive, yet frame 1 runs"},
};

INSTANTIATE_TEST_SUITE_P(Faults, DamagedSessionTest, testing::ValuesIn(damagedSessions_c),
                         [](const testing::TestParamInfo<DamagedSession>& info_p) {
                             return std::string(info_p.param.name);
                         });

// What real runs do write: the tick count wrapping at 2^32 ms, the window deactivated and
// active again before the next frame, and the close with the messages after the last frame.
TEST(SessionFileTest, SessionsRealRunsWriteAreLoaded)
{
    Session session_l = SmallSession();
    // Steps of 15, 6 and 35 ms: the one from 0xFFFFFFFF to 5 crosses 2^32 and must count as
    // forwards.
    session_l.tickReadings_m = {0xFFFFFFF0u, 0xFFFFFFFFu, 5, 40};
    // All four belong to frame 1, so they go between those of frames 0 and 2. The last makes the
    // window active again, without which frame 1 could not run.
    session_l.messages_m.insert(session_l.messages_m.begin() + 1,
                                {Sent(1, WM_ACTIVATE, WA_INACTIVE), Sent(1, WM_ACTIVATEAPP, 0),
                                 Sent(1, WM_ACTIVATEAPP, 1), Sent(1, WM_ACTIVATE, WA_ACTIVE)});
    // Frame 3 follows the last of the three, so no frame runs after these messages and the window
    // may end inactive and closed.
    session_l.messages_m.push_back(Sent(3, WM_ACTIVATE, WA_INACTIVE));
    session_l.messages_m.push_back(Sent(3, WM_KEYDOWN, KeysAndButtons::F4_KEYBOARD));
    session_l.messages_m.push_back(Sent(3, WM_CLOSE, 0));
    session_l.messages_m.push_back(Sent(3, WM_SYSCOMMAND, SC_CLOSE));
    EXPECT_EQ(session_l.Problem(), "");
    std::string file_l = FileOf("real.orvrec");
    Write(file_l, session_l.Encode());
    Session loaded_l;
    std::string error_l;
    ASSERT_TRUE(loaded_l.Load(file_l, error_l)) << error_l;
    EXPECT_EQ(loaded_l.Encode(), session_l.Encode());
}

} // namespace
