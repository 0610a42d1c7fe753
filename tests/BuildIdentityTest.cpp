// The build identity of this test program and of two helpers that print their own, one linked
// with a build-ID note and one without, compared with what readelf reads from the files.
#include "BuildIdentity.h"
#include "FreshDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace
{
std::string Output(const std::string& command_p)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe_l(popen(command_p.c_str(), "r"), pclose);
    EXPECT_TRUE(pipe_l) << command_p;
    std::string output_l;
    char buffer_l[4096];
    std::size_t read_l = 0;
    while (pipe_l && (read_l = std::fread(buffer_l, 1, sizeof buffer_l, pipe_l.get())) > 0)
    {
        output_l.append(buffer_l, read_l);
    }
    return output_l;
}

// "gnu-build-id:" and the note's bits as readelf shows them, or empty without a note.
std::string ReadelfIdentity(const std::string& file_p)
{
    std::istringstream notes_l(Output(ORRIVANE_READELF " -n '" + file_p + "'"));
    std::string word_l;
    while (notes_l >> word_l)
    {
        if (word_l == "ID:" && notes_l >> word_l)
        {
            return "gnu-build-id:" + word_l;
        }
    }
    return std::string();
}

void Write(const std::string& file_p, const std::string& bytes_p)
{
    std::ofstream(file_p, std::ios::binary) << bytes_p;
}

std::string Read(const std::string& file_p)
{
    std::ifstream in_l(file_p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in_l), std::istreambuf_iterator<char>());
}

class BuildIdentityTest : public FreshDirectory
{
};
} // namespace

TEST_F(BuildIdentityTest, ThisProgramIsKnownByTheBuildIdReadelfShowsComputedOnce)
{
    std::string expected_l = ReadelfIdentity(std::filesystem::read_symlink("/proc/self/exe"));
    ASSERT_NE(expected_l, "") << "the test program was linked without a build-ID note";
    EXPECT_EQ(BuildIdentity::OfThisProgram(), expected_l);
    EXPECT_EQ(&BuildIdentity::OfThisProgram(), &BuildIdentity::OfThisProgram());
}

struct HelperCase
{
    const char* name;
    const char* file;
    bool hasNote;
};

std::ostream& operator<<(std::ostream& out_p, const HelperCase& case_p)
{
    return out_p << case_p.name;
}

class BuildIdentityHelperTest : public BuildIdentityTest,
                                public ::testing::WithParamInterface<HelperCase>
{
};

// Run twice, a program says the same; with a note it is the note, without one the hash of
// its file.
TEST_P(BuildIdentityHelperTest, AProgramRunTwiceGivesTheSameIdentity)
{
    const HelperCase& case_l = GetParam();
    std::string first_l = Output(std::string("'") + case_l.file + "'");
    EXPECT_EQ(Output(std::string("'") + case_l.file + "'"), first_l);
    std::string readelf_l = ReadelfIdentity(case_l.file);
    if (case_l.hasNote)
    {
        ASSERT_NE(readelf_l, "");
        EXPECT_EQ(first_l, readelf_l + "\n");
    }
    else
    {
        ASSERT_EQ(readelf_l, "") << "the helper was meant to have no note";
        EXPECT_EQ(first_l.rfind("file-fnv1a64:", 0), 0u) << first_l;
        EXPECT_EQ(first_l, BuildIdentity::OfFile(case_l.file) + "\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, BuildIdentityHelperTest,
    ::testing::Values(HelperCase{"WithNote", ORRIVANE_IDENTITY_HELPER, true},
                      HelperCase{"WithoutNote", ORRIVANE_IDENTITY_HELPER_WITHOUT_NOTE, false}),
    [](const ::testing::TestParamInfo<HelperCase>& info_p) { return info_p.param.name; });

// The 64-bit FNV-1a of no bytes and of "a", then a copy of a program, the same copy with its
// last byte changed, and a file that is not there.
TEST_F(BuildIdentityTest, AFileIsKnownByTheHashOfItsBytes)
{
    Write("empty", "");
    Write("a", "a");
    EXPECT_EQ(BuildIdentity::OfFile("empty"), "file-fnv1a64:cbf29ce484222325");
    EXPECT_EQ(BuildIdentity::OfFile("a"), "file-fnv1a64:af63dc4c8601ec8c");

    std::string program_l = Read(ORRIVANE_IDENTITY_HELPER_WITHOUT_NOTE);
    ASSERT_GT(program_l.size(), 100000u);
    Write("copy", program_l);
    program_l.back() = static_cast<char>(program_l.back() ^ 1);
    Write("changed", program_l);
    std::string copy_l = BuildIdentity::OfFile("copy");
    EXPECT_EQ(copy_l, BuildIdentity::OfFile(ORRIVANE_IDENTITY_HELPER_WITHOUT_NOTE));
    EXPECT_EQ(BuildIdentity::OfFile("copy"), copy_l);
    EXPECT_NE(BuildIdentity::OfFile("changed"), copy_l);
    EXPECT_NE(BuildIdentity::OfFile(ORRIVANE_IDENTITY_HELPER), copy_l);
    EXPECT_EQ(BuildIdentity::OfFile("missing"), "");
    EXPECT_EQ(BuildIdentity::OfFile("."), "");
}
