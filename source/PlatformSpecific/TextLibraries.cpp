#include "TextLibraries.h"

namespace
{
#define ORRIVANE_FIND(name_p)                                                                      \
    &&library_l.Find(#name_p, loaded_p.functions_m.name_p##_m, loaded_p.reason_m)

bool OpenTtf(LoadedFunctions<TextFunctions>& loaded_p)
{
    LazyLibrary library_l(ORRIVANE_TTF_LIBRARY);
    return library_l.Open(loaded_p.reason_m) ORRIVANE_TTF_FUNCTIONS(ORRIVANE_FIND);
}

bool OpenHarfbuzz(LoadedFunctions<TextFunctions>& loaded_p)
{
    LazyLibrary library_l(ORRIVANE_HARFBUZZ_LIBRARY);
    return library_l.Open(loaded_p.reason_m) ORRIVANE_HARFBUZZ_FUNCTIONS(ORRIVANE_FIND);
}

bool OpenFreetype(LoadedFunctions<TextFunctions>& loaded_p)
{
    LazyLibrary library_l(ORRIVANE_FREETYPE_LIBRARY);
    return library_l.Open(loaded_p.reason_m) ORRIVANE_FREETYPE_FUNCTIONS(ORRIVANE_FIND);
}

#undef ORRIVANE_FIND

LoadedFunctions<TextFunctions> OpenText()
{
    LoadedFunctions<TextFunctions> loaded_l;
    loaded_l.loaded_m = OpenTtf(loaded_l) && OpenHarfbuzz(loaded_l) && OpenFreetype(loaded_l);
    return loaded_l;
}

// Made on first use, once.
const LoadedFunctions<TextFunctions>& Loaded()
{
    static const LoadedFunctions<TextFunctions> text_s = OpenText();
    return text_s;
}
} // namespace

bool TextLibraries::Load(std::string& reason_p)
{
    return Loaded().Loaded(reason_p);
}

const TextFunctions& TextLibraries::Text()
{
    return Loaded().functions_m;
}
