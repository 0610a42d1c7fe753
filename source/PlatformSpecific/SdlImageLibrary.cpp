#include "SdlImageLibrary.h"

namespace
{
LoadedFunctions<SdlImageFunctions> OpenSdlImage()
{
    LoadedFunctions<SdlImageFunctions> loaded_l;
    LazyLibrary library_l(ORRIVANE_SDL_IMAGE_LIBRARY);
#define ORRIVANE_FIND(name_p)                                                                      \
    &&library_l.Find(#name_p, loaded_l.functions_m.name_p##_m, loaded_l.reason_m)
    loaded_l.loaded_m =
        library_l.Open(loaded_l.reason_m) ORRIVANE_SDL_IMAGE_FUNCTIONS(ORRIVANE_FIND);
#undef ORRIVANE_FIND
    return loaded_l;
}

// Made on first use, once.
const LoadedFunctions<SdlImageFunctions>& Loaded()
{
    static const LoadedFunctions<SdlImageFunctions> image_s = OpenSdlImage();
    return image_s;
}
} // namespace

bool SdlImageLibrary::Load(std::string& reason_p)
{
    reason_p = Loaded().reason_m;
    return Loaded().loaded_m;
}

const SdlImageFunctions& SdlImageLibrary::Image()
{
    return Loaded().functions_m;
}
