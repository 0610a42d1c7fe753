// Decodes the first image of a GIF file with giflib into RGBA on its logical screen, the rest
// of the screen transparent. The image's place and size are checked against the screen and the
// texture budget before any of its pixels are read; the rest of the file is read through to its
// trailer, undecoded, so a cut animation is refused. The screen's pixels are taken last.
#ifndef ORRIVANE_GIFDECODER_H
#define ORRIVANE_GIFDECODER_H

#include "DecodedImage.h"

#include <gif_lib.h>

#include <cstdio>
#include <string>
#include <vector>

class GifDecoder
{
public:
    GifDecoder(std::FILE* file_p, DecodedImage& image_p);
    ~GifDecoder();
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;

    bool Decode();

private:
    static int Read(GifFileType* gif_p, GifByteType* data_p, int length_p);
    bool Fault(int error_p);
    bool SkipExtension(int& transparent_p, const std::string& name_p);
    bool DecodeFirstImage(int transparent_p);
    bool SkipToTrailer();
    bool SkipImage(int image_p);
    bool DecodeRow(int y_p);
    bool Paint();

    std::FILE* file_m;
    DecodedImage& image_m;
    GifFileType* gif_m;
    bool truncated_m;
    std::string reading_m;
    // The first image: where it lies on the screen, its colours and its colour indices.
    int screenWidth_m;
    int screenHeight_m;
    GifImageDesc frame_m;
    std::vector<GifColorType> colours_m;
    int transparent_m;
    std::vector<GifPixelType> indices_m;
};

#endif
