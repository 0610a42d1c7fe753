/*
 * Sorts out what cannot be a sound file and recognises Ogg by its first four bytes; whether the
 * contents can be decoded is left to the decoders.
 */
#include "SoundFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>

SoundFile::Kind SoundFile::Examine(const std::string& file_p, std::string& error_p)
{
    // With an error code these calls do not throw. A missing file fails both tests and comes out
    // as Other, so the decoder's own open reports it.
    std::error_code error_l;
    if (std::filesystem::is_directory(file_p, error_l))
    {
        error_p = "'" + file_p + "' is a folder, not a sound file";
        return Unreadable;
    }
    if (std::filesystem::is_regular_file(file_p, error_l) &&
        std::filesystem::file_size(file_p, error_l) == 0)
    {
        error_p = "'" + file_p + "' is empty";
        return Unreadable;
    }
    std::ifstream file_l(file_p, std::ios_base::binary);
    char pattern_l[4] = {};
    // A file shorter than four bytes fails the read and counts as Other.
    bool ogg_l = file_l.read(pattern_l, sizeof pattern_l) &&
                 std::memcmp(pattern_l, "OggS", sizeof pattern_l) == 0;
    return ogg_l ? Ogg : Other;
}
