/*
 * Brings an SDL surface of whatever format into the image's 4-byte RGBA pixels. Copy reserves the
 * image at the surface's size and looks the format up in a small table of row converters; a
 * surface that has no entry, has a colour key or needs locking goes to Blit, where SDL does the
 * conversion. Both paths write directly into the image's memory.
 */
#include "SurfaceRgba.h"

#include <cstring>
#include <string>

namespace
{
// The surface formats the BMP and TGA loaders give for most files, converted row by row
// quicker than SDL's general blitter, which the others go through.
void FromBgr(const std::uint8_t* in_p, std::uint8_t* out_p, int width_p, const SDL_PixelFormat*)
{
    for (int x_l = 0; x_l < width_p; ++x_l, in_p += 3, out_p += 4)
    {
        out_p[0] = in_p[2];
        out_p[1] = in_p[1];
        out_p[2] = in_p[0];
        out_p[3] = 0xFF;
    }
}

void FromBgra(const std::uint8_t* in_p, std::uint8_t* out_p, int width_p, const SDL_PixelFormat*)
{
    // On a little-endian machine a 32-bit ARGB value lies in memory as blue, green, red, alpha, so
    // bytes 0 and 2 change places.
    for (int x_l = 0; x_l < width_p; ++x_l, in_p += 4, out_p += 4)
    {
        out_p[0] = in_p[2];
        out_p[1] = in_p[1];
        out_p[2] = in_p[0];
        out_p[3] = in_p[3];
    }
}

void FromBgrx(const std::uint8_t* in_p, std::uint8_t* out_p, int width_p, const SDL_PixelFormat*)
{
    for (int x_l = 0; x_l < width_p; ++x_l, in_p += 4, out_p += 4)
    {
        out_p[0] = in_p[2];
        out_p[1] = in_p[1];
        out_p[2] = in_p[0];
        // The fourth source byte is filler with no meaning, so the pixel is made opaque instead of
        // copying it.
        out_p[3] = 0xFF;
    }
}

// Indices past the palette are transparent black, as SDL's blitter makes them.
void FromIndex(const std::uint8_t* in_p, std::uint8_t* out_p, int width_p,
               const SDL_PixelFormat* format_p)
{
    const SDL_Palette* palette_l = format_p->palette;
    for (int x_l = 0; x_l < width_p; ++x_l, ++in_p, out_p += 4)
    {
        // An index can exceed the palette: with 16 colours, 16 is the first one outside, and
        // reading it would leave the array.
        SDL_Color colour_l =
            *in_p < palette_l->ncolors ? palette_l->colors[*in_p] : SDL_Color{0, 0, 0, 0};
        out_p[0] = colour_l.r;
        out_p[1] = colour_l.g;
        out_p[2] = colour_l.b;
        out_p[3] = colour_l.a;
    }
}

// Pairs a surface format with its row converter. The converters share one signature so they fit
// the table, though FromIndex alone uses the format argument.
struct Conversion
{
    Uint32 format;
    void (*convert)(const std::uint8_t*, std::uint8_t*, int, const SDL_PixelFormat*);
};

const Conversion conversions_c[] = {
    {SDL_PIXELFORMAT_BGR24, FromBgr},
    {SDL_PIXELFORMAT_ARGB8888, FromBgra},
    {SDL_PIXELFORMAT_RGB888, FromBgrx},
    {SDL_PIXELFORMAT_INDEX8, FromIndex},
};
} // namespace

bool SurfaceRgba::Copy(SDL_Surface& surface_p, DecodedImage& image_p)
{
    if (!image_p.Reserve(surface_p.w, surface_p.h))
    {
        return false;
    }
    std::uint32_t key_l = 0;
    // SDL_GetColorKey returns 0 when a key is set, so nonzero means there is none. The converters
    // would copy keyed pixels as visible ones, and they read the pixels without locking.
    bool plain_l = SDL_GetColorKey(&surface_p, &key_l) != 0 && SDL_MUSTLOCK(&surface_p) == 0;
    for (const Conversion& conversion_l : conversions_c)
    {
        if (plain_l && surface_p.format->format == conversion_l.format)
        {
            for (int y_l = 0; y_l < image_p.Height(); ++y_l)
            {
                // Rows are stepped by pitch because they may be padded: 5 pixels of 3 bytes fill
                // 15 bytes, but the next row may start at 16.
                conversion_l.convert(static_cast<const std::uint8_t*>(surface_p.pixels) +
                                         static_cast<std::ptrdiff_t>(y_l) * surface_p.pitch,
                                     image_p.Row(y_l), image_p.Width(), surface_p.format);
            }
            return true;
        }
    }
    return Blit(surface_p, image_p);
}

// Blitting with no blending copies alpha as it is; keyed pixels stay transparent.
bool SurfaceRgba::Blit(SDL_Surface& surface_p, DecodedImage& image_p)
{
    // SDL skips keyed pixels when it blits, so they keep what the target held before, here zeros.
    std::memset(image_p.Pixels(), 0, image_p.RowBytes() * image_p.Height());
    // This surface borrows the image's memory, so freeing it below leaves the converted pixels in
    // place.
    SDL_Surface* target_l = SDL_CreateRGBSurfaceWithFormatFrom(
        image_p.Pixels(), image_p.Width(), image_p.Height(), 32,
        static_cast<int>(image_p.RowBytes()), SDL_PIXELFORMAT_RGBA32);
    bool copied_l = target_l != nullptr &&
                    SDL_SetSurfaceBlendMode(&surface_p, SDL_BLENDMODE_NONE) == 0 &&
                    SDL_BlitSurface(&surface_p, nullptr, target_l, nullptr) == 0;
    SDL_FreeSurface(target_l);
    if (!copied_l)
    {
        return image_p.Refuse(std::string("its pixels could not be converted: ") + SDL_GetError());
    }
    return true;
}
