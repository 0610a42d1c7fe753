// One frame read back from the back buffer: RGBA pixels, rows from the top.
#ifndef ORRIVANE_TESTKIT_FRAME_H
#define ORRIVANE_TESTKIT_FRAME_H

#include <cstdint>
#include <string>
#include <vector>

namespace OrrivaneTestKit
{
class Frame
{
public:
    // The current context's back buffer of this size.
    static Frame ReadBackBuffer(int width_p, int height_p);
    // False, with the reason in error_p, when the file cannot be read as an image.
    static bool LoadPng(const std::string& file_p, Frame& frame_p, std::string& error_p);

    bool SavePng(const std::string& file_p, std::string& error_p) const;
    // How many pixels differ in some channel by more than tolerance_p; every pixel when the
    // sizes differ.
    int CountDifferences(const Frame& other_p, int tolerance_p = 0) const;
    // 0xRRGGBB of the pixel at (x, y) from the top left.
    std::uint32_t At(int x_p, int y_p) const;

    int Width() const { return width_m; }
    int Height() const { return height_m; }
    bool Empty() const { return rgba_m.empty(); }
    bool operator==(const Frame& other_p) const;

private:
    int width_m = 0;
    int height_m = 0;
    std::vector<std::uint8_t> rgba_m;
};
} // namespace OrrivaneTestKit

#endif
