// The name ending a loader would see on a file of these bytes: found by the format's magic,
// as a game names its files. TGA has no magic: it is what an image is when nothing else is.
#ifndef ORRIVANE_FUZZ_FILEKIND_H
#define ORRIVANE_FUZZ_FILEKIND_H

#include <string>

class FileKind
{
public:
    static std::string ImageExtension(const std::string& bytes_p);
    static std::string SoundExtension(const std::string& bytes_p);
    static std::string RecordingExtension() { return ".orvrec"; }
    // OpenType with CFF outlines starts OTTO; TrueType and collections are .ttf.
    static std::string FontExtension(const std::string& bytes_p)
    {
        return bytes_p.compare(0, 4, "OTTO") == 0 ? ".otf" : ".ttf";
    }
    static std::string TextExtension() { return ".txt"; }
};

#endif
