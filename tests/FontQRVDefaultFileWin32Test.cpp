// The default font on Windows is the copy in fonts\ beside the game's executable, wherever the
// game is: a copy of this program in a folder of its own finds none until the font is put
// beside it, and meanwhile says where the font comes from.
#include "Environment.h"
#include "ExecutableFile.h"
#include "FontQRV.h"
#include "FreshDirectory.h"

#include <gtest/gtest.h>

#include <process.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
class FontQRVDefaultFileTest : public FreshDirectory
{
};

const char* const alone_c = "ORRIVANE_TEST_GAME_ALONE";

// In the copy: no fonts folder beside it, then the font put there.
void CheckTheFontFollowsTheExecutable()
{
    const std::filesystem::path folder_l = ExecutableFile::Folder();
    EXPECT_EQ(std::filesystem::path(FontQRV::DefaultFontFile()),
              folder_l / "fonts" / "DejaVuSans.ttf");
    FontQRV font_l;
    EXPECT_FALSE(font_l.LoadDefaultFont(24));
    EXPECT_EQ(font_l.GetLoadError(),
              "cannot load the font '" + FontQRV::DefaultFontFile() +
                  "': no such file (the default font comes with the game's package, in the "
                  "fonts folder beside its executable)");
    EXPECT_FALSE(font_l.FontLoaded());
    std::filesystem::create_directory(folder_l / "fonts");
    std::filesystem::copy_file(std::getenv(alone_c), FontQRV::DefaultFontFile());
    EXPECT_TRUE(font_l.LoadDefaultFont(24)) << font_l.GetLoadError();
}

TEST_F(FontQRVDefaultFileTest, TheDefaultFontIsTheOneBesideTheGame)
{
    if (std::getenv(alone_c) != nullptr)
    {
        CheckTheFontFollowsTheExecutable();
        return;
    }
    // The copy finds its DLLs in this program's folder, through PATH.
    const std::string copy_l = (directory_m / "game" / "alone.exe").string();
    std::filesystem::create_directory(directory_m / "game");
    std::filesystem::copy_file(ExecutableFile::Path(), copy_l);
    const char* path_l = std::getenv("PATH");
    Environment::Set("PATH", ExecutableFile::Folder() + ";" + (path_l ? path_l : ""));
    Environment::Set(alone_c, FontQRV::DefaultFontFile());
    const std::string filter_l =
        "--gtest_filter=FontQRVDefaultFileTest.TheDefaultFontIsTheOneBesideTheGame";
    const char* const arguments_l[] = {copy_l.c_str(), filter_l.c_str(), nullptr};
    EXPECT_EQ(_spawnv(_P_WAIT, copy_l.c_str(), arguments_l), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(directory_m / "game/fonts/DejaVuSans.ttf"))
        << "the copy ran its checks";
}
} // namespace
