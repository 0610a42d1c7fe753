#include "BackBufferPixels.h"

bool BackBufferPixels::Read(GLenum format_p, std::size_t bytesPerPixel_p,
                            std::vector<unsigned char>& pixels_p, int& width_p, int& height_p)
{
    GLint viewport_l[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport_l);
    width_p = viewport_l[2] > 0 ? viewport_l[2] : 0;
    height_p = viewport_l[3] > 0 ? viewport_l[3] : 0;
    if (width_p == 0 || height_p == 0)
    {
        return false;
    }
    const std::size_t size_l = static_cast<std::size_t>(width_p) * height_p * bytesPerPixel_p;
    if (pixels_p.size() < size_l)
    {
        pixels_p.resize(size_l);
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
    glReadPixels(viewport_l[0], viewport_l[1], width_p, height_p, format_p, GL_UNSIGNED_BYTE,
                 pixels_p.data());
    glPopClientAttrib();
    glPopAttrib();
    return true;
}
