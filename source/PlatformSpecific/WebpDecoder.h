// Decodes a still WebP file (lossy, lossless, with or without alpha) with libwebp straight
// into RGBA, once WebPGetFeatures has told its size.
#ifndef ORRIVANE_WEBPDECODER_H
#define ORRIVANE_WEBPDECODER_H

#include "DecodedImage.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class WebpDecoder
{
public:
    WebpDecoder(std::FILE* file_p, std::int64_t fileSize_p, DecodedImage& image_p);

    bool Decode();

private:
    std::FILE* file_m;
    std::int64_t fileSize_m;
    DecodedImage& image_m;
    std::vector<std::uint8_t> bytes_m;
};

#endif
