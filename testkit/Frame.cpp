#include "Frame.h"

#include "ExecutableFile.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace OrrivaneTestKit
{
namespace
{
std::string Size(int width_p, int height_p)
{
    return std::to_string(width_p) + " x " + std::to_string(height_p);
}

// Alpha is left out: what the screen shows is the colour.
bool Differ(Colour first_p, Colour second_p, int tolerance_p)
{
    // The channels are promoted to int, so the subtraction may go negative before abs. A
    // difference equal to the tolerance still matches: with tolerance 2, 100 matches 102 but not
    // 103.
    return std::abs(first_p.red - second_p.red) > tolerance_p ||
           std::abs(first_p.green - second_p.green) > tolerance_p ||
           std::abs(first_p.blue - second_p.blue) > tolerance_p;
}

// Where the first differing pixel of two frames of one size is, rows from the top, and both
// its colours.
std::string FirstDifference(const Frame& frame_p, const Frame& reference_p, int tolerance_p)
{
    // The bounds come from frame_p alone, so a smaller reference would be indexed past its end;
    // callers compare the sizes first.
    for (int y_l = 0; y_l < frame_p.Height(); ++y_l)
    {
        for (int x_l = 0; x_l < frame_p.Width(); ++x_l)
        {
            Colour mine_l = frame_p.ColourAt(x_l, y_l);
            Colour theirs_l = reference_p.ColourAt(x_l, y_l);
            if (Differ(mine_l, theirs_l, tolerance_p))
            {
                return "(" + std::to_string(x_l) + ", " + std::to_string(y_l) +
                       "): " + mine_l.Hex() + " where the reference has " + theirs_l.Hex();
            }
        }
    }
    // CompareWithReference does not get here: it calls only after a nonzero count with the same
    // tolerance.
    return "no pixel";
}
} // namespace

// OpenGL's rows run from the bottom; a frame's from the top.
Frame Frame::ReadBackBuffer(int width_p, int height_p)
{
    Frame frame_l;
    frame_l.width_m = width_p;
    frame_l.height_m = height_p;
    std::size_t row_l = static_cast<std::size_t>(width_p) * 4;
    std::vector<std::uint8_t> upward_l(row_l * height_p);
    // Needs a current OpenGL context, and must come before the buffer swap, after which the back
    // buffer's content is undefined.
    glFinish();
    glReadBuffer(GL_BACK);
    // No padding between rows, so that row_l is the exact distance from one row to the next.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_p, height_p, GL_RGBA, GL_UNSIGNED_BYTE, upward_l.data());
    frame_l.rgba_m.resize(upward_l.size());
    for (int y_l = 0; y_l < height_p; ++y_l)
    {
        // Turns the picture over: with a height of 3, row 0 is copied from OpenGL's row 2.
        std::memcpy(&frame_l.rgba_m[y_l * row_l], &upward_l[(height_p - 1 - y_l) * row_l], row_l);
    }
    return frame_l;
}

bool Frame::LoadPng(const std::string& file_p, Frame& frame_p, std::string& error_p)
{
    // Both failure paths return before frame_p is touched, so the caller's frame keeps its
    // content.
    SDL_Surface* loaded_l = IMG_Load(file_p.c_str());
    if (loaded_l == nullptr)
    {
        error_p = "cannot read image " + file_p + ": " + IMG_GetError();
        return false;
    }
    // Brings any pixel format, palettes included, to the one byte layout the frame uses. The
    // result is a new surface, so the loaded one can be freed at once.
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
        // SDL may pad its rows, so pitch can exceed row_l and one copy of the whole block would
        // shear the picture.
        std::memcpy(&frame_p.rgba_m[y_l * row_l],
                    static_cast<std::uint8_t*>(surface_l->pixels) + y_l * surface_l->pitch, row_l);
    }
    SDL_FreeSurface(surface_l);
    return true;
}

// Each number is 0xRRGGBBAA, so 0x11223344 becomes the bytes 11, 22, 33, 44. Pixels beyond width
// times height are cut off by the last resize.
Frame Frame::FromRgba(int width_p, int height_p, const std::vector<std::uint32_t>& rgba_p)
{
    Frame frame_l;
    frame_l.width_m = width_p;
    frame_l.height_m = height_p;
    frame_l.rgba_m.reserve(rgba_p.size() * 4);
    for (std::uint32_t pixel_l : rgba_p)
    {
        for (int shift_l : {24, 16, 8, 0})
        {
            frame_l.rgba_m.push_back(std::uint8_t(pixel_l >> shift_l));
        }
    }
    // Transparent black where pixels are missing, so a frame never reads beyond its own.
    frame_l.rgba_m.resize(static_cast<std::size_t>(width_p) * height_p * 4);
    return frame_l;
}

std::string Frame::OutputFolder()
{
    const std::string folder_l = ExecutableFile::Folder();
    return folder_l.empty() ? std::string(".") : folder_l;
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
    // The surface is freed before the result is looked at, so that both outcomes release it.
    int result_l = IMG_SavePNG(surface_l, file_p.c_str());
    SDL_FreeSurface(surface_l);
    if (result_l != 0)
    {
        error_p = "cannot write " + file_p + ": " + IMG_GetError();
        return false;
    }
    return true;
}

int Frame::CountDifferences(const Frame& other_p, int tolerance_p) const
{
    if (width_m != other_p.width_m || height_m != other_p.height_m)
    {
        // The larger area stands for a mismatch in size: 10 x 10 against 20 x 5 gives 100,
        // whatever the tolerance. Returning here also keeps the loop below from reading outside
        // the smaller frame.
        return std::max(width_m * height_m, other_p.width_m * other_p.height_m);
    }
    int differ_l = 0;
    for (int y_l = 0; y_l < height_m; ++y_l)
    {
        for (int x_l = 0; x_l < width_m; ++x_l)
        {
            differ_l += Differ(ColourAt(x_l, y_l), other_p.ColourAt(x_l, y_l), tolerance_p) ? 1 : 0;
        }
    }
    return differ_l;
}

std::string Frame::CompareWithReference(const std::string& reference_p, int tolerance_p,
                                        const std::string& folder_p) const
{
    // Only the file name of the reference is used: refs/menu.png gives menu.png.actual.png in the
    // folder.
    std::filesystem::path actual_l =
        std::filesystem::path(folder_p) /
        (std::filesystem::path(reference_p).filename().string() + ".actual.png");
    Frame reference_l;
    std::string problem_l;
    // When the reference cannot be loaded, problem_l holds the reason and the frame is still saved
    // below, so a missing reference leaves a picture to look at.
    if (LoadPng(reference_p, reference_l, problem_l))
    {
        int differ_l = CountDifferences(reference_l, tolerance_p);
        if (differ_l == 0)
        {
            std::error_code ignored_l;
            // A match removes the picture an earlier mismatch left; failing to remove it does not
            // spoil the match.
            std::filesystem::remove(actual_l, ignored_l);
            return std::string();
        }
        problem_l = std::to_string(differ_l) + " pixels differ by more than " +
                    std::to_string(tolerance_p) + " in a channel from the reference " + reference_p;
        if (width_m != reference_l.width_m || height_m != reference_l.height_m)
        {
            problem_l += ": the frame is " + Size(width_m, height_m) + ", the reference " +
                         Size(reference_l.width_m, reference_l.height_m);
        }
        else
        {
            problem_l += ", the first at " + FirstDifference(*this, reference_l, tolerance_p);
        }
    }
    std::string saved_l;
    if (!SavePng(actual_l.string(), saved_l))
    {
        // The mismatch stays first in the text, so a failed save cannot hide it.
        return problem_l + "; the frame could not be saved: " + saved_l;
    }
    return problem_l + "; the frame is saved as " + actual_l.string();
}

std::uint32_t Frame::At(int x_p, int y_p) const
{
    return ColourAt(x_p, y_p).Rgb();
}

Colour Frame::ColourAt(int x_p, int y_p) const
{
    // The position is not checked and must lie inside the frame. In a frame 10 wide, (3, 2) starts
    // at byte (2 * 10 + 3) * 4 = 92.
    std::size_t index_l = (static_cast<std::size_t>(y_p) * width_m + x_p) * 4;
    return Colour{rgba_m[index_l], rgba_m[index_l + 1], rgba_m[index_l + 2]};
}

// The right and lower bounds are excluded: 0, 0, 2, 2 covers four pixels, and x2_p at or below
// x1_p counts none. The match is exact, without a tolerance.
int Frame::Count(Colour colour_p, int x1_p, int y1_p, int x2_p, int y2_p) const
{
    int found_l = 0;
    for (int y_l = y1_p; y_l < y2_p; ++y_l)
    {
        for (int x_l = x1_p; x_l < x2_p; ++x_l)
        {
            found_l += ColourAt(x_l, y_l) == colour_p ? 1 : 0;
        }
    }
    return found_l;
}

bool Frame::operator==(const Frame& other_p) const
{
    // The tolerance is CountDifferences's default argument, so changing that default changes what
    // equal means here.
    return CountDifferences(other_p) == 0;
}
} // namespace OrrivaneTestKit
