// The checksum of what a frame shows, taken just before the swap: the LaneHash of the back
// buffer's pixels in the viewport, read as RGBA bytes row by row from the bottom (on llvmpipe
// with the framework's visual, which has no alpha, the fastest read there is; the hash is
// fast enough that the read is most of the cost). The pixels
// are read into a buffer kept for the next call, so a call allocates only when the viewport
// has grown. Needs the current rendering context; the OpenGL state it changes to read is
// given back.
#ifndef ORRIVANE_FRAMECHECKSUM_H
#define ORRIVANE_FRAMECHECKSUM_H

#include <cstdint>
#include <vector>

class FrameChecksum
{
public:
    FrameChecksum();
    FrameChecksum(const FrameChecksum&) = delete;
    FrameChecksum& operator=(const FrameChecksum&) = delete;

    // 0 for an empty viewport.
    std::uint32_t OfBackBuffer();

private:
    std::vector<unsigned char> pixels_m;
};

#endif
