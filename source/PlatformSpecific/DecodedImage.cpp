/*
 * Guards the pixel memory of an image being decoded. Reserve lets Admits judge the declared size
 * before anything is allocated. A refusal by any route frees the pixels, records a reason and
 * returns false, so a caller can return the result directly.
 */
#include "DecodedImage.h"

#include <new>

namespace
{
std::string SizeText(std::int64_t width_p, std::int64_t height_p)
{
    return std::to_string(width_p) + " \u00D7 " + std::to_string(height_p);
}
} // namespace

DecodedImage::DecodedImage(const std::string& fileName_p, int largestSide_p)
    : fileName_m(fileName_p), largestSide_m(largestSide_p), width_m(0), height_m(0)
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
    if (!Admits(width_p, height_p))
    {
        return false;
    }
    // The casts lose nothing, since Admits has limited both sides to an int. The width must be set
    // before RowBytes is used: 100 by 50 pixels take 400 bytes a row, 20000 in all.
    width_m = static_cast<int>(width_p);
    height_m = static_cast<int>(height_p);
    pixels_m.reset(new (std::nothrow) std::uint8_t[RowBytes() * height_m]);
    if (!pixels_m)
    {
        return Refuse("there is no memory for its " + SizeText(width_p, height_p) + " pixels");
    }
    return true;
}

bool DecodedImage::Refuse(const std::string& fault_p)
{
    pixels_m.reset();
    reason_m = "cannot decode '" + fileName_m + "': " + fault_p;
    return false;
}

bool DecodedImage::Unreadable(const std::string& why_p)
{
    pixels_m.reset();
    reason_m = "cannot read '" + fileName_m + "': " + why_p;
    return false;
}
