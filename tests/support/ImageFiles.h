// Image files for the texture tests: made with ImageMagick, cwebp and libjpeg, or byte by byte;
// taken apart and damaged on purpose; decoded independently of the framework by ImageMagick.
// Files' bytes, a texture's texels and the rendering context are the harness's (TestFrames.h,
// GameHooks.h).
#ifndef ORRIVANE_TESTS_IMAGEFILES_H
#define ORRIVANE_TESTS_IMAGEFILES_H

#include "GameHooks.h"
#include "TestFrames.h"

#include <cstdint>
#include <string>
#include <vector>

// Runs ImageMagick's convert or cwebp with these arguments; false if it failed.
bool Magick(const std::vector<std::string>& arguments_p);
bool Cwebp(const std::vector<std::string>& arguments_p);

// ImageMagick's decode of a file (with extra options after it) as 8-bit RGBA rows.
std::vector<std::uint8_t> MagickRgba(const std::string& file_p,
                                     const std::vector<std::string>& options_p = {});

// A picture of varied colours whose left columns are transparent and middle ones half so.
void WritePicture(const std::string& file_p, int width_p, int height_p);

// A baseline JPEG written by libjpeg with a restart marker after every row of blocks.
void WriteJpegWithRestarts(const std::string& file_p, int width_p, int height_p);

std::string BigEndian32(std::uint32_t value_p);

// The checksum of a PNG chunk (over its type and data).
std::uint32_t ChunkCrc(const std::string& bytes_p);
// A PNG chunk with its length and checksum.
std::string PngChunk(const std::string& type_p, const std::string& data_p);
// An RGBA PNG whose header declares this size and whose one IDAT chunk holds no pixels.
std::string PngWithoutPixels(std::uint32_t width_p, std::uint32_t height_p);
// The PNG with a chunk put before its first chunk of the given type.
std::string InsertPngChunk(const std::string& png_p, const std::string& before_p,
                           const std::string& chunk_p);

// Where a JPEG's first segment of this marker starts (its 0xFF), or npos.
std::size_t JpegSegment(const std::string& jpeg_p, unsigned char marker_p);
// The JPEG with its frame header's size replaced.
std::string WithJpegSize(const std::string& jpeg_p, int width_p, int height_p);

// A GIF of a two-colour screen holding one image descriptor, whose LZW data is given whole
// (sub-blocks and their terminator are added).
std::string Gif(int screenWidth_p, int screenHeight_p, int left_p, int top_p, int width_p,
                int height_p, int codeSize_p, const std::string& lzw_p);

// A simple lossy WebP (one VP8 chunk) with its frame header's size replaced.
std::string WithWebpSize(const std::string& webp_p, int width_p, int height_p);

// A GIF of two 1 x 1 images, the second after a graphic control extension, with its trailer.
std::string TwoImageGif();

// Where a GIF's first image descriptor starts, past its tables and extensions, or npos.
std::size_t GifFirstDescriptor(const std::string& gif_p);

#endif
