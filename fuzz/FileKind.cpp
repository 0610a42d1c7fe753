/*
 * Compares leading bytes with known signatures in turn and falls back to a format that has none,
 * so empty or damaged input still gets an ending.
 */
#include "FileKind.h"

namespace
{
bool StartsWith(const std::string& bytes_p, const std::string& magic_p, std::size_t at_p = 0)
{
    // The length is tested first, since compare throws when it starts past the end.
    return bytes_p.size() >= at_p + magic_p.size() &&
           bytes_p.compare(at_p, magic_p.size(), magic_p) == 0;
}
} // namespace

std::string FileKind::ImageExtension(const std::string& bytes_p)
{
    if (StartsWith(bytes_p, "\x89PNG"))
    {
        return ".png";
    }
    if (StartsWith(bytes_p, "\xFF\xD8"))
    {
        return ".jpg";
    }
    if (StartsWith(bytes_p, "GIF8"))
    {
        return ".gif";
    }
    if (StartsWith(bytes_p, "BM"))
    {
        return ".bmp";
    }
    // RIFF is a shared container, so the form type at offset 8 has to match too.
    if (StartsWith(bytes_p, "RIFF") && StartsWith(bytes_p, "WEBP", 8))
    {
        return ".webp";
    }
    return ".tga";
}

// MPEG audio has no magic of its own beyond an optional ID3 tag and a frame's sync bits.
std::string FileKind::SoundExtension(const std::string& bytes_p)
{
    if (StartsWith(bytes_p, "RIFF"))
    {
        return ".wav";
    }
    if (StartsWith(bytes_p, "fLaC"))
    {
        return ".flac";
    }
    if (StartsWith(bytes_p, "OggS"))
    {
        return ".ogg";
    }
    return ".mp3";
}
