// Recording files: a session comes back as it was saved, and anything else is refused with a
// reason before any of it is taken.
#include "OrrivaneTestKit.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using namespace OrrivaneTestKit;

Session SmallSession()
{
    Session session_l;
    session_l.nextTick_m = 4000;
    session_l.frames_m = 3;
    session_l.tickReadings_m = {4001, 4002, 4035, 4070};
    session_l.programClockReadings_m = {10, 45};
    session_l.messages_m = {{0, WM_KEYDOWN, KeysAndButtons::RIGHTARROW_KEYBOARD, 1},
                            {2, WM_KEYUP, KeysAndButtons::RIGHTARROW_KEYBOARD, 0xC0000001}};
    return session_l;
}

void Write(const std::string& file_p, const std::vector<std::uint8_t>& bytes_p)
{
    std::ofstream out_l(file_p, std::ios::binary | std::ios::trunc);
    out_l.write(reinterpret_cast<const char*>(bytes_p.data()),
                static_cast<std::streamsize>(bytes_p.size()));
}

// Tests run side by side: each has files of its own.
std::string FileOf(const std::string& name_p)
{
    return testing::TempDir() + testing::UnitTest::GetInstance()->current_test_info()->name() +
           "-" + name_p;
}

// Refused means: false, a reason naming the file, and the session left as it was.
void ExpectRefused(const std::vector<std::uint8_t>& bytes_p, const std::string& reason_p)
{
    std::string file_l = FileOf("bad.orvrec");
    Write(file_l, bytes_p);
    Session session_l;
    session_l.frames_m = 77;
    std::string error_l;
    EXPECT_FALSE(session_l.Load(file_l, error_l)) << bytes_p.size() << " bytes";
    EXPECT_NE(error_l.find(file_l + ": "), std::string::npos) << error_l;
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
    EXPECT_EQ(loaded_l.Encode(), SmallSession().Encode());
    EXPECT_EQ(loaded_l.tickReadings_m, SmallSession().tickReadings_m);
    EXPECT_EQ(loaded_l.messages_m[1].lParam, 0xC0000001);
}

TEST(SessionFileTest, EmptyFileIsRefused)
{
    ExpectRefused({}, "empty");
}

TEST(SessionFileTest, FileTruncatedAtAnyByteIsRefused)
{
    std::vector<std::uint8_t> whole_l = SmallSession().Encode();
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
} // namespace
