// The libraries that read sound files, loaded when a sound of their format is first opened:
// libsndfile for WAV, FLAC, MP3 and the like, libvorbisfile for Ogg Vorbis. The functions of a
// library may be used once its Load has succeeded. Private to the framework.
#ifndef ORRIVANE_SOUNDLIBRARIES_H
#define ORRIVANE_SOUNDLIBRARIES_H

#include "LazyLibrary.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

// One function a line.
// clang-format off
#define ORRIVANE_SNDFILE_FUNCTIONS(function_p) \
    function_p(sf_close) \
    function_p(sf_error) \
    function_p(sf_get_chunk_data) \
    function_p(sf_get_chunk_iterator) \
    function_p(sf_get_chunk_size) \
    function_p(sf_open) \
    function_p(sf_readf_float) \
    function_p(sf_strerror)

#define ORRIVANE_VORBISFILE_FUNCTIONS(function_p) \
    function_p(ov_clear) \
    function_p(ov_info) \
    function_p(ov_open_callbacks) \
    function_p(ov_pcm_total) \
    function_p(ov_read) \
    function_p(ov_streams)
// clang-format on

struct SndfileFunctions
{
    ORRIVANE_SNDFILE_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

struct VorbisfileFunctions
{
    ORRIVANE_VORBISFILE_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

class SoundLibraries
{
public:
    static bool LoadSndfile(std::string& reason_p);
    static const SndfileFunctions& Sndfile();
    static bool LoadVorbisfile(std::string& reason_p);
    static const VorbisfileFunctions& Vorbisfile();
};

#endif
