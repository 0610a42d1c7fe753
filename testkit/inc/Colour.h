// A pixel's colour as a frame shows it; a test's failure message prints it as 0xRRGGBB.
#ifndef ORRIVANE_TESTKIT_COLOUR_H
#define ORRIVANE_TESTKIT_COLOUR_H

#include <cstdint>
#include <iosfwd>
#include <string>

namespace OrrivaneTestKit
{
struct Colour
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    // The colour of 0xRRGGBB.
    static Colour Of(std::uint32_t rgb_p);
    std::uint32_t Rgb() const;
    // "0xRRGGBB".
    std::string Hex() const;
    bool operator==(const Colour& other_p) const;
    bool operator!=(const Colour& other_p) const { return !(*this == other_p); }
};
std::ostream& operator<<(std::ostream& out_p, const Colour& colour_p);
} // namespace OrrivaneTestKit

#endif
