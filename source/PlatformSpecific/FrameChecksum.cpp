#include "FrameChecksum.h"

#include "BackBufferPixels.h"
#include "LaneHash.h"

#include <cstddef>

FrameChecksum::FrameChecksum() {}

std::uint32_t FrameChecksum::OfBackBuffer()
{
    int width_l = 0;
    int height_l = 0;
    if (!BackBufferPixels::Read(GL_RGBA, 4, pixels_m, width_l, height_l))
    {
        return 0;
    }
    const std::size_t size_l = static_cast<std::size_t>(width_l) * height_l * 4;
    return LaneHash::Of(pixels_m.data(), size_l);
}
