#include "TestFrames.h"

#include <stdexcept>

void WriteTexturePng(const std::string& file_p, int width_p, int height_p,
                     const std::vector<std::uint32_t>& rgbaTexels_p)
{
    std::string error_l;
    if (!Frame::FromRgba(width_p, height_p, rgbaTexels_p).SavePng(file_p, error_l))
    {
        throw std::runtime_error(error_l);
    }
}
