// A line of text laid out as SDL2_ttf lays it out for its blended drawing, without drawing it:
// each glyph and where its coverage lies in the texture, and the texture's extent. The
// batched view draws a quad of each glyph from its atlas; the texture's own pixels are composed
// from it only when something reads them. Kept by the texture and reused: laying out new text
// takes no memory once the vectors have grown. Private to the framework.
#ifndef ORRIVANE_TEXTLAYOUT_H
#define ORRIVANE_TEXTLAYOUT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GlyphFace;
struct Glyph;

struct PlacedGlyph
{
    std::uint32_t index_m;
    // The coverage's top-left texel in the texture; it may reach past the texture's edges,
    // where it is cut off.
    int x_m;
    int y_m;
    const Glyph* glyph_m;
};

class TextLayout
{
public:
    enum class Outcome
    {
        laid,
        // Laid out with no width: SDL2_ttf refuses to draw it.
        empty,
        // A glyph FreeType will not draw in 256 greys: SDL2_ttf is left to draw the text.
        notLaid
    };

    TextLayout();

    // The text in the script (ISO 15924) and direction given, as SDL2_ttf is told them.
    Outcome Lay(const std::shared_ptr<GlyphFace>& face_p, const std::string& utf8_p,
                const char* script_p, bool rightToLeft_p);
    // Forgets the text and lets go of its font's glyphs, for a texture that holds an image or
    // SDL2_ttf's drawing.
    void Clear();
    bool Holds() const;
    int Width() const;
    int Height() const;
    const std::vector<PlacedGlyph>& Glyphs() const;
    const GlyphFace& Face() const;
    // The texture's pixels as SDL2_ttf's blended drawing makes them: 32-bit ARGB, white, each
    // texel's alpha the glyphs' coverages there, or-ed together.
    void Compose(std::vector<std::uint32_t>& pixels_p) const;

private:
    struct Pen
    {
        std::uint32_t index_m;
        int x_m;
        int y_m;
        const Glyph* glyph_m;
    };

    bool Shape(const std::string& utf8_p, const char* script_p, bool rightToLeft_p);
    void Place(int startX_p, int startY_p);

    std::shared_ptr<GlyphFace> face_m;
    std::vector<Pen> pens_m;
    std::vector<PlacedGlyph> glyphs_m;
    int width_m;
    int height_m;
};

#endif
