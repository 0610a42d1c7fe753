// What a sound file is, asked before it is decoded: a folder or an empty file is refused at once,
// and an Ogg file is known by the capture pattern that begins its first page, whatever its
// name. Private to the framework.
#ifndef ORRIVANE_SOUNDFILE_H
#define ORRIVANE_SOUNDFILE_H

#include <string>

class SoundFile
{
public:
    enum Kind
    {
        Unreadable,
        Ogg,
        // For libsndfile to read: WAV, FLAC, MP3, or a refusal that names the fault.
        Other
    };

    // Unreadable comes with a reason that names the file.
    static Kind Examine(const std::string& file_p, std::string& error_p);
    // False, with a reason that names the file, for a rate no sound may have (Sound.h).
    static bool PlayableRate(const std::string& file_p, long long rate_p, std::string& error_p);
};

#endif
