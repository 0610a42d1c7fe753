/*
 * Copies the back buffer into memory once, so that At and Count can look at pixels without
 * touching OpenGL again. The bytes keep OpenGL's bottom-up row order, and At turns the row over on
 * each lookup. WriteTexturePng goes the other way and makes image files from texels.
 */
#include "FrameCapture.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <stdexcept>

std::ostream& operator<<(std::ostream& out_p, const Colour& colour_p)
{
    return out_p << "(" << int(colour_p.red) << ", " << int(colour_p.green) << ", "
                 << int(colour_p.blue) << ")";
}

FrameCapture FrameCapture::ReadBackBuffer(int width_p, int height_p)
{
    FrameCapture frame_l;
    frame_l.width_m = width_p;
    frame_l.height_m = height_p;
    frame_l.rgba_m.assign(static_cast<std::size_t>(width_p) * height_p * 4, 0);
    glFinish();
    glReadBuffer(GL_BACK);
    // At computes its index without padding between rows, so the packing is set here whatever was
    // in force before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_p, height_p, GL_RGBA, GL_UNSIGNED_BYTE, frame_l.rgba_m.data());
    return frame_l;
}

// OpenGL's rows run from the bottom.
Colour FrameCapture::At(int x_p, int y_p) const
{
    // In a frame 4 wide and 3 high, At(1, 0) reads stored row 2: (2 * 4 + 1) * 4 = 36. The index
    // is not checked, so the point must lie inside the frame.
    std::size_t index_l = (static_cast<std::size_t>(height_m - 1 - y_p) * width_m + x_p) * 4;
    return Colour{rgba_m[index_l], rgba_m[index_l + 1], rgba_m[index_l + 2]};
}

// The right and bottom edges are excluded: 10, 10, 26, 26 covers 256 pixels, and equal edges give
// 0.
int FrameCapture::Count(Colour colour_p, int x1_p, int y1_p, int x2_p, int y2_p) const
{
    int found_l = 0;
    for (int y_l = y1_p; y_l < y2_p; ++y_l)
    {
        for (int x_l = x1_p; x_l < x2_p; ++x_l)
        {
            found_l += At(x_l, y_l) == colour_p ? 1 : 0;
        }
    }
    return found_l;
}

void WriteTexturePng(const std::string& file_p, int width_p, int height_p,
                     const std::vector<std::uint32_t>& rgbaTexels_p)
{
    // This format is packed with red in the highest byte, so the value 0xFF0000FF is opaque red on
    // any byte order.
    SDL_Surface* surface_l =
        SDL_CreateRGBSurfaceWithFormat(0, width_p, height_p, 32, SDL_PIXELFORMAT_RGBA8888);
    if (surface_l == nullptr)
    {
        throw std::runtime_error(SDL_GetError());
    }
    for (int y_l = 0; y_l < height_p; ++y_l)
    {
        // SDL may pad its rows, so each one starts at a multiple of pitch, while the source rows
        // follow each other directly.
        std::memcpy(static_cast<std::uint8_t*>(surface_l->pixels) + y_l * surface_l->pitch,
                    &rgbaTexels_p[static_cast<std::size_t>(y_l) * width_p],
                    static_cast<std::size_t>(width_p) * 4);
    }
    int result_l = IMG_SavePNG(surface_l, file_p.c_str());
    SDL_FreeSurface(surface_l);
    if (result_l != 0)
    {
        throw std::runtime_error(IMG_GetError());
    }
}
