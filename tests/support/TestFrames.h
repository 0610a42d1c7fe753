// The kit's frames and colours as the framework's tests use them: the colours they draw with,
// textures written from texels and read back, files' bytes, and the frames of a failed
// comparison kept for a look.
#ifndef ORRIVANE_TESTS_TESTFRAMES_H
#define ORRIVANE_TESTS_TESTFRAMES_H

#include "Frame.h"

#include <cstdint>
#include <string>
#include <vector>

class TextureQRV;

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

// The texels of a loaded texture (RGBA rows from the top), read back from the current
// rendering context.
std::vector<std::uint8_t> Texels(TextureQRV& texture_p);

std::string ReadBytes(const std::string& file_p);
void WriteBytes(const std::string& file_p, const std::string& bytes_p);

// Once the running test has failed, saves the frames it compared where the kit saves those of
// a failed comparison, named after the test: the expected one as NAME.png and the actual one
// as NAME.png.actual.png, and adds a failure naming both. Removes those of an earlier failure
// when the test has not failed.
void KeepFramesOfAFailure(const Frame& expected_p, const Frame& actual_p);

#endif
