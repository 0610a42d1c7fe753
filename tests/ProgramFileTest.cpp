// A relative file name a game loads is looked for in the working directory, then in the
// executable's folder; a file in neither is refused naming both places.
#include "Environment.h"
#include "ExecutableFile.h"
#include "FontQRV.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "Sound.h"
#include "TestFrames.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
struct Loader
{
    const char* name;
    // Writes a file the loader takes.
    std::function<void(const std::string&)> write;
    // Loads the file, giving the load's error.
    std::function<bool(const std::string&, std::string&)> load;
};

// A tenth of a second of 16-bit mono silence at 44.1 kHz.
void WriteWave(const std::string& file_p)
{
    const std::uint32_t samples_l = 4410;
    auto le_l = [](std::uint32_t value_p, int bytes_p) {
        std::string out_l;
        for (int i_l = 0; i_l < bytes_p; ++i_l)
        {
            out_l += static_cast<char>((value_p >> (8 * i_l)) & 0xFF);
        }
        return out_l;
    };
    const std::string wave_l = "RIFF" + le_l(36 + samples_l * 2, 4) + "WAVEfmt " + le_l(16, 4) +
                               le_l(1, 2) + le_l(1, 2) + le_l(44100, 4) + le_l(88200, 4) +
                               le_l(2, 2) + le_l(16, 2) + "data" + le_l(samples_l * 2, 4) +
                               std::string(samples_l * 2, '\0');
    std::ofstream(file_p, std::ios::binary) << wave_l;
}

void WriteFont(const std::string& file_p)
{
    std::filesystem::copy_file(FontQRV::DefaultFontFile(), file_p,
                               std::filesystem::copy_options::overwrite_existing);
}

const std::vector<Loader>& Loaders()
{
    static const std::vector<Loader> loaders_l = {
        {"LoadTexture",
         [](const std::string& file_p) {
             WriteTexturePng(file_p, 2, 2, std::vector<std::uint32_t>(4, 0x336699FF));
         },
         [](const std::string& file_p, std::string& error_p) {
             TextureQRV texture_l;
             bool loaded_l = texture_l.LoadTexture(file_p);
             error_p = texture_l.GetLoadError();
             return loaded_l;
         }},
        {"LoadSound", WriteWave,
         [](const std::string& file_p, std::string& error_p) {
             Sound sound_l(1);
             bool loaded_l = sound_l.LoadSound(file_p);
             error_p = sound_l.GetLoadError();
             return loaded_l;
         }},
        {"StreamSound", WriteWave,
         [](const std::string& file_p, std::string& error_p) {
             Sound sound_l(1);
             bool loaded_l = sound_l.StreamSound(file_p);
             error_p = sound_l.GetLoadError();
             return loaded_l;
         }},
        {"LoadFont", WriteFont,
         [](const std::string& file_p, std::string& error_p) {
             FontQRV font_l;
             bool loaded_l = font_l.LoadFont(file_p, 16);
             error_p = font_l.GetLoadError();
             return loaded_l;
         }},
    };
    return loaders_l;
}

// A name of this test's own, so that tests running at once do not share the file beside the
// executable.
std::string OwnName(const std::string& loader_p, const std::string& extension_p)
{
    std::string test_l = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test_l.begin(), test_l.end(), '/', '-');
    return "beside-program-" + loader_p + "-" + test_l + extension_p;
}

std::string Extension(const std::string& loader_p)
{
    return loader_p == "LoadTexture" ? ".png" : loader_p == "LoadFont" ? ".ttf" : ".wav";
}
// The loader's name in the test's name, not its bytes.
void PrintTo(const Loader& loader_p, std::ostream* out_p)
{
    *out_p << loader_p.name;
}
} // namespace

class ProgramFileTest : public FreshDirectory, public ::testing::WithParamInterface<Loader>
{
protected:
    void SetUp() override
    {
        FreshDirectory::SetUp();
        Environment::Set("ALSOFT_DRIVERS", "null");
        beside_m = std::filesystem::path(ExecutableFile::Folder()) /
                   OwnName(GetParam().name, Extension(GetParam().name));
    }
    void TearDown() override
    {
        std::error_code ignored_l;
        std::filesystem::remove(beside_m, ignored_l);
        FreshDirectory::TearDown();
    }

    std::filesystem::path beside_m;
};

TEST_P(ProgramFileTest, ARelativeNameMissingHereIsLoadedFromTheExecutablesFolder)
{
    ASSERT_FALSE(ExecutableFile::Folder().empty());
    ASSERT_NE(std::filesystem::current_path(), beside_m.parent_path());
    const std::string name_l = beside_m.filename().string();
    GetParam().write(beside_m.string());
    ASSERT_FALSE(std::filesystem::exists(name_l));
    bool loaded_l = false;
    std::string error_l;
    WithRenderingContext([&] { loaded_l = GetParam().load(name_l, error_l); });
    EXPECT_TRUE(loaded_l) << error_l;
    EXPECT_EQ(error_l, "");
}

TEST_P(ProgramFileTest, AFileInNeitherPlaceIsRefusedNamingBoth)
{
    const std::string name_l = beside_m.filename().string();
    bool loaded_l = true;
    std::string error_l;
    WithRenderingContext([&] { loaded_l = GetParam().load(name_l, error_l); });
    EXPECT_FALSE(loaded_l);
    EXPECT_NE(error_l.find(name_l), std::string::npos) << error_l;
    EXPECT_NE(error_l.find("'" + std::filesystem::current_path().string() + "'"), std::string::npos)
        << error_l;
    EXPECT_NE(error_l.find("'" + ExecutableFile::Folder() + "'"), std::string::npos) << error_l;
}

// A damaged file beside the program is refused by its full name, as found: the reason is the
// file's, not a missing one.
TEST_P(ProgramFileTest, AFileFoundBesideTheProgramIsRefusedByItsFullName)
{
    const std::string name_l = beside_m.filename().string();
    std::ofstream(beside_m, std::ios::binary) << "not what the loader reads\n";
    bool loaded_l = true;
    std::string error_l;
    WithRenderingContext([&] { loaded_l = GetParam().load(name_l, error_l); });
    EXPECT_FALSE(loaded_l);
    EXPECT_NE(error_l.find(beside_m.string()), std::string::npos) << error_l;
    EXPECT_EQ(error_l.find("working directory"), std::string::npos) << error_l;
}

INSTANTIATE_TEST_SUITE_P(Loaders, ProgramFileTest, ::testing::ValuesIn(Loaders()),
                         [](const ::testing::TestParamInfo<Loader>& info_p) {
                             return std::string(info_p.param.name);
                         });

// The working directory's file comes first when both places have one.
class ProgramFileOrderTest : public FreshDirectory
{
};

TEST_F(ProgramFileOrderTest, TheWorkingDirectorysFileComesBeforeTheOneBesideTheProgram)
{
    Environment::Set("ALSOFT_DRIVERS", "null");
    const std::string name_l = OwnName("order", ".png");
    const std::filesystem::path beside_l = std::filesystem::path(ExecutableFile::Folder()) / name_l;
    WriteTexturePng(beside_l.string(), 4, 4, std::vector<std::uint32_t>(16, 0x336699FF));
    WriteTexturePng(name_l, 2, 2, std::vector<std::uint32_t>(4, 0x336699FF));
    int width_l = 0;
    WithRenderingContext([&] {
        TextureQRV texture_l;
        ASSERT_TRUE(texture_l.LoadTexture(name_l)) << texture_l.GetLoadError();
        width_l = texture_l.GetWidth();
    });
    std::filesystem::remove(beside_l);
    EXPECT_EQ(width_l, 2);
}
