// Writes the ten-minute stereo Ogg Vorbis file of the streaming tests once, when they are
// built: encoding it takes seconds of a core that a test running beside others should not take.
// Usage: make-long-music FILE
#include "SoundFiles.h"

#include <sndfile.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make-long-music FILE\n");
        return 2;
    }
    const ToneFile stereoOgg_l = {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, {1.0f, 1.0f}};
    if (WriteLongTone(argv[1], stereoOgg_l, 600.0, 0.5f) <= 0)
    {
        std::fprintf(stderr, "make-long-music: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
