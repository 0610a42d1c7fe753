// Decodes a PNG file with libpng straight into RGBA: palettes, transparency, grey, low and
// 16-bit depths and interlacing are converted by libpng's own transformations.
#ifndef ORRIVANE_PNGDECODER_H
#define ORRIVANE_PNGDECODER_H

#include "DecodedImage.h"

#include <png.h>

#include <cstdio>
#include <string>

class PngDecoder
{
public:
    PngDecoder(std::FILE* file_p, DecodedImage& image_p);
    ~PngDecoder();
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    bool Decode();

private:
    static void Error(png_structp png_p, png_const_charp message_p);
    static void Warning(png_structp png_p, png_const_charp message_p);
    static void Read(png_structp png_p, png_bytep data_p, png_size_t length_p);
    bool DecodePixels();

    std::FILE* file_m;
    DecodedImage& image_m;
    png_structp png_m;
    png_infop info_m;
    std::string fault_m;
    std::string warning_m;
};

#endif
