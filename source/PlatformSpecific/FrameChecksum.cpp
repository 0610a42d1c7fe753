#include "FrameChecksum.h"

#include "LaneHash.h"

#include <GL/gl.h>

#include <cstddef>

FrameChecksum::FrameChecksum() {}

std::uint32_t FrameChecksum::OfBackBuffer()
{
    GLint viewport_l[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport_l);
    if (viewport_l[2] <= 0 || viewport_l[3] <= 0)
    {
        return 0;
    }
    std::size_t size_l = static_cast<std::size_t>(viewport_l[2]) * viewport_l[3] * 4;
    if (pixels_m.size() < size_l)
    {
        pixels_m.resize(size_l);
    }
    // The read buffer and the pixel transfer modes, then the packing (alignment, row length,
    // skips) as a game may have left them.
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glReadPixels(viewport_l[0], viewport_l[1], viewport_l[2], viewport_l[3], GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels_m.data());
    glPopClientAttrib();
    glPopAttrib();
    return LaneHash::Of(pixels_m.data(), size_l);
}
