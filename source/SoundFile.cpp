#include "SoundFile.h"

#include "Sound.h"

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

bool SoundFile::PlayableRate(const std::string& file_p, long long rate_p, std::string& error_p)
{
    if (rate_p >= Sound::lowestRate_c && rate_p <= Sound::highestRate_c)
    {
        return true;
    }
    error_p = "'" + file_p + "' declares a sample rate of " + std::to_string(rate_p) +
              " Hz; a sound plays at " + std::to_string(Sound::lowestRate_c) + " to " +
              std::to_string(Sound::highestRate_c) + " Hz";
    return false;
}
