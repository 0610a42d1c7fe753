// Copies a decoded SDL surface into an image's RGBA pixels: the formats SDL2_image's BMP and
// TGA loaders give for most files row by row, the others through SDL's blitter.
#ifndef ORRIVANE_SURFACERGBA_H
#define ORRIVANE_SURFACERGBA_H

#include "DecodedImage.h"

#include <SDL2/SDL.h>

class SurfaceRgba
{
public:
    static bool Copy(SDL_Surface& surface_p, DecodedImage& image_p);

private:
    static bool Blit(SDL_Surface& surface_p, DecodedImage& image_p);
};

#endif
