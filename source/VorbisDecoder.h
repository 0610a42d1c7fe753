// Decodes Ogg Vorbis files through libvorbisfile, after OggPages has found the file whole. The
// sound must be every frame its last page declares, decoded without a hole. Private to the
// framework.
#ifndef ORRIVANE_VORBISDECODER_H
#define ORRIVANE_VORBISDECODER_H

#include "DecodedSound.h"

// The library's own callback sets go unused: ours read a file that stays open.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <string>

class VorbisDecoder
{
public:
    explicit VorbisDecoder(const std::string& file_p);

    // False, with a reason that names the file and the fault, for a damaged or truncated file.
    bool Decode(DecodedSound& sound_p, std::string& error_p);
    // Reading through the C library's stream, which stays the caller's: libvorbisfile never
    // closes it.
    static ov_callbacks FileCallbacks();
    // False, with a reason that names the file, when a chained stream changes the first one's
    // channels or rate: the sound is one buffer, or one stream of buffers.
    static bool OneFormat(OggVorbis_File& vorbis_p, const std::string& file_p,
                          std::string& error_p);
    // The reason for a failed ov_open_callbacks.
    static std::string OpenFailure(const std::string& file_p, int code_p);

private:
    bool ReadFormat(OggVorbis_File& vorbis_p, DecodedSound& sound_p, std::string& error_p);
    bool ReadFrames(OggVorbis_File& vorbis_p, DecodedSound& sound_p, std::string& error_p);
    std::string Named() const;

    std::string file_m;
};

#endif
