// Decodes an image file into RGBA with the library made for its format, which the file's first
// bytes tell: PNG with libpng, JPEG with libjpeg-turbo, GIF with giflib, WebP with libwebp, BMP
// with SDL2_image; TGA, which has no such mark, by the name's extension, with SDL2_image.
#ifndef ORRIVANE_IMAGEFILE_H
#define ORRIVANE_IMAGEFILE_H

#include "DecodedImage.h"

#include <string>

class ImageFile
{
public:
    // Fills image_p, or leaves it without pixels and with the reason.
    static bool Decode(const std::string& fileName_p, DecodedImage& image_p);
};

#endif
