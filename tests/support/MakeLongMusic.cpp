// Writes the ten-minute stereo Ogg Vorbis file of the streaming tests once, when they are
// built: encoding it takes seconds of a core that a test running beside others should not take.
// Usage: make-long-music FILE
#include "SoundFiles.h"

#include <sndfile.h>

#include <cstdio>
#include <random>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make-long-music FILE\n");
        return 2;
    }
    // Written beside it under a name of this run's own, then put in its place whole: a run
    // cut short, or two at once, never leave a part of the file under its name.
    const std::string part_l =
        std::string(argv[1]) + "." + std::to_string(std::random_device()()) + ".part";
    const ToneFile stereoOgg_l = {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, {1.0f, 1.0f}};
    if (WriteLongTone(part_l, stereoOgg_l, 600.0, 0.5f) <= 0)
    {
        std::fprintf(stderr, "make-long-music: cannot write %s\n", part_l.c_str());
        std::remove(part_l.c_str());
        return 1;
    }
    // Windows renames onto no existing file.
    std::remove(argv[1]);
    if (std::rename(part_l.c_str(), argv[1]) != 0)
    {
        std::fprintf(stderr, "make-long-music: cannot put %s in place of %s\n", part_l.c_str(),
                     argv[1]);
        std::remove(part_l.c_str());
        return 1;
    }
    return 0;
}
