// Pixels read back from the current rendering context's back buffer, addressed from the top
// left as the framework's screen space is.
#ifndef ORRIVANE_TESTS_FRAMECAPTURE_H
#define ORRIVANE_TESTS_FRAMECAPTURE_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct Colour
{
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    bool operator==(const Colour& other_p) const
    {
        return red == other_p.red && green == other_p.green && blue == other_p.blue;
    }
};
std::ostream& operator<<(std::ostream& out_p, const Colour& colour_p);

const Colour black_c{0, 0, 0};
const Colour white_c{255, 255, 255};
const Colour red_c{255, 0, 0};
const Colour green_c{0, 255, 0};
const Colour blue_c{0, 0, 255};

class FrameCapture
{
public:
    // Reads the whole back buffer of the given size.
    static FrameCapture ReadBackBuffer(int width_p, int height_p);

    Colour At(int x_p, int y_p) const;
    // How many pixels of the rectangle [x1, x2) × [y1, y2) have this colour.
    int Count(Colour colour_p, int x1_p, int y1_p, int x2_p, int y2_p) const;
    int Width() const { return width_m; }
    int Height() const { return height_m; }

private:
    int width_m = 0;
    int height_m = 0;
    std::vector<std::uint8_t> rgba_m;
};

// Writes a PNG of RGBA texels given row by row from the top.
void WriteTexturePng(const std::string& file_p, int width_p, int height_p,
                     const std::vector<std::uint32_t>& rgbaTexels_p);

#endif
