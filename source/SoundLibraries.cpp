#include "SoundLibraries.h"

namespace
{
#define ORRIVANE_FIND(name_p)                                                                      \
    &&library_l.Find(#name_p, loaded_l.functions_m.name_p##_m, loaded_l.reason_m)

LoadedFunctions<SndfileFunctions> OpenSndfile()
{
    LoadedFunctions<SndfileFunctions> loaded_l;
    LazyLibrary library_l(ORRIVANE_SNDFILE_LIBRARY);
    loaded_l.loaded_m = library_l.Open(loaded_l.reason_m) ORRIVANE_SNDFILE_FUNCTIONS(ORRIVANE_FIND);
    return loaded_l;
}

LoadedFunctions<VorbisfileFunctions> OpenVorbisfile()
{
    LoadedFunctions<VorbisfileFunctions> loaded_l;
    LazyLibrary library_l(ORRIVANE_VORBISFILE_LIBRARY);
    loaded_l.loaded_m =
        library_l.Open(loaded_l.reason_m) ORRIVANE_VORBISFILE_FUNCTIONS(ORRIVANE_FIND);
    return loaded_l;
}

#undef ORRIVANE_FIND

// Made on first use, once, whichever thread asks first.
const LoadedFunctions<SndfileFunctions>& Sndfile()
{
    static const LoadedFunctions<SndfileFunctions> sndfile_s = OpenSndfile();
    return sndfile_s;
}

const LoadedFunctions<VorbisfileFunctions>& Vorbisfile()
{
    static const LoadedFunctions<VorbisfileFunctions> vorbisfile_s = OpenVorbisfile();
    return vorbisfile_s;
}
} // namespace

bool SoundLibraries::LoadSndfile(std::string& reason_p)
{
    return ::Sndfile().Loaded(reason_p);
}

const SndfileFunctions& SoundLibraries::Sndfile()
{
    return ::Sndfile().functions_m;
}

bool SoundLibraries::LoadVorbisfile(std::string& reason_p)
{
    return ::Vorbisfile().Loaded(reason_p);
}

const VorbisfileFunctions& SoundLibraries::Vorbisfile()
{
    return ::Vorbisfile().functions_m;
}
