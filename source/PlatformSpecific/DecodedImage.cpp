#include "DecodedImage.h"

#include <algorithm>
#include <cstdlib>

namespace
{
std::string SizeText(std::int64_t width_p, std::int64_t height_p)
{
    return std::to_string(width_p) + " \u00D7 " + std::to_string(height_p);
}

// Rows held by rows are first taken for this much, then for twice as many each time.
const std::size_t firstRowBytes_c = 256 * 1024;
} // namespace

void DecodedImage::Free::operator()(std::uint8_t* pixels_p) const
{
    std::free(pixels_p);
}

DecodedImage::DecodedImage(const std::string& fileName_p, int largestSide_p)
    : fileName_m(fileName_p), largestSide_m(largestSide_p), width_m(0), height_m(0), rowsHeld_m(0)
{
}

bool DecodedImage::Admits(std::int64_t width_p, std::int64_t height_p)
{
    if (width_p <= 0 || height_p <= 0)
    {
        return Refuse("its header declares no pixels (" + SizeText(width_p, height_p) + ")");
    }
    if (width_p > largestSide_m || height_p > largestSide_m)
    {
        // Not passed to Refuse, whose "cannot decode" wording would not fit an image that is
        // merely too large.
        pixels_m.reset();
        reason_m = "'" + fileName_m + "' is " + SizeText(width_p, height_p) +
                   " pixels; textures are limited to " + SizeText(largestSide_m, largestSide_m);
        return false;
    }
    return true;
}

bool DecodedImage::Reserve(std::int64_t width_p, std::int64_t height_p)
{
    return ReserveByRows(width_p, height_p) && Grow(height_m);
}

bool DecodedImage::ReserveByRows(std::int64_t width_p, std::int64_t height_p)
{
    if (!Admits(width_p, height_p))
    {
        return false;
    }
    pixels_m.reset();
    rowsHeld_m = 0;
    width_m = static_cast<int>(width_p);
    height_m = static_cast<int>(height_p);
    return true;
}

bool DecodedImage::HoldRows(int rows_p)
{
    if (rows_p <= rowsHeld_m)
    {
        return true;
    }
    // Twice as many rows each time keeps the copies few; the last step takes what is left.
    int first_l = static_cast<int>(std::max<std::size_t>(1, firstRowBytes_c / RowBytes()));
    int rows_l = std::max({rows_p, 2 * rowsHeld_m, first_l});
    return Grow(std::min(rows_l, height_m));
}

bool DecodedImage::Grow(int rows_p)
{
    void* grown_l = std::realloc(pixels_m.get(), RowBytes() * rows_p);
    if (grown_l == nullptr)
    {
        return Refuse("there is no memory for its " + SizeText(width_m, height_m) + " pixels");
    }
    static_cast<void>(pixels_m.release());
    pixels_m.reset(static_cast<std::uint8_t*>(grown_l));
    rowsHeld_m = rows_p;
    return true;
}

bool DecodedImage::Refuse(const std::string& fault_p)
{
    pixels_m.reset();
    rowsHeld_m = 0;
    reason_m = "cannot decode '" + fileName_m + "': " + fault_p;
    return false;
}

bool DecodedImage::Unreadable(const std::string& why_p)
{
    pixels_m.reset();
    rowsHeld_m = 0;
    reason_m = "cannot read '" + fileName_m + "': " + why_p;
    return false;
}
