#include "SdlImageDecoder.h"

#include "ImageLibraries.h"
#include "SurfaceRgba.h"

#include <string>

namespace
{
// Works from the last byte down, so the bytes 0x34 0x12 give 0x1234. Callers pass a count of 2 or
// 4, which keeps the 64-bit result from turning negative.
std::int64_t LittleEndian(const std::uint8_t* bytes_p, int count_p)
{
    std::int64_t value_l = 0;
    for (int byte_l = count_p - 1; byte_l >= 0; --byte_l)
    {
        value_l = value_l << 8 | bytes_p[byte_l];
    }
    return value_l;
}

// Reads a 32-bit field as two's complement: 0xFFFFFF9C arrives as 4294967196 and becomes -100.
std::int64_t Signed32(std::int64_t value_p)
{
    return value_p >= 0x80000000LL ? value_p - 0x100000000LL : value_p;
}

// The BMP file header, the longest information header's first fields, and the TGA header.
const std::size_t headerBytes_c = 34;
const std::size_t bmpCoreHeader_c = 12;
const std::size_t tgaHeader_c = 18;
// BI_RGB, BI_BITFIELDS and BI_ALPHABITFIELDS store every row as it is.
const std::int64_t bmpPlain_c[] = {0, 3, 6};
// A TGA run-length packet stands for at most 128 pixels.
const std::int64_t tgaPacketPixels_c = 128;

} // namespace

SdlImageDecoder::SdlImageDecoder(std::FILE* file_p, std::int64_t fileSize_p, Format format_p,
                                 DecodedImage& image_p)
    : file_m(file_p), fileSize_m(fileSize_p), format_m(format_p), image_m(image_p), position_m(0),
      readPastEnd_m(false), stream_m(nullptr), surface_m(nullptr)
{
}

SdlImageDecoder::~SdlImageDecoder()
{
    SDL_FreeSurface(surface_m);
    if (stream_m != nullptr)
    {
        // Frees just the SDL_RWops structure; the FILE was handed in and is left open here, as it
        // is in Close.
        SDL_FreeRW(stream_m);
    }
}

Sint64 SdlImageDecoder::Size(SDL_RWops* stream_p)
{
    return static_cast<SdlImageDecoder*>(stream_p->hidden.unknown.data1)->fileSize_m;
}

Sint64 SdlImageDecoder::Seek(SDL_RWops* stream_p, Sint64 offset_p, int whence_p)
{
    SdlImageDecoder* self_l = static_cast<SdlImageDecoder*>(stream_p->hidden.unknown.data1);
    Sint64 base_l = whence_p == RW_SEEK_SET   ? 0
                    : whence_p == RW_SEEK_CUR ? self_l->position_m
                                              : self_l->fileSize_m;
    Sint64 target_l = base_l + offset_p;
    if (target_l < 0 || fseeko(self_l->file_m, static_cast<off_t>(target_l), SEEK_SET) != 0)
    {
        // SDL_SetError returns -1, which is how a seek reports failure.
        return SDL_SetError("cannot seek to byte %lld", static_cast<long long>(target_l));
    }
    self_l->position_m = target_l;
    return target_l;
}

// A request past the end is refused whole and remembered: the load fails even where the
// decoder does not look at what it got.
size_t SdlImageDecoder::Read(SDL_RWops* stream_p, void* data_p, size_t size_p, size_t count_p)
{
    SdlImageDecoder* self_l = static_cast<SdlImageDecoder*>(stream_p->hidden.unknown.data1);
    if (size_p == 0 || count_p == 0)
    {
        return 0;
    }
    // Seek accepts targets beyond the end, so this can be negative.
    std::int64_t left_l = self_l->fileSize_m - self_l->position_m;
    // Dividing the bytes left, instead of multiplying size by count, keeps a huge request from
    // wrapping round. With 10 bytes left and items of 4, two fit and a request for three is
    // refused.
    if (left_l < 0 || count_p > static_cast<std::uint64_t>(left_l) / size_p)
    {
        self_l->readPastEnd_m = true;
        return 0;
    }
    size_t bytes_l = size_p * count_p;
    if (std::fread(data_p, 1, bytes_l, self_l->file_m) != bytes_l)
    {
        self_l->readPastEnd_m = true;
        return 0;
    }
    self_l->position_m += static_cast<std::int64_t>(bytes_l);
    return count_p;
}

size_t SdlImageDecoder::Write(SDL_RWops*, const void*, size_t, size_t)
{
    return 0;
}

int SdlImageDecoder::Close(SDL_RWops*)
{
    return 0;
}

bool SdlImageDecoder::CheckLength(std::int64_t needed_p, const char* what_p)
{
    if (needed_p > fileSize_m)
    {
        return image_m.Refuse("it is truncated: its " + std::string(what_p) + " need " +
                              std::to_string(needed_p) + " bytes and the file holds " +
                              std::to_string(fileSize_m));
    }
    return true;
}

bool SdlImageDecoder::CheckBmpHeader(const std::uint8_t* header_p, std::size_t length_p)
{
    // The file header takes 14 bytes and the next 4 give the length of the information header, so
    // a 40-byte one needs 54 bytes in all. When fewer than 18 were read that length is not there,
    // and 18 itself is demanded.
    if (!CheckLength(length_p < 18 ? 18 : 14 + LittleEndian(header_p + 14, 4), "headers"))
    {
        return false;
    }
    std::int64_t width_l = 0;
    std::int64_t height_l = 0;
    std::int64_t bits_l = 0;
    std::int64_t compression_l = 0;
    // This short header has 16-bit sizes and no compression field, so compression_l stays 0 and
    // the pixels are measured as plain.
    if (LittleEndian(header_p + 14, 4) == bmpCoreHeader_c)
    {
        width_l = LittleEndian(header_p + 18, 2);
        height_l = LittleEndian(header_p + 20, 2);
        bits_l = LittleEndian(header_p + 24, 2);
    }
    else if (length_p >= headerBytes_c)
    {
        width_l = Signed32(LittleEndian(header_p + 18, 4));
        height_l = Signed32(LittleEndian(header_p + 22, 4));
        bits_l = LittleEndian(header_p + 28, 2);
        compression_l = LittleEndian(header_p + 30, 4);
    }
    // A negative height marks rows stored top down; the size checks need its magnitude, and 64
    // bits hold even 2147483648.
    height_l = height_l < 0 ? -height_l : height_l;
    if (!image_m.Admits(width_l, height_l))
    {
        return false;
    }
    for (std::int64_t plain_l : bmpPlain_c)
    {
        if (compression_l == plain_l)
        {
            // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, and (120 +
            // 31) / 32 * 4 = 16 bytes, not 15.
            std::int64_t rowBytes_l = (bits_l * width_l + 31) / 32 * 4;
            return CheckLength(LittleEndian(header_p + 10, 4) + rowBytes_l * height_l, "pixels");
        }
    }
    // The size of compressed pixels does not follow from the dimensions, so a cut there is left
    // for Read to notice.
    return true;
}

bool SdlImageDecoder::CheckTgaHeader(const std::uint8_t* header_p, std::size_t length_p)
{
    if (!CheckLength(length_p < tgaHeader_c ? tgaHeader_c : 0, "header"))
    {
        return false;
    }
    std::int64_t width_l = LittleEndian(header_p + 12, 2);
    std::int64_t height_l = LittleEndian(header_p + 14, 2);
    if (!image_m.Admits(width_l, height_l))
    {
        return false;
    }
    std::int64_t type_l = header_p[2];
    std::int64_t pixelBytes_l = (header_p[16] + 7) / 8;
    std::int64_t paletteBytes_l =
        header_p[1] != 0 ? LittleEndian(header_p + 5, 2) * ((header_p[7] + 7) / 8) : 0;
    // For 100 by 10 pixels of 32 bits, plain data needs 4000 bytes. Run-length data needs at least
    // (1000 + 127) / 128 = 8 packets of 5 bytes, 40 in all, which is a lower bound and not the
    // real length.
    std::int64_t pixels_l = width_l * height_l;
    // Run-length data takes at least one packet of a count and a pixel per 128 pixels.
    std::int64_t pixelData_l =
        type_l >= 9 ? (pixels_l + tgaPacketPixels_c - 1) / tgaPacketPixels_c * (1 + pixelBytes_l)
                    : pixels_l * pixelBytes_l;
    // Byte 0 gives the length of the identification field that lies between the header and the
    // palette.
    return CheckLength(static_cast<std::int64_t>(tgaHeader_c) + header_p[0] + paletteBytes_l +
                           pixelData_l,
                       "pixels");
}

bool SdlImageDecoder::Decode()
{
    std::uint8_t header_l[headerBytes_c] = {};
    std::size_t length_l = std::fread(header_l, 1, sizeof(header_l), file_m);
    bool bmp_l = format_m == Format::Bmp;
    if (!(bmp_l ? CheckBmpHeader(header_l, length_l) : CheckTgaHeader(header_l, length_l)))
    {
        return false;
    }
    std::string reason_l;
    if (!ImageLibraries::LoadSdlImage(reason_l))
    {
        return image_m.Refuse(reason_l);
    }
    stream_m = SDL_AllocRW();
    if (stream_m == nullptr || fseeko(file_m, 0, SEEK_SET) != 0)
    {
        return image_m.Refuse(std::string("it could not be read: ") + SDL_GetError());
    }
    stream_m->size = &Size;
    stream_m->seek = &Seek;
    stream_m->read = &Read;
    stream_m->write = &Write;
    stream_m->close = &Close;
    stream_m->type = SDL_RWOPS_UNKNOWN;
    stream_m->hidden.unknown.data1 = this;
    const SdlImageFunctions& image_l = ImageLibraries::SdlImage();
    surface_m = bmp_l ? image_l.IMG_LoadBMP_RW_m(stream_m) : image_l.IMG_LoadTGA_RW_m(stream_m);
    if (readPastEnd_m)
    {
        return image_m.Refuse("it is truncated: its pixels run past the end of the file");
    }
    if (surface_m == nullptr)
    {
        return image_m.Refuse(std::string("SDL2_image refused it: ") + IMG_GetError());
    }
    return SurfaceRgba::Copy(*surface_m, image_m);
}
