// The RGBA pixels of an image file, rows from the top, or why it has none. Pixels are taken
// only once the size is known to fit a texture, so a header that lies costs nothing.
#ifndef ORRIVANE_DECODEDIMAGE_H
#define ORRIVANE_DECODEDIMAGE_H

#include <cstdint>
#include <memory>
#include <string>

class DecodedImage
{
public:
    // Images wider or taller than largestSide_p pixels are refused.
    DecodedImage(const std::string& fileName_p, int largestSide_p);

    // Whether a texture may have this size; the reason says why not.
    bool Admits(std::int64_t width_p, std::int64_t height_p);
    // Takes width_p × height_p RGBA pixels, their content unset, or refuses the size.
    bool Reserve(std::int64_t width_p, std::int64_t height_p);
    // Takes the size, or refuses it, but no pixels yet: rows are held as the data for them
    // arrives (HoldRows), so a header that promises more than its file holds costs little.
    bool ReserveByRows(std::int64_t width_p, std::int64_t height_p);
    // Holds at least the first rows_p rows, those held before kept; false with the reason if
    // there is no memory for them. Row pointers taken before may move.
    bool HoldRows(int rows_p);
    // Records what is wrong with the file's content and gives back its pixels; returns false.
    bool Refuse(const std::string& fault_p);
    // Records why the file itself cannot be read; returns false.
    bool Unreadable(const std::string& why_p);

    const std::string& FileName() const { return fileName_m; }
    const std::string& Reason() const { return reason_m; }
    int Width() const { return width_m; }
    int Height() const { return height_m; }
    std::size_t RowBytes() const { return static_cast<std::size_t>(width_m) * 4; }
    std::uint8_t* Pixels() { return pixels_m.get(); }
    std::uint8_t* Row(int y_p) { return pixels_m.get() + RowBytes() * y_p; }

private:
    struct Free
    {
        void operator()(std::uint8_t* pixels_p) const;
    };

    bool Grow(int rows_p);

    std::string fileName_m;
    int largestSide_m;
    int width_m;
    int height_m;
    int rowsHeld_m;
    std::unique_ptr<std::uint8_t, Free> pixels_m;
    std::string reason_m;
};

#endif
