// Decodes BMP and TGA files with SDL2_image, which no other library here reads. Their fixed
// headers are checked first, so a size beyond the budget or the bytes the file holds is refused
// before the decoder takes memory; the decoder reads through a stream that refuses the load
// when it asks for bytes past the end of the file, which a cut inside RLE pixels does.
#ifndef ORRIVANE_SDLIMAGEDECODER_H
#define ORRIVANE_SDLIMAGEDECODER_H

#include "DecodedImage.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>

class SdlImageDecoder
{
public:
    enum class Format
    {
        Bmp,
        Tga
    };

    SdlImageDecoder(std::FILE* file_p, std::int64_t fileSize_p, Format format_p,
                    DecodedImage& image_p);
    ~SdlImageDecoder();
    SdlImageDecoder(const SdlImageDecoder&) = delete;
    SdlImageDecoder& operator=(const SdlImageDecoder&) = delete;

    bool Decode();

private:
    static Sint64 Size(SDL_RWops* stream_p);
    static Sint64 Seek(SDL_RWops* stream_p, Sint64 offset_p, int whence_p);
    static size_t Read(SDL_RWops* stream_p, void* data_p, size_t size_p, size_t count_p);
    static size_t Write(SDL_RWops* stream_p, const void* data_p, size_t size_p, size_t count_p);
    static int Close(SDL_RWops* stream_p);

    bool CheckBmpHeader(const std::uint8_t* header_p, std::size_t length_p);
    bool CheckTgaHeader(const std::uint8_t* header_p, std::size_t length_p);
    bool CheckLength(std::int64_t needed_p, const char* what_p);

    std::FILE* file_m;
    std::int64_t fileSize_m;
    Format format_m;
    DecodedImage& image_m;
    std::int64_t position_m;
    bool readPastEnd_m;
    SDL_RWops* stream_m;
    SDL_Surface* surface_m;
};

#endif
