#include "ImageFiles.h"

#include "GameHooks.h"
#include "HostProgram.h"
#include "Session.h"
#include "TextureQRV.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
// After cstdio, which it needs.
#include <jpeglib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace
{
// The low byte goes first: 300, which is 0x012C, becomes 2C 01. Bits above the sixteenth are
// dropped.
void PutLittleEndian16(std::string& bytes_p, int value_p)
{
    bytes_p += static_cast<char>(value_p & 0xFF);
    bytes_p += static_cast<char>((value_p >> 8) & 0xFF);
}

std::uint8_t Channel(int value_p)
{
    return static_cast<std::uint8_t>(value_p & 0xFF);
}
} // namespace

std::uint32_t ChunkCrc(const std::string& bytes_p)
{
    return OrrivaneTestKit::Crc32(reinterpret_cast<const std::uint8_t*>(bytes_p.data()),
                                  bytes_p.size());
}

std::string BigEndian32(std::uint32_t value_p)
{
    std::string bytes_l;
    // The highest byte goes first, so 0x01020304 becomes 01 02 03 04.
    for (int shift_l = 24; shift_l >= 0; shift_l -= 8)
    {
        bytes_l += static_cast<char>((value_p >> shift_l) & 0xFF);
    }
    return bytes_l;
}

bool Magick(const std::vector<std::string>& arguments_p)
{
    std::string ignored_l;
    return HostProgram::Run(ORRIVANE_MAGICK, arguments_p, ignored_l);
}

bool Cwebp(const std::vector<std::string>& arguments_p)
{
    std::string ignored_l;
    return HostProgram::Run(ORRIVANE_CWEBP, arguments_p, ignored_l);
}

std::vector<std::uint8_t> MagickRgba(const std::string& file_p,
                                     const std::vector<std::string>& options_p)
{
    std::vector<std::string> arguments_l = {file_p};
    arguments_l.insert(arguments_l.end(), options_p.begin(), options_p.end());
    arguments_l.insert(arguments_l.end(), {"-depth", "8", "rgba:-"});
    // A failed decode gives what it wrote, which the test's comparison of sizes reports.
    std::string rgba_l;
    HostProgram::Run(ORRIVANE_MAGICK, arguments_l, rgba_l);
    return std::vector<std::uint8_t>(rgba_l.begin(), rgba_l.end());
}

void WritePicture(const std::string& file_p, int width_p, int height_p)
{
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which the
    // indexes 0 to 3 below rely on.
    SDL_Surface* surface_l =
        SDL_CreateRGBSurfaceWithFormat(0, width_p, height_p, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_l == nullptr)
    {
        throw std::runtime_error(SDL_GetError());
    }
    for (int y_l = 0; y_l < height_p; ++y_l)
    {
        std::uint8_t* texel_l =
            static_cast<std::uint8_t*>(surface_l->pixels) + y_l * surface_l->pitch;
        for (int x_l = 0; x_l < width_p; ++x_l, texel_l += 4)
        {
            // Red grows to the right and green downwards, and blue jumps from texel to texel, so a
            // shifted or flipped picture differs. At width 64 the last column's red is 63 * 255 /
            // 64 = 251.
            texel_l[0] = Channel(x_l * 255 / width_p);
            texel_l[1] = Channel(y_l * 255 / height_p);
            texel_l[2] = Channel((x_l * 37 + y_l * 91) % 256);
            // Three bands of alpha: at width 64, columns 0 to 15 are transparent, 16 to 31 half
            // transparent and the rest opaque.
            texel_l[3] = x_l < width_p / 4 ? 0 : x_l < width_p / 2 ? 128 : 255;
        }
    }
    int result_l = IMG_SavePNG(surface_l, file_p.c_str());
    SDL_FreeSurface(surface_l);
    if (result_l != 0)
    {
        throw std::runtime_error(IMG_GetError());
    }
}

void WriteJpegWithRestarts(const std::string& file_p, int width_p, int height_p)
{
    std::FILE* file_l = std::fopen(file_p.c_str(), "wb");
    if (file_l == nullptr)
    {
        throw std::runtime_error("cannot write " + file_p);
    }
    jpeg_compress_struct info_l{};
    jpeg_error_mgr errors_l{};
    // The error handler is set before the compressor is created, because creation already reports
    // its errors through it.
    info_l.err = jpeg_std_error(&errors_l);
    jpeg_create_compress(&info_l);
    jpeg_stdio_dest(&info_l, file_l);
    info_l.image_width = static_cast<JDIMENSION>(width_p);
    info_l.image_height = static_cast<JDIMENSION>(height_p);
    info_l.input_components = 3;
    info_l.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set above; they also reset the quality and
    // restart settings, so those follow.
    jpeg_set_defaults(&info_l);
    jpeg_set_quality(&info_l, 85, TRUE);
    // Puts a restart marker after each row of coded blocks.
    info_l.restart_in_rows = 1;
    jpeg_start_compress(&info_l, TRUE);
    std::vector<JSAMPLE> row_l(static_cast<std::size_t>(width_p) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info_l.next_scanline < info_l.image_height)
    {
        int y_l = static_cast<int>(info_l.next_scanline);
        for (int x_l = 0; x_l < width_p; ++x_l)
        {
            row_l[3 * x_l] = Channel(x_l * 255 / width_p);
            row_l[3 * x_l + 1] = Channel(y_l * 255 / height_p);
            row_l[3 * x_l + 2] = Channel((x_l * 37 + y_l * 91) % 256);
        }
        JSAMPROW pointer_l = row_l.data();
        jpeg_write_scanlines(&info_l, &pointer_l, 1);
    }
    jpeg_finish_compress(&info_l);
    jpeg_destroy_compress(&info_l);
    std::fclose(file_l);
}

// The length counts the data alone, while the checksum covers type and data; a chunk without data
// is therefore 12 bytes long.
std::string PngChunk(const std::string& type_p, const std::string& data_p)
{
    return BigEndian32(static_cast<std::uint32_t>(data_p.size())) + type_p + data_p +
           BigEndian32(ChunkCrc(type_p + data_p));
}

std::string PngWithoutPixels(std::uint32_t width_p, std::uint32_t height_p)
{
    const std::string emptyStream_l("\x78\x9C\x03\x00\x00\x00\x00\x01", 8);
    return std::string("\x89PNG\r\n\x1A\n", 8) +
           PngChunk("IHDR", BigEndian32(width_p) + BigEndian32(height_p) +
                                std::string("\x08\x06\x00\x00\x00", 5)) +
           PngChunk("IDAT", emptyStream_l) + PngChunk("IEND", "");
}

std::string InsertPngChunk(const std::string& png_p, const std::string& before_p,
                           const std::string& chunk_p)
{
    std::size_t at_l = png_p.find(before_p);
    if (at_l == std::string::npos || at_l < 4)
    {
        throw std::runtime_error("the PNG has no " + before_p + " chunk");
    }
    // A chunk starts with its four length bytes, ahead of the type that was found. IHDR, for one,
    // is found at 12 and its chunk starts at 8.
    return png_p.substr(0, at_l - 4) + chunk_p + png_p.substr(at_l - 4);
}

// Gives the offset of the segment's 0xFF byte, or npos if the marker does not turn up before the
// scan data.
std::size_t JpegSegment(const std::string& jpeg_p, unsigned char marker_p)
{
    // The first two bytes are the start-of-image marker, which has no length.
    std::size_t at_l = 2;
    while (at_l + 4 <= jpeg_p.size() && static_cast<unsigned char>(jpeg_p[at_l]) == 0xFF)
    {
        unsigned char marker_l = static_cast<unsigned char>(jpeg_p[at_l + 1]);
        if (marker_l == marker_p)
        {
            return at_l;
        }
        // Compressed data follows the start of scan, so segments cannot be stepped through past
        // it. The test comes after the match, so 0xDA itself can still be looked for.
        if (marker_l == 0xDA)
        {
            break;
        }
        // The stored length includes its own two bytes but not the marker: a segment at 2 with
        // length 16 is followed by one at 20.
        at_l += 2 + (static_cast<unsigned char>(jpeg_p[at_l + 2]) << 8 |
                     static_cast<unsigned char>(jpeg_p[at_l + 3]));
    }
    return std::string::npos;
}

std::string WithJpegSize(const std::string& jpeg_p, int width_p, int height_p)
{
    // A baseline file has its frame header under 0xC0, a progressive one under 0xC2.
    std::size_t frame_l = JpegSegment(jpeg_p, 0xC0);
    if (frame_l == std::string::npos)
    {
        frame_l = JpegSegment(jpeg_p, 0xC2);
    }
    if (frame_l == std::string::npos)
    {
        throw std::runtime_error("the JPEG has no frame header");
    }
    std::string bytes_l = jpeg_p;
    // Marker, length and sample precision take five bytes; then come height and width, high byte
    // first. Only these are changed, so the coded picture keeps its old size.
    bytes_l[frame_l + 5] = static_cast<char>(height_p >> 8);
    bytes_l[frame_l + 6] = static_cast<char>(height_p & 0xFF);
    bytes_l[frame_l + 7] = static_cast<char>(width_p >> 8);
    bytes_l[frame_l + 8] = static_cast<char>(width_p & 0xFF);
    return bytes_l;
}

std::string Gif(int screenWidth_p, int screenHeight_p, int left_p, int top_p, int width_p,
                int height_p, int codeSize_p, const std::string& lzw_p)
{
    std::string bytes_l = "GIF89a";
    PutLittleEndian16(bytes_l, screenWidth_p);
    PutLittleEndian16(bytes_l, screenHeight_p);
    // The lengths are passed explicitly because a zero byte would otherwise end the string.
    bytes_l += std::string("\x80\x00\x00", 3);             // a global table of two colours
    bytes_l += std::string("\x00\x00\x00\xFF\xFF\xFF", 6); // black, white
    bytes_l += '\x2C';
    PutLittleEndian16(bytes_l, left_p);
    PutLittleEndian16(bytes_l, top_p);
    PutLittleEndian16(bytes_l, width_p);
    PutLittleEndian16(bytes_l, height_p);
    // No flags: the frame has no colour table of its own and is not interlaced.
    bytes_l += '\x00';
    bytes_l += static_cast<char>(codeSize_p);
    // A block's size is a single byte, so the data is split: 300 bytes become blocks of 255 and
    // 45. Empty data writes no block, only the terminator below.
    for (std::size_t at_l = 0; at_l < lzw_p.size(); at_l += 255)
    {
        std::string block_l = lzw_p.substr(at_l, 255);
        bytes_l += static_cast<char>(block_l.size());
        bytes_l += block_l;
    }
    return bytes_l + std::string("\x00\x3B", 2);
}

std::string WithWebpSize(const std::string& webp_p, int width_p, int height_p)
{
    if (webp_p.compare(12, 4, "VP8 ") != 0 || webp_p.compare(23, 3, "\x9D\x01\x2A") != 0)
    {
        throw std::runtime_error("not a simple lossy WebP");
    }
    std::string size_l;
    PutLittleEndian16(size_l, width_p);
    PutLittleEndian16(size_l, height_p);
    return webp_p.substr(0, 26) + size_l + webp_p.substr(30);
}

std::string TwoImageGif()
{
    // Clear, colour 0, end: the LZW codes of one pixel at a code size of 2.
    std::string gif_l = Gif(1, 1, 0, 0, 1, 1, 2, std::string("\x44\x01", 2));
    std::size_t image_l = GifFirstDescriptor(gif_l);
    std::string second_l = gif_l.substr(image_l, gif_l.size() - 1 - image_l);
    const std::string control_l("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8);
    return gif_l.substr(0, gif_l.size() - 1) + control_l + second_l + ";";
}

std::size_t GifFirstDescriptor(const std::string& gif_p)
{
    // Bytes past the end read as 0, so a file cut short ends the walk instead of being read out of
    // bounds.
    auto byte_l = [&gif_p](std::size_t at_p) {
        return at_p < gif_p.size() ? static_cast<unsigned char>(gif_p[at_p]) : 0u;
    };
    // The signature and screen descriptor take 13 bytes. A global table adds 3 bytes per colour:
    // size bits 0 mean 2 colours, so a file from Gif has its descriptor at 19, and bits 7 add 768.
    std::size_t at_l = 13 + ((byte_l(10) & 0x80) != 0 ? 3u << ((byte_l(10) & 7) + 1) : 0u);
    // Each extension is an introducer and a label, then sized blocks up to one of size 0, which
    // the last increment steps over.
    while (at_l < gif_p.size() && byte_l(at_l) == 0x21)
    {
        at_l += 2;
        while (at_l < gif_p.size() && byte_l(at_l) != 0)
        {
            at_l += 1 + byte_l(at_l);
        }
        ++at_l;
    }
    return byte_l(at_l) == 0x2C ? at_l : std::string::npos;
}
