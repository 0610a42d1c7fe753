/*
 * Packs three 8-bit channels into one 0xRRGGBB number and back, and gives the six-digit hex text
 * that printing uses.
 */
#include "Colour.h"

#include <cstdio>
#include <ostream>

namespace OrrivaneTestKit
{
// Bits above the low 24 are dropped: 0x12FF8000 gives red 255, green 128, blue 0.
Colour Colour::Of(std::uint32_t rgb_p)
{
    return Colour{std::uint8_t(rgb_p >> 16), std::uint8_t(rgb_p >> 8), std::uint8_t(rgb_p)};
}

std::uint32_t Colour::Rgb() const
{
    return (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue;
}

std::string Colour::Hex() const
{
    char text_l[16] = {};
    std::snprintf(text_l, sizeof text_l, "0x%06X", static_cast<unsigned int>(Rgb()));
    return text_l;
}

bool Colour::operator==(const Colour& other_p) const
{
    return red == other_p.red && green == other_p.green && blue == other_p.blue;
}

std::ostream& operator<<(std::ostream& out_p, const Colour& colour_p)
{
    return out_p << colour_p.Hex();
}
} // namespace OrrivaneTestKit
