// The kit's frames and colours as the framework's tests use them: the colours they draw with,
// and textures written from texels.
#ifndef ORRIVANE_TESTS_TESTFRAMES_H
#define ORRIVANE_TESTS_TESTFRAMES_H

#include "Frame.h"

#include <cstdint>
#include <string>
#include <vector>

using OrrivaneTestKit::Colour;
using OrrivaneTestKit::Frame;

const Colour black_c{0, 0, 0};
const Colour white_c{255, 255, 255};
const Colour red_c{255, 0, 0};
const Colour green_c{0, 255, 0};
const Colour blue_c{0, 0, 255};

// Writes a PNG of RGBA texels (0xRRGGBBAA) given row by row from the top; throws when it
// cannot.
void WriteTexturePng(const std::string& file_p, int width_p, int height_p,
                     const std::vector<std::uint32_t>& rgbaTexels_p);

#endif
