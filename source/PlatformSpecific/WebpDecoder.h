// Decodes a still WebP file (lossy, lossless, with or without alpha) with libwebp straight
// into RGBA, once WebPGetFeatures has told its size and, for a large image, a decode to a
// single pixel has shown that its data holds the pixels it declares.
#ifndef ORRIVANE_WEBPDECODER_H
#define ORRIVANE_WEBPDECODER_H

#include "DecodedImage.h"

#include <webp/decode.h>

#include <cstdint>
#include <cstdio>
#include <vector>

class WebpDecoder
{
public:
    WebpDecoder(std::FILE* file_p, std::int64_t fileSize_p, DecodedImage& image_p);

    bool Decode();

private:
    bool DataHoldsPixels(const WebPBitstreamFeatures& features_p);

    std::FILE* file_m;
    std::int64_t fileSize_m;
    DecodedImage& image_m;
    std::vector<std::uint8_t> bytes_m;
};

#endif
