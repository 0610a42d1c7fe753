// Unusual but valid image files, made here by ImageMagick, cwebp and libjpeg, load through the
// loader into a real texture whose texels, read back from OpenGL, are those ImageMagick decodes
// from the same file. Texels transparent in both count as equal whatever their colour.
#include "FreshDirectory.h"
#include "ImageFiles.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// One row of the table: the test calls make, checks the result with isAsDescribed, then compares
// the loaded texels with ImageMagick's decoding of the same file.
struct ValidFile
{
    const char* name;
    // Must write the file called name; false stops the test before anything is loaded.
    std::function<bool()> make;
    // What makes the file unusual, checked on its bytes so the case tests what it says.
    std::function<bool(const std::string&)> isAsDescribed;
    // Extra ImageMagick options for the reference decoding only, used where its plain reading
    // would give other frames or another row order than the loader.
    std::vector<std::string> referenceOptions;
    // Largest difference allowed in a single channel, not a sum over the four.
    int tolerance;
    // Whether at least one loaded texel must have alpha 0; partial alpha does not count.
    bool hasTransparency;
};

unsigned Byte(const std::string& bytes_p, std::size_t at_p)
{
    // The conversion to unsigned char keeps 0xFF at 255 instead of a negative number. Past the end
    // the result is 256, which equals no byte, so a comparison on a short file fails without
    // reading outside it.
    return at_p < bytes_p.size() ? static_cast<unsigned char>(bytes_p[at_p]) : 256u;
}

bool Contains(const std::string& bytes_p, const std::string& part_p)
{
    return bytes_p.find(part_p) != std::string::npos;
}

// A PNG's bit depth, colour type and interlace method from its header.
std::function<bool(const std::string&)> PngHeader(unsigned depth_p, unsigned colour_p,
                                                  unsigned interlace_p = 0)
{
    // Width and height end at byte 23, which puts depth at 24 and colour type at 25; 26 and 27 are
    // compression and filter, then interlace at 28. The values are captured by copy because the
    // returned function outlives this call.
    return [=](const std::string& b_p) {
        return Byte(b_p, 24) == depth_p && Byte(b_p, 25) == colour_p &&
               Byte(b_p, 28) == interlace_p;
    };
}

// A JPEG frame header of this kind, component count and first component's sampling.
std::function<bool(const std::string&)> JpegFrame(unsigned char marker_p, unsigned components_p,
                                                  unsigned sampling_p)
{
    return [=](const std::string& b_p) {
        std::size_t at_l = JpegSegment(b_p, marker_p);
        // Counting from the marker's FF byte, the marker, length, precision, height and width fill
        // bytes 0 to 8, so the component count is at 9 and the first component's sampling at 11.
        // The sampling packs two factors: 0x21 means 2 across and 1 down.
        return at_l != std::string::npos && Byte(b_p, at_l + 9) == components_p &&
               Byte(b_p, at_l + 11) == sampling_p;
    };
}

std::function<bool(const std::string&)> BmpHeader(unsigned dib_p, unsigned bits_p,
                                                  unsigned compression_p)
{
    return [=](const std::string& b_p) {
        // These fields are little-endian and wider than a byte, but the values asked for are below
        // 256, so the low byte is compared. A 40-byte header is the classic one and 124 the V5
        // one; compression 1 is 8-bit RLE and 3 is bit masks.
        return Byte(b_p, 14) == dib_p && Byte(b_p, 28) == bits_p && Byte(b_p, 30) == compression_p;
    };
}

// A TGA's image type, bits per pixel and whether its rows start at the top.
std::function<bool(const std::string&)> TgaHeader(unsigned type_p, unsigned bits_p, bool top_p)
{
    return [=](const std::string& b_p) {
        // Type 1 is a palette, 2 true colour and 3 grey; 9 and 10 are the RLE forms of 1 and 2.
        // Bit 0x20 of the descriptor byte is set when the first stored row is the top one.
        return Byte(b_p, 2) == type_p && Byte(b_p, 16) == bits_p &&
               ((Byte(b_p, 17) & 0x20) != 0) == top_p;
    };
}

std::function<bool(const std::string&)> WebpChunk(const std::string& fourCc_p)
{
    // The first chunk's name follows "RIFF", the size and "WEBP", four bytes each. It is four
    // characters long, so the lossy one is "VP8 " with its space. The file must have at least 12
    // bytes, as compare throws when the position is past the end.
    return [=](const std::string& b_p) { return b_p.compare(12, 4, fourCc_p) == 0; };
}

std::function<bool()> Convert(std::vector<std::string> arguments_p)
{
    // The arguments are copied into the function, so the command runs only when the test calls it,
    // not while the table is being built.
    return [arguments_p] { return Magick(arguments_p); };
}

// 0xFF fill bytes before every marker up to the scan and before the end of the image.
bool WriteWithFillBytes()
{
    std::string jpeg_l = ReadBytes("plain.jpg");
    std::string filled_l = jpeg_l.substr(0, 2);
    // Skips the start-of-image marker, which has no length field.
    std::size_t at_l = 2;
    for (;;)
    {
        // The big-endian length counts itself but not the two marker bytes: 00 43 is 67, so the
        // segment takes 69 bytes.
        std::size_t length_l = 2 + (Byte(jpeg_l, at_l + 2) << 8 | Byte(jpeg_l, at_l + 3));
        bool scan_l = Byte(jpeg_l, at_l + 1) == 0xDA;
        // With the segment's own FF this gives FF FF FF and the marker code, the pattern the table
        // looks for with DB, a quantisation table.
        filled_l += "\xFF\xFF" + jpeg_l.substr(at_l, length_l);
        at_l += length_l;
        // The scan header is the last segment copied this way, because the compressed data after
        // it has no length to step by. The size test ends the loop should no scan turn up.
        if (scan_l || at_l >= jpeg_l.size())
        {
            break;
        }
    }
    std::string rest_l = jpeg_l.substr(at_l);
    // Takes the closing FF D9 off and writes it back behind two fill bytes; this relies on the
    // file ending with that marker.
    filled_l += rest_l.substr(0, rest_l.size() - 2) + "\xFF\xFF\xFF\xD9";
    WriteBytes("fill-bytes.jpg", filled_l);
    return true;
}

// An EXIF segment before the JFIF one, as cameras write it, with one orientation entry.
bool WriteWithExif()
{
    // A little-endian TIFF block: the header points to offset 8, where one entry holds tag 0x0112,
    // orientation, as a short of value 1, then no further directory. Orientation 1 means rows as
    // stored, so a reader that honours it and one that ignores it give the same picture. The
    // explicit 26 keeps the zero bytes.
    const std::string tiff_l("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x01\0\0\0\0\0\0\0", 26);
    const std::string segment_l = std::string("Exif\0\0", 6) + tiff_l;
    std::string jpeg_l = ReadBytes("plain.jpg");
    // High byte first, counting the two length bytes: 6 + 26 + 2 = 34, written as 00 22.
    std::string length_l{static_cast<char>((segment_l.size() + 2) >> 8),
                         static_cast<char>((segment_l.size() + 2) & 0xFF)};
    // Two bytes of start marker, two of FF E1 and two of length put "Exif" at byte 6, where the
    // table's check expects it.
    WriteBytes("exif.jpg",
               jpeg_l.substr(0, 2) + "\xFF\xE1" + length_l + segment_l + jpeg_l.substr(2));
    return true;
}

bool WriteWithZeroScreen()
{
    std::string gif_l = ReadBytes("plain.gif");
    // The screen's width and height, two bytes each, come right after the six-byte signature. The
    // image's own size in its descriptor is untouched.
    gif_l.replace(6, 4, std::string(4, '\0'));
    WriteBytes("zero-screen.gif", gif_l);
    return true;
}

bool WriteAnimation()
{
    // The first frame smaller than the screen and set into it; the second covers it all.
    return Magick({"-dispose", "none",      "-delay", "10",    "(",           "picture.png", "-set",
                   "page",     "50x40+5+3", ")",      "(",     "picture.png", "-flip",       "-set",
                   "page",     "50x40+0+0", ")",      "-loop", "0",           "animated.gif"});
}

// The first frame on the whole screen.
// A palette of 32-bit colours whose first is transparent, the one transparent colour SDL2_image
// reads from a TGA palette.
bool WriteKeyedPalette()
{
    // Compression is off so that the palette and the indices after it can be edited as plain
    // bytes.
    if (!Magick({"picture.png", "-alpha", "off", "-colors", "100", "-type", "palette", "-compress",
                 "none", "keyed-palette.tga"}))
    {
        return false;
    }
    std::string tga_l = ReadBytes("keyed-palette.tga");
    // The palette comes after the 18-byte header and an optional identification field, whose
    // length is byte 0.
    std::size_t start_l = 18 + Byte(tga_l, 0);
    std::size_t colours_l = Byte(tga_l, 5) | Byte(tga_l, 6) << 8;
    // The loop below steps three bytes per colour, so any other entry size must be refused, as
    // must a palette that does not fit in the file. Returning false makes the test stop here
    // instead of loading a broken file.
    if (Byte(tga_l, 7) != 24 || start_l + 3 * colours_l > tga_l.size())
    {
        return false;
    }
    std::string palette_l;
    for (std::size_t colour_l = 0; colour_l < colours_l; ++colour_l)
    {
        // Alpha is the fourth byte of each entry: 0 for the first colour, 255 for the others.
        palette_l += tga_l.substr(start_l + 3 * colour_l, 3) + (colour_l == 0 ? '\0' : '\xFF');
    }
    // The palette grows by one byte per colour, 300 to 400 for 100 colours, and the pixel indices
    // move along with it. Nothing else needs adjusting, as a TGA keeps no offset to its pixels.
    tga_l.replace(start_l, 3 * colours_l, palette_l);
    // The entry size in the header has to match the new four-byte entries, or the indices would be
    // looked for too early.
    tga_l[7] = 32;
    WriteBytes("keyed-palette.tga", tga_l);
    return true;
}

// Coalescing draws each frame onto the full screen, then the deletion removes everything from
// index 1 to the last, leaving the first frame.
const std::vector<std::string> gifFirstFrame_c = {"-coalesce", "-delete", "1--1"};
// ImageMagick reads a TGA's rows in stored order and keeps where they start as the orientation.
const std::vector<std::string> tgaOrientation_c = {"-auto-orient"};

std::vector<ValidFile> ValidFiles()
{
    return {
        {"interlaced.png",
         Convert({"picture.png", "-interlace", "PNG", "interlaced.png"}),
         PngHeader(8, 6, 1),
         {},
         0,
         true},
        // ImageMagick rounds 16-bit samples to 8 bits a step apart from libpng in some texels.
        {"sixteen-bit.png",
         Convert({"picture.png", "-depth", "16", "PNG64:sixteen-bit.png"}),
         PngHeader(16, 6),
         {},
         1,
         true},
        {"palette-trns.png",
         Convert({"picture.png", "-colors", "16", "PNG8:palette-trns.png"}),
         [](const std::string& b_p) { return PngHeader(8, 3)(b_p) && Contains(b_p, "tRNS"); },
         {},
         0,
         true},
        {"grey-alpha.png",
         Convert({"picture.png", "-colorspace", "Gray", "-define", "png:color-type=4",
                  "grey-alpha.png"}),
         PngHeader(8, 4),
         {},
         0,
         true},
        {"grey-4-bit.png",
         Convert({"picture.png", "-alpha", "off", "-colorspace", "Gray", "-depth", "4", "-define",
                  "png:color-type=0", "-define", "png:bit-depth=4", "grey-4-bit.png"}),
         PngHeader(4, 0),
         {},
         0,
         false},
        // Both sides decode JPEG with libjpeg-turbo's accurate integer transform: no tolerance.
        {"fill-bytes.jpg",
         WriteWithFillBytes,
         [](const std::string& b_p) { return Contains(b_p, "\xFF\xFF\xFF\xDB"); },
         {},
         0,
         false},
        {"progressive.jpg",
         Convert({"picture.png", "-alpha", "off", "-sampling-factor", "2x2", "-interlace", "JPEG",
                  "progressive.jpg"}),
         JpegFrame(0xC2, 3, 0x22),
         {},
         0,
         false},
        {"progressive-444.jpg",
         Convert({"picture.png", "-alpha", "off", "-sampling-factor", "1x1", "-interlace", "JPEG",
                  "progressive-444.jpg"}),
         JpegFrame(0xC2, 3, 0x11),
         {},
         0,
         false},
        {"subsampled-422.jpg",
         Convert({"picture.png", "-alpha", "off", "-sampling-factor", "2x1", "subsampled-422.jpg"}),
         JpegFrame(0xC0, 3, 0x21),
         {},
         0,
         false},
        {"restarts.jpg",
         [] { return WriteJpegWithRestarts("restarts.jpg", 41, 29), true; },
         [](const std::string& b_p) { return JpegSegment(b_p, 0xDD) != std::string::npos; },
         {},
         0,
         false},
        {"exif.jpg",
         WriteWithExif,
         [](const std::string& b_p) { return b_p.compare(6, 6, std::string("Exif\0\0", 6)) == 0; },
         {},
         0,
         false},
        {"grey.jpg",
         Convert({"picture.png", "-alpha", "off", "-colorspace", "Gray", "grey.jpg"}),
         JpegFrame(0xC0, 1, 0x11),
         {},
         0,
         false},
        // CMYK is turned into RGB by each side's own arithmetic.
        {"cmyk.jpg",
         Convert({"picture.png", "-alpha", "off", "-colorspace", "CMYK", "cmyk.jpg"}),
         JpegFrame(0xC0, 4, 0x11),
         {},
         1,
         false},
        {"zero-screen.gif", WriteWithZeroScreen,
         [](const std::string& b_p) { return b_p.compare(6, 4, std::string(4, '\0')) == 0; },
         gifFirstFrame_c, 0, true},
        {"interlaced.gif", Convert({"picture.png", "-interlace", "GIF", "interlaced.gif"}),
         [](const std::string& b_p) {
             std::size_t at_l = GifFirstDescriptor(b_p);
             return at_l != std::string::npos && (Byte(b_p, at_l + 9) & 0x40) != 0;
         },
         gifFirstFrame_c, 0, true},
        {"animated.gif", WriteAnimation,
         [](const std::string& b_p) {
             std::size_t at_l = GifFirstDescriptor(b_p);
             return Contains(b_p, "NETSCAPE2.0") && at_l != std::string::npos &&
                    Byte(b_p, at_l + 1) == 5 && Byte(b_p, at_l + 3) == 3;
         },
         gifFirstFrame_c, 0, true},
        {"two-images.gif", [] { return WriteBytes("two-images.gif", TwoImageGif()), true; },
         [](const std::string& b_p) {
             return std::count(b_p.begin(), b_p.end(), '\x2C') == 2 && b_p.back() == ';';
         },
         gifFirstFrame_c, 0, false},
        // Its coefficients and pixels together are more than a load may hold: it is decoded
        // from a sequential copy of its coefficients, which must give the same pixels.
        {"progressive-cmyk-4800.jpg",
         Convert({"-size", "4800x4800", "gradient:red-blue", "-colorspace", "CMYK", "-interlace",
                  "JPEG", "-sampling-factor", "1x1", "progressive-cmyk-4800.jpg"}),
         JpegFrame(0xC2, 4, 0x11),
         {},
         1,
         false},
        {"lossy.webp",
         [] {
             return Cwebp({"-quiet", "-q", "80", "-noalpha", "picture.png", "-o", "lossy.webp"});
         },
         WebpChunk("VP8 "),
         {},
         0,
         false},
        {"lossless.webp",
         [] {
             return Cwebp({"-quiet", "-lossless", "picture.png", "-o", "lossless.webp"});
         },
         WebpChunk("VP8L"),
         {},
         0,
         true},
        {"alpha-lossy.webp",
         [] {
             return Cwebp({"-quiet", "-q", "80", "picture.png", "-o", "alpha-lossy.webp"});
         },
         [](const std::string& b_p) { return WebpChunk("VP8X")(b_p) && Contains(b_p, "ALPH"); },
         {},
         0,
         true},
        {"1-bit.bmp",
         Convert({"picture.png", "-alpha", "off", "-type", "bilevel", "BMP3:1-bit.bmp"}),
         BmpHeader(40, 1, 0),
         {},
         0,
         false},
        {"4-bit.bmp",
         Convert({"picture.png", "-alpha", "off", "-colors", "16", "-type", "palette",
                  "BMP3:4-bit.bmp"}),
         BmpHeader(40, 4, 0),
         {},
         0,
         false},
        {"8-bit.bmp",
         Convert({"picture.png", "-alpha", "off", "-colors", "200", "-type", "palette", "-compress",
                  "none", "BMP3:8-bit.bmp"}),
         BmpHeader(40, 8, 0),
         {},
         0,
         false},
        {"8-bit-rle.bmp",
         Convert({"picture.png", "-alpha", "off", "-colors", "200", "-type", "palette",
                  "BMP3:8-bit-rle.bmp"}),
         BmpHeader(40, 8, 1),
         {},
         0,
         false},
        {"24-bit.bmp",
         Convert({"picture.png", "-alpha", "off", "-type", "truecolor", "BMP3:24-bit.bmp"}),
         BmpHeader(40, 24, 0),
         {},
         0,
         false},
        {"32-bit-v5.bmp",
         Convert({"picture.png", "BMP:32-bit-v5.bmp"}),
         BmpHeader(124, 32, 3),
         {},
         0,
         true},
        {"raw-32.tga", Convert({"picture.png", "-compress", "none", "raw-32.tga"}),
         TgaHeader(2, 32, false), tgaOrientation_c, 0, true},
        {"raw-24-top-down.tga",
         Convert({"picture.png", "-alpha", "off", "-orient", "TopLeft", "-compress", "none",
                  "raw-24-top-down.tga"}),
         TgaHeader(2, 24, true), tgaOrientation_c, 0, false},
        {"palette.tga",
         Convert({"picture.png", "-alpha", "off", "-colors", "100", "-type", "palette", "-compress",
                  "none", "palette.tga"}),
         TgaHeader(1, 8, false), tgaOrientation_c, 0, false},
        {"keyed-palette.tga", WriteKeyedPalette,
         [](const std::string& b_p) { return TgaHeader(1, 8, false)(b_p) && Byte(b_p, 7) == 32; },
         tgaOrientation_c, 0, true},
        {"grey.tga",
         Convert({"picture.png", "-alpha", "off", "-colorspace", "Gray", "-compress", "none",
                  "grey.tga"}),
         TgaHeader(3, 8, false), tgaOrientation_c, 0, false},
        {"rle-32.tga", Convert({"picture.png", "-compress", "RLE", "rle-32.tga"}),
         TgaHeader(10, 32, false), tgaOrientation_c, 0, true},
        {"rle-palette.tga",
         Convert({"picture.png", "-alpha", "off", "-colors", "100", "-type", "palette", "-compress",
                  "RLE", "rle-palette.tga"}),
         TgaHeader(9, 8, false), tgaOrientation_c, 0, false},
    };
}

class TextureQRVFormatsTest : public FreshDirectory
{
protected:
    void SetUp() override
    {
        FreshDirectory::SetUp();
        // Both sides are odd, so row padding comes into play: 41 texels of 24 bits take 123 bytes,
        // which a BMP pads to 124.
        WritePicture("picture.png", 41, 29);
        // The source for the fill-byte and EXIF files, which edit its bytes without encoding
        // again.
        ASSERT_TRUE(Magick({"picture.png", "-alpha", "off", "-quality", "90", "plain.jpg"}));
        ASSERT_TRUE(Magick({"picture.png", "plain.gif"}));
    }
};

// The texels that differ by more than the tolerance, the first few described.
std::string Differences(const std::vector<std::uint8_t>& ours_p,
                        const std::vector<std::uint8_t>& reference_p, int width_p, int tolerance_p)
{
    int count_l = 0;
    std::string first_l;
    // Four bytes per texel. The reference is indexed by our size, so the caller must first make
    // sure that both have the same length.
    for (std::size_t at_l = 0; at_l + 3 < ours_p.size(); at_l += 4)
    {
        if (ours_p[at_l + 3] == 0 && reference_p[at_l + 3] == 0)
        {
            continue;
        }
        bool differs_l = false;
        for (int channel_l = 0; channel_l < 4; ++channel_l)
        {
            // The bytes are widened to int before subtracting, so the sign is kept: 250 against
            // 252 is 2, which a tolerance of 1 refuses.
            differs_l = differs_l || std::abs(ours_p[at_l + channel_l] -
                                              reference_p[at_l + channel_l]) > tolerance_p;
        }
        // The count goes up for each differing texel, but only the first three are described,
        // which keeps the message short.
        if (differs_l && ++count_l <= 3)
        {
            // Byte offset 168 is texel 42, which at a width of 41 is column 1 of row 1.
            int texel_l = static_cast<int>(at_l / 4);
            char text_l[96];
            std::snprintf(text_l, sizeof(text_l),
                          " (%d, %d) is %02x%02x%02x%02x, not %02x%02x%02x%02x;", texel_l % width_p,
                          texel_l / width_p, ours_p[at_l], ours_p[at_l + 1], ours_p[at_l + 2],
                          ours_p[at_l + 3], reference_p[at_l], reference_p[at_l + 1],
                          reference_p[at_l + 2], reference_p[at_l + 3]);
            first_l += text_l;
        }
    }
    // An empty string means a match, so a failed comparison with "" prints the differing texels.
    return count_l == 0 ? "" : std::to_string(count_l) + " texels differ:" + first_l;
}

TEST_F(TextureQRVFormatsTest, UnusualValidFilesLoadWithThePixelsImageMagickDecodes)
{
    const std::vector<ValidFile> cases_l = ValidFiles();
    for (const ValidFile& case_l : cases_l)
    {
        ASSERT_TRUE(case_l.make()) << "could not make " << case_l.name;
        // Checked before loading, so that a tool writing a plainer variant shows up as a failure
        // and not as a case passed for the wrong reason.
        ASSERT_TRUE(case_l.isAsDescribed(ReadBytes(case_l.name)))
            << case_l.name << " was not made as its name says";
    }
    WithRenderingContext([&] {
        for (const ValidFile& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            TextureQRV texture_l;
            // A failed ASSERT returns from the lambda, so the remaining cases are not run; a
            // differing texel is only an EXPECT and lets them go on.
            ASSERT_TRUE(texture_l.LoadTexture(case_l.name)) << texture_l.GetLoadError();
            std::vector<std::uint8_t> texels_l = Texels(texture_l);
            // Decoded from the file under test and not from picture.png, so what a lossy format or
            // a smaller palette changed is in both sides.
            std::vector<std::uint8_t> reference_l =
                MagickRgba(case_l.name, case_l.referenceOptions);
            // Guards the comparison below, which would otherwise index the reference by the wrong
            // length.
            ASSERT_EQ(texels_l.size(), reference_l.size())
                << texture_l.GetWidth() << " x " << texture_l.GetHeight() << " texels";
            EXPECT_EQ(Differences(texels_l, reference_l, texture_l.GetWidth(), case_l.tolerance),
                      "");
            bool transparent_l = false;
            // Starting at 3 and stepping by 4 visits just the alpha bytes.
            for (std::size_t at_l = 3; at_l < texels_l.size(); at_l += 4)
            {
                transparent_l = transparent_l || texels_l[at_l] == 0;
            }
            // Differences skips texels transparent on both sides, so it would accept two fully
            // transparent pictures; this ties the result to what the case expects.
            EXPECT_EQ(transparent_l, case_l.hasTransparency);
        }
    });
}
} // namespace
