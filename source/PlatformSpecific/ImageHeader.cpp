/*
 * Works out an image's width and height from its first bytes without decoding it. ReadImageHeader
 * matches the format's mark, or the .tga extension last, and passes the bytes to that format's
 * parser, which reads fixed offsets or, for JPEG, walks the segments. A header that is recognised
 * but too short comes back as known with a size of 0 × 0, while a default ImageHeader means the
 * size could not be told. For uncompressed BMP and TGA pixels the least file size that can hold
 * them is given too.
 */
#include "ImageHeader.h"

#include <algorithm>
#include <cctype>

namespace
{
// Goes through unsigned char because a plain char may be signed, and 0xFF would then become -1 and
// spoil the combined values. The callers check the length first.
std::int64_t Byte(const std::string& bytes_p, std::size_t at_p)
{
    return static_cast<unsigned char>(bytes_p[at_p]);
}

std::int64_t BigEndian16(const std::string& b_p, std::size_t at_p)
{
    return Byte(b_p, at_p) << 8 | Byte(b_p, at_p + 1);
}

std::int64_t BigEndian32(const std::string& b_p, std::size_t at_p)
{
    return BigEndian16(b_p, at_p) << 16 | BigEndian16(b_p, at_p + 2);
}

std::int64_t LittleEndian16(const std::string& b_p, std::size_t at_p)
{
    return Byte(b_p, at_p) | Byte(b_p, at_p + 1) << 8;
}

std::int64_t LittleEndian32(const std::string& b_p, std::size_t at_p)
{
    return LittleEndian16(b_p, at_p) | LittleEndian16(b_p, at_p + 2) << 16;
}

// Reads a 32-bit pattern as two's complement: 0xFFFFFFFE becomes -2.
std::int64_t Signed32(std::int64_t value_p)
{
    return value_p >= 0x80000000LL ? value_p - 0x100000000LL : value_p;
}

ImageHeader Known(std::int64_t width_p, std::int64_t height_p, std::int64_t required_p = 0)
{
    ImageHeader header_l;
    header_l.known = true;
    header_l.width = width_p;
    header_l.height = height_p;
    header_l.requiredFileSize = required_p;
    return header_l;
}

bool StartsWith(const std::string& bytes_p, const char* magic_p, std::size_t at_p = 0)
{
    return bytes_p.compare(at_p, std::char_traits<char>::length(magic_p), magic_p) == 0;
}

ImageHeader Bmp(const std::string& b_p)
{
    // Thirty bytes reach just past the bits per pixel at 28, the last field needed from every
    // header but the 12-byte one.
    if (b_p.size() < 30)
    {
        return Known(0, 0);
    }
    std::int64_t dibSize_l = LittleEndian32(b_p, 14);
    // The oldest header form has 16-bit sizes, at other offsets than the later ones.
    if (dibSize_l == 12)
    {
        return Known(LittleEndian16(b_p, 18), LittleEndian16(b_p, 20));
    }
    std::int64_t width_l = Signed32(LittleEndian32(b_p, 18));
    std::int64_t height_l = Signed32(LittleEndian32(b_p, 22));
    std::int64_t bitsPerPixel_l = LittleEndian16(b_p, 28);
    std::int64_t compression_l = b_p.size() >= 34 ? LittleEndian32(b_p, 30) : 0;
    std::int64_t required_l = 0;
    // Plain and bit-field pixels are stored as they are: the file must hold every row.
    if ((compression_l == 0 || compression_l == 3) && width_l > 0)
    {
        // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are
        // stored in 16. A negative height only means that rows run from the top down, so its
        // magnitude counts.
        std::int64_t rowBytes_l = ((bitsPerPixel_l * width_l + 31) / 32) * 4;
        required_l = LittleEndian32(b_p, 10) + rowBytes_l * (height_l < 0 ? -height_l : height_l);
    }
    return Known(width_l, height_l < 0 ? -height_l : height_l, required_l);
}

// Walks the markers to the first start-of-frame segment.
ImageHeader Jpeg(const std::string& b_p)
{
    // The first two bytes are the start-of-image marker, which has no length.
    std::size_t at_l = 2;
    // A frame's width ends 9 bytes after its marker begins, so this covers every read in the loop.
    while (at_l + 9 <= b_p.size())
    {
        if (Byte(b_p, at_l) != 0xFF)
        {
            return Known(0, 0);
        }
        std::int64_t marker_l = Byte(b_p, at_l + 1);
        // The three codes left out lie in the same range but do not start a frame; two of them
        // carry coding tables.
        bool frame_l = marker_l >= 0xC0 && marker_l <= 0xCF && marker_l != 0xC4 &&
                       marker_l != 0xC8 && marker_l != 0xCC;
        if (frame_l)
        {
            return Known(BigEndian16(b_p, at_l + 7), BigEndian16(b_p, at_l + 5));
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at_l += 2 + static_cast<std::size_t>(BigEndian16(b_p, at_l + 2));
    }
    // The bytes given ended before a frame was met, so the size is untold rather than zero.
    return ImageHeader();
}

ImageHeader WebP(const std::string& b_p)
{
    if (b_p.size() < 30)
    {
        return Known(0, 0);
    }
    if (StartsWith(b_p, "VP8 ", 12))
    {
        // The low 14 bits hold the size and the upper two a scaling hint, which is masked off.
        return Known(LittleEndian16(b_p, 26) & 0x3FFF, LittleEndian16(b_p, 28) & 0x3FFF);
    }
    if (StartsWith(b_p, "VP8L", 12))
    {
        // Width and height are packed as 14 bits each, stored less one: a stored 99 means 100
        // pixels.
        std::int64_t bits_l = LittleEndian32(b_p, 21);
        return Known((bits_l & 0x3FFF) + 1, ((bits_l >> 14) & 0x3FFF) + 1);
    }
    if (StartsWith(b_p, "VP8X", 12))
    {
        // These are 24-bit fields read as 32 bits, with the extra byte masked off. With exactly 30
        // bytes the height's extra byte is the string's terminating null.
        return Known((LittleEndian32(b_p, 24) & 0xFFFFFF) + 1,
                     (LittleEndian32(b_p, 27) & 0xFFFFFF) + 1);
    }
    return ImageHeader();
}

ImageHeader Tga(const std::string& b_p)
{
    if (b_p.size() < 18)
    {
        return Known(0, 0);
    }
    std::int64_t width_l = LittleEndian16(b_p, 12);
    std::int64_t height_l = LittleEndian16(b_p, 14);
    std::int64_t type_l = Byte(b_p, 2);
    std::int64_t required_l = 0;
    // Types 1 to 3 store their pixels uncompressed.
    if (type_l >= 1 && type_l <= 3)
    {
        // The 18-byte header and the identification field precede the pixels, whose depth is
        // rounded up to whole bytes. A 100 × 50 image at 24 bits with no such field needs 18 +
        // 15000 = 15018 bytes.
        required_l = 18 + Byte(b_p, 0) + width_l * height_l * ((Byte(b_p, 16) + 7) / 8);
    }
    return Known(width_l, height_l, required_l);
}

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

ImageHeader ReadImageHeader(const std::string& firstBytes_p, const std::string& fileName_p)
{
    const std::string& b_l = firstBytes_p;
    if (StartsWith(b_l, "\x89PNG\r\n\x1a\n"))
    {
        // The header chunk must come first in a PNG, which puts its width at 16 and its height at
        // 20.
        return b_l.size() < 24 ? Known(0, 0) : Known(BigEndian32(b_l, 16), BigEndian32(b_l, 20));
    }
    if (StartsWith(b_l, "BM"))
    {
        return Bmp(b_l);
    }
    if (StartsWith(b_l, "GIF8"))
    {
        return b_l.size() < 10 ? Known(0, 0)
                               : Known(LittleEndian16(b_l, 6), LittleEndian16(b_l, 8));
    }
    if (StartsWith(b_l, "\xFF\xD8"))
    {
        return Jpeg(b_l);
    }
    if (StartsWith(b_l, "RIFF") && StartsWith(b_l, "WEBP", 8))
    {
        return WebP(b_l);
    }
    // Tried last because the format has no mark at its start, so the name is all there is to go
    // by.
    if (HasExtension(fileName_p, ".tga"))
    {
        return Tga(b_l);
    }
    return ImageHeader();
}
