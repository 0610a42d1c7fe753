// Where the default font is on Windows, whose fonts folder has no DejaVu Sans: the package
// installs it into fonts\ beside the game's executable, as it does the DLLs.
#include "FontQRV.h"

#include "ExecutableFile.h"

std::string FontQRV::DefaultFontFile()
{
    const std::string folder_l = ExecutableFile::Folder();
    return (folder_l.empty() ? std::string(".") : folder_l) + "\\fonts\\DejaVuSans.ttf";
}

const char* FontQRV::DefaultFontSource()
{
    return "the game's package, in the fonts folder beside its executable";
}
