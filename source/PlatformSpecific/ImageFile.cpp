/*
 * Picks a decoder for an image file and runs it. Decode rules out paths that are not regular files
 * with content, reads up to four bytes and compares them with the known marks, and falls back on
 * the name only when none fits. Failures to get at the file go to Unreadable, contents of an
 * unknown kind to Refuse, and the chosen decoder's result is returned as it is.
 */
#include "ImageFile.h"

#include "GifDecoder.h"
#include "JpegDecoder.h"
#include "PngDecoder.h"
#include "SdlImageDecoder.h"
#include "WebpDecoder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace
{
struct FileCloser
{
    void operator()(std::FILE* file_p) const { std::fclose(file_p); }
};

bool StartsWith(const std::string& bytes_p, const char* magic_p)
{
    return bytes_p.compare(0, std::strlen(magic_p), magic_p) == 0;
}

// Only the file name's end is lowered, so extension_p must be given in lower case with its dot.
bool HasExtension(const std::string& fileName_p, const std::string& extension_p)
{
    if (fileName_p.size() < extension_p.size())
    {
        return false;
    }
    std::string tail_l = fileName_p.substr(fileName_p.size() - extension_p.size());
    std::transform(tail_l.begin(), tail_l.end(), tail_l.begin(),
                   [](unsigned char c_p) { return static_cast<char>(std::tolower(c_p)); });
    return tail_l == extension_p;
}
} // namespace

bool ImageFile::Decode(const std::string& fileName_p, DecodedImage& image_p)
{
    struct stat status_l
    {
    };
    if (stat(fileName_p.c_str(), &status_l) != 0)
    {
        return image_p.Unreadable("no such file");
    }
    if (!S_ISREG(status_l.st_mode))
    {
        return image_p.Unreadable("not a regular file");
    }
    if (status_l.st_size == 0)
    {
        return image_p.Unreadable("the file is empty");
    }
    std::unique_ptr<std::FILE, FileCloser> file_l(std::fopen(fileName_p.c_str(), "rb"));
    if (!file_l)
    {
        return image_p.Unreadable(std::strerror(errno));
    }
    std::string magic_l(4, '\0');
    // Shrinks to what was read, so a file of two bytes can still match the two-byte marks but no
    // longer one.
    magic_l.resize(std::fread(&magic_l[0], 1, magic_l.size(), file_l.get()));
    // The decoders expect the stream at its first byte.
    std::rewind(file_l.get());
    // Partial marks go to their library too, which says what is missing.
    if (StartsWith(magic_l, "\x89PNG"))
    {
        // The decoder is a temporary, gone before file_l closes the FILE it borrows.
        return PngDecoder(file_l.get(), image_p).Decode();
    }
    if (StartsWith(magic_l, "\xFF\xD8"))
    {
        return JpegDecoder(file_l.get(), image_p).Decode();
    }
    if (StartsWith(magic_l, "GIF"))
    {
        return GifDecoder(file_l.get(), image_p).Decode();
    }
    if (StartsWith(magic_l, "RIFF"))
    {
        return WebpDecoder(file_l.get(), status_l.st_size, image_p).Decode();
    }
    if (StartsWith(magic_l, "BM"))
    {
        return SdlImageDecoder(file_l.get(), status_l.st_size, SdlImageDecoder::Format::Bmp,
                               image_p)
            .Decode();
    }
    // Comes after the marks, so a PNG named .tga is still decoded as a PNG.
    if (HasExtension(fileName_p, ".tga"))
    {
        return SdlImageDecoder(file_l.get(), status_l.st_size, SdlImageDecoder::Format::Tga,
                               image_p)
            .Decode();
    }
    return image_p.Refuse("it is not a PNG, JPEG, GIF, WebP, BMP or TGA file");
}
