// One frame read back from the back buffer: RGBA pixels, rows from the top.
#ifndef ORRIVANE_TESTKIT_FRAME_H
#define ORRIVANE_TESTKIT_FRAME_H

#include "Colour.h"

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
    // A picture of these pixels, 0xRRGGBBAA, row by row from the top: one a test writes with
    // SavePng, as a texture for the game or a reference of its own.
    static Frame FromRgba(int width_p, int height_p, const std::vector<std::uint32_t>& rgba_p);
    // Where a failed comparison saves the frame: the running test executable's folder, in the
    // build tree, never beside the sources.
    static std::string OutputFolder();

    bool SavePng(const std::string& file_p, std::string& error_p) const;
    // How many pixels differ in some channel by more than tolerance_p; every pixel when the
    // sizes differ.
    int CountDifferences(const Frame& other_p, int tolerance_p = 0) const;
    // Empty when no pixel differs from those of the PNG reference_p by more than tolerance_p.
    // Otherwise this frame is saved in folder_p as the reference's name with ".actual.png"
    // added, and the message says how many pixels differ, and where the first is, and names
    // both files; a picture left there by an earlier failure goes when they match.
    std::string CompareWithReference(const std::string& reference_p, int tolerance_p = 0,
                                     const std::string& folder_p = OutputFolder()) const;
    // 0xRRGGBB of the pixel at (x, y) from the top left.
    std::uint32_t At(int x_p, int y_p) const;
    // The same pixel as a colour, which failure messages print as 0xRRGGBB.
    Colour ColourAt(int x_p, int y_p) const;
    // How many pixels of the rectangle [x1, x2) × [y1, y2) are of this colour.
    int Count(Colour colour_p, int x1_p, int y1_p, int x2_p, int y2_p) const;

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
