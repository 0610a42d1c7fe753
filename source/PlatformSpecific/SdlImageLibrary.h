// SDL2_image, which reads BMP and TGA files, loaded when the first of them is opened. Its
// functions may be used once Load has succeeded. Private to the framework.
#ifndef ORRIVANE_SDLIMAGELIBRARY_H
#define ORRIVANE_SDLIMAGELIBRARY_H

#include "LazyLibrary.h"

#include <SDL2/SDL_image.h>

#define ORRIVANE_SDL_IMAGE_FUNCTIONS(function_p)                                                   \
    function_p(IMG_LoadBMP_RW) function_p(IMG_LoadTGA_RW)

struct SdlImageFunctions
{
    ORRIVANE_SDL_IMAGE_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

class SdlImageLibrary
{
public:
    static bool Load(std::string& reason_p);
    static const SdlImageFunctions& Image();
};

#endif
