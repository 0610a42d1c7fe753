// The back buffer's pixels in the viewport, read with the pixel state a game may have changed
// put aside: what the frame checksum and the screenshot both read before the swap.
#ifndef ORRIVANE_BACKBUFFERPIXELS_H
#define ORRIVANE_BACKBUFFERPIXELS_H

#include "WindowSystem.h"

#include <GL/gl.h>

#include <cstddef>
#include <vector>

class BackBufferPixels final
{
public:
    // Rows from the bottom, bytesPerPixel_p bytes each (GL_RGB: 3, GL_RGBA: 4), into pixels_p,
    // which grows as needed and is never shrunk; the viewport's size in width_p and height_p.
    // Nothing is read, and false, when the viewport is empty.
    static bool Read(GLenum format_p, std::size_t bytesPerPixel_p,
                     std::vector<unsigned char>& pixels_p, int& width_p, int& height_p);
};

#endif
