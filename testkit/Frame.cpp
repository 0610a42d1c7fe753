#include "Frame.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace OrrivaneTestKit
{
// OpenGL's rows run from the bottom; a frame's from the top.
Frame Frame::ReadBackBuffer(int width_p, int height_p)
{
    Frame frame_l;
    frame_l.width_m = width_p;
    frame_l.height_m = height_p;
    std::size_t row_l = static_cast<std::size_t>(width_p) * 4;
    std::vector<std::uint8_t> upward_l(row_l * height_p);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_p, height_p, GL_RGBA, GL_UNSIGNED_BYTE, upward_l.data());
    frame_l.rgba_m.resize(upward_l.size());
    for (int y_l = 0; y_l < height_p; ++y_l)
    {
        std::memcpy(&frame_l.rgba_m[y_l * row_l], &upward_l[(height_p - 1 - y_l) * row_l], row_l);
    }
    return frame_l;
}

bool Frame::LoadPng(const std::string& file_p, Frame& frame_p, std::string& error_p)
{
    SDL_Surface* loaded_l = IMG_Load(file_p.c_str());
    if (loaded_l == nullptr)
    {
        error_p = "cannot read image " + file_p + ": " + IMG_GetError();
        return false;
    }
    SDL_Surface* surface_l = SDL_ConvertSurfaceFormat(loaded_l, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded_l);
    if (surface_l == nullptr)
    {
        error_p = SDL_GetError();
        return false;
    }
    frame_p.width_m = surface_l->w;
    frame_p.height_m = surface_l->h;
    std::size_t row_l = static_cast<std::size_t>(surface_l->w) * 4;
    frame_p.rgba_m.resize(row_l * surface_l->h);
    for (int y_l = 0; y_l < surface_l->h; ++y_l)
    {
        std::memcpy(&frame_p.rgba_m[y_l * row_l],
                    static_cast<std::uint8_t*>(surface_l->pixels) + y_l * surface_l->pitch, row_l);
    }
    SDL_FreeSurface(surface_l);
    return true;
}

bool Frame::SavePng(const std::string& file_p, std::string& error_p) const
{
    // ABGR8888 is R, G, B, A in memory order on a little-endian machine, as read back.
    SDL_Surface* surface_l =
        SDL_CreateRGBSurfaceWithFormat(0, width_m, height_m, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface_l == nullptr)
    {
        error_p = SDL_GetError();
        return false;
    }
    std::size_t row_l = static_cast<std::size_t>(width_m) * 4;
    for (int y_l = 0; y_l < height_m; ++y_l)
    {
        std::memcpy(static_cast<std::uint8_t*>(surface_l->pixels) + y_l * surface_l->pitch,
                    &rgba_m[y_l * row_l], row_l);
    }
    int result_l = IMG_SavePNG(surface_l, file_p.c_str());
    SDL_FreeSurface(surface_l);
    if (result_l != 0)
    {
        error_p = "cannot write " + file_p + ": " + IMG_GetError();
        return false;
    }
    return true;
}

// Alpha is left out: what the screen shows is the colour.
int Frame::CountDifferences(const Frame& other_p, int tolerance_p) const
{
    if (width_m != other_p.width_m || height_m != other_p.height_m)
    {
        return std::max(width_m * height_m, other_p.width_m * other_p.height_m);
    }
    int differ_l = 0;
    for (std::size_t index_l = 0; index_l < rgba_m.size(); index_l += 4)
    {
        bool same_l = true;
        for (std::size_t channel_l = 0; channel_l < 3; ++channel_l)
        {
            int delta_l = std::abs(int(rgba_m[index_l + channel_l]) -
                                   int(other_p.rgba_m[index_l + channel_l]));
            same_l = same_l && delta_l <= tolerance_p;
        }
        differ_l += same_l ? 0 : 1;
    }
    return differ_l;
}

std::uint32_t Frame::At(int x_p, int y_p) const
{
    std::size_t index_l = (static_cast<std::size_t>(y_p) * width_m + x_p) * 4;
    return (std::uint32_t(rgba_m[index_l]) << 16) | (std::uint32_t(rgba_m[index_l + 1]) << 8) |
           rgba_m[index_l + 2];
}

bool Frame::operator==(const Frame& other_p) const
{
    return CountDifferences(other_p) == 0;
}
} // namespace OrrivaneTestKit
