// Where the default font is on Linux.
#include "FontQRV.h"

std::string FontQRV::DefaultFontFile()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

const char* FontQRV::DefaultFontSource()
{
    return "Debian's fonts-dejavu-core";
}
