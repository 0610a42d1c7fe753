// Frames made from pixels, compared with a reference file: a comparison that fails saves the
// frame where the test's build writes, as the reference's name with .actual.png added, and
// says how many pixels differ, where the first is, and both files; colours print as 0xRRGGBB.
#include "OrrivaneTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace OrrivaneTestKit;

// Four by three, every pixel its own colour.
const std::vector<std::uint32_t> picture_c = {0x102030FF, 0x405060FF, 0x708090FF, 0xA0B0C0FF, //
                                              0x112233FF, 0x445566FF, 0x778899FF, 0xAABBCCFF, //
                                              0x000000FF, 0xFFFFFFFF, 0xFF0000FF, 0x00FF00FF};

// The pixels lie row by row, four to a row, so index 6 is column 2 of row 1. The index is not
// checked and must be 0 to 11.
std::vector<std::uint32_t> WithPixel(int index_p, std::uint32_t rgba_p)
{
    std::vector<std::uint32_t> pixels_l = picture_c;
    pixels_l[static_cast<std::size_t>(index_p)] = rgba_p;
    return pixels_l;
}

struct Comparison
{
    // Becomes the last part of the test's name, where gtest takes only letters, digits and
    // underscores, and no two alike.
    const char* name;
    Frame frame;
    const char* reference;
    // The largest difference a colour channel may have and still match, so 0 asks for equal
    // colours.
    int tolerance;
    // What the message says besides the two files; nothing when the frames match.
    std::vector<std::string> said;
};

// gtest finds this by argument-dependent lookup, so it must stay in Comparison's namespace; a
// failure then names the case instead of dumping its bytes.
void PrintTo(const Comparison& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class ReferenceComparisonTest : public testing::TestWithParam<Comparison>
{
};

TEST_P(ReferenceComparisonTest, SavesAFrameThatDiffersAndNamesBothFiles)
{
    const Comparison& case_l = GetParam();
    std::string error_l;
    ASSERT_TRUE(Frame::FromRgba(4, 3, picture_c).SavePng("reference.png", error_l)) << error_l;
    std::filesystem::create_directory("out");
    // Named with the platform's separator, as the kit names it.
    const std::string actual_l =
        (std::filesystem::path("out") / (std::string(case_l.reference) + ".actual.png")).string();
    // Left by an earlier failure: a match removes it, a failure replaces it.
    ASSERT_TRUE(Frame::FromRgba(1, 1, {0xFFFFFFFF}).SavePng(actual_l, error_l)) << error_l;

    std::string message_l =
        case_l.frame.CompareWithReference(case_l.reference, case_l.tolerance, "out");
    if (case_l.said.empty())
    {
        EXPECT_EQ(message_l, "");
        EXPECT_FALSE(std::filesystem::exists(actual_l));
        return;
    }
    for (const std::string& said_l : case_l.said)
    {
        EXPECT_NE(message_l.find(said_l), std::string::npos) << said_l << " in: " << message_l;
    }
    EXPECT_NE(message_l.find(case_l.reference), std::string::npos) << message_l;
    EXPECT_NE(message_l.find("saved as " + actual_l), std::string::npos) << message_l;
    Frame saved_l;
    ASSERT_TRUE(Frame::LoadPng(actual_l, saved_l, error_l)) << error_l;
    EXPECT_TRUE(saved_l == case_l.frame);
}

// Pixel 6 goes from 0x778899 to 0x7A8B9C, 3 more in each channel: tolerance 3 accepts it, 2 does
// not. AlphaAlone changes the last byte from 0xFF to 0x00 and still matches at 0, so alpha is not
// compared. OtherSize holds the same twelve values in the same order, yet all 12 count as
// different because the sizes differ. NoReference relies on nothing here writing missing.png.
INSTANTIATE_TEST_SUITE_P(
    Frames, ReferenceComparisonTest,
    testing::Values(
        Comparison{"Same", Frame::FromRgba(4, 3, picture_c), "reference.png", 0, {}},
        Comparison{"WithinTolerance",
                   Frame::FromRgba(4, 3, WithPixel(6, 0x7A8B9CFF)),
                   "reference.png",
                   3,
                   {}},
        Comparison{"OnePixelBeyondTolerance",
                   Frame::FromRgba(4, 3, WithPixel(6, 0x7A8B9CFF)),
                   "reference.png",
                   2,
                   {"1 pixels differ by more than 2", "(2, 1): 0x7A8B9C where the reference has "
                                                      "0x778899"}},
        Comparison{
            "AlphaAlone", Frame::FromRgba(4, 3, WithPixel(6, 0x77889900)), "reference.png", 0, {}},
        Comparison{"OtherSize",
                   Frame::FromRgba(3, 4, picture_c),
                   "reference.png",
                   0,
                   {"12 pixels differ", "the frame is 3 x 4, the reference 4 x 3"}},
        Comparison{"NoReference",
                   Frame::FromRgba(4, 3, picture_c),
                   "missing.png",
                   0,
                   {"cannot read image missing.png"}}),
    [](const testing::TestParamInfo<Comparison>& info_p) {
        return std::string(info_p.param.name);
    });

// Without a folder the frame goes beside the test executable, out of the folder it runs in.
TEST(ReferenceComparisonTest, SavesBesideTheTestExecutableByDefault)
{
    std::string error_l;
    ASSERT_TRUE(Frame::FromRgba(4, 3, picture_c).SavePng("kit-reference.png", error_l)) << error_l;
    const std::string actual_l =
        (std::filesystem::path(Frame::OutputFolder()) / "kit-reference.png.actual.png").string();
    std::string message_l =
        Frame::FromRgba(4, 3, WithPixel(0, 0x000000FF)).CompareWithReference("kit-reference.png");
    EXPECT_NE(message_l.find("saved as " + actual_l), std::string::npos) << message_l;
    EXPECT_TRUE(std::filesystem::exists(actual_l));
    EXPECT_FALSE(std::filesystem::exists("kit-reference.png.actual.png"));
    const std::filesystem::path executable_l(ORRIVANE_TESTKIT_TEST_EXECUTABLE);
    EXPECT_TRUE(std::filesystem::equivalent(
        std::filesystem::path(Frame::OutputFolder()) / executable_l.filename(), executable_l));
    std::filesystem::remove(actual_l);
}

TEST(ColourTest, PrintsAsSixHexDigits)
{
    EXPECT_EQ(testing::PrintToString(Colour::Of(0x12AB05)), "0x12AB05");
    EXPECT_EQ(testing::PrintToString(Colour{0, 0, 7}), "0x000007");
    EXPECT_EQ(Colour::Of(0xA0B0C0).Rgb(), 0xA0B0C0u);
    EXPECT_EQ(Colour::Of(0xFFA0B0C0), Colour::Of(0xA0B0C0)) << "the top byte is no colour";
}

TEST(FrameTest, ColourAtAndAtReadThePixelFromTheTopLeft)
{
    Frame frame_l = Frame::FromRgba(4, 3, picture_c);
    // Column 1 of row 1 is index 1 * 4 + 1 = 5, 0x445566FF, whose alpha byte is dropped.
    EXPECT_EQ(frame_l.ColourAt(1, 1), Colour::Of(0x445566));
    EXPECT_EQ(frame_l.At(3, 2), 0x00FF00u);
    EXPECT_EQ(frame_l.ColourAt(3, 0), Colour::Of(0xA0B0C0));
    // The two pixels differ only in their row, so a reading that ignored y would fail here.
    EXPECT_NE(frame_l.ColourAt(0, 0), frame_l.ColourAt(0, 1));
}

TEST(FrameTest, CountIsOfTheRectangleAlone)
{
    Frame frame_l = Frame::FromRgba(3, 2,
                                    {0xFF0000FF, 0xFF0000FF, 0x0000FFFF, //
                                     0xFF0000FF, 0x0000FFFF, 0xFF0000FF});
    const Colour red_l = Colour::Of(0xFF0000);
    EXPECT_EQ(frame_l.Count(red_l, 0, 0, 3, 2), 4);
    // In columns 1 and 2 only (1, 0) and (2, 1) are red; the two reds of column 0 are left out.
    EXPECT_EQ(frame_l.Count(red_l, 1, 0, 3, 2), 2);
    EXPECT_EQ(frame_l.Count(red_l, 0, 1, 1, 2), 1);
    EXPECT_EQ(frame_l.Count(Colour::Of(0x0000FF), 2, 0, 3, 1), 1);
    EXPECT_EQ(frame_l.Count(Colour::Of(0x00FF00), 0, 0, 3, 2), 0);
}
} // namespace
