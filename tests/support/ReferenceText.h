// Text drawn by SDL2_ttf itself in the default font, with the script and direction given
// rather than guessed: what the framework's text textures are compared with.
#ifndef ORRIVANE_TESTS_REFERENCETEXT_H
#define ORRIVANE_TESTS_REFERENCETEXT_H

#include <cstdint>
#include <string>
#include <vector>

class TextureQRV;

struct TextImage
{
    int width = 0;
    int height = 0;
    // RGBA, rows from the top.
    std::vector<std::uint8_t> rgba;
    // The extent TTF_SizeUTF8 gives the text, for references.
    int extentWidth = 0;
    int extentHeight = 0;

    // Texels whose alpha is above the threshold.
    int Covered(int alphaAbove_p = 0) const;
    // The summed alpha of the columns [x1, x2).
    long AlphaInColumns(int x1_p, int x2_p) const;
};

// script_p is an ISO 15924 tag ("Arab"; "Zzzz" for none).
TextImage DrawReferenceText(const std::string& utf8_p, int pixelSize_p, const char* script_p,
                            bool rightToLeft_p);
// What a loaded texture holds, read back from the current rendering context.
TextImage TextureImage(TextureQRV& texture_p);

#endif
