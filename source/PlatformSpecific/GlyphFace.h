// A font's glyphs as SDL2_ttf draws them, kept for text that is laid out rather than drawn:
// the same file opened once more with FreeType at the same size and hinting, shaped by
// HarfBuzz as SDL2_ttf shapes it, and each glyph's coverage rasterised once. Shared by the font
// and every texture laid out with it, so that a texture can still make its pixels after its
// font is gone. Private to the framework.
#ifndef ORRIVANE_GLYPHFACE_H
#define ORRIVANE_GLYPHFACE_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

// One glyph: its box as measured before it is drawn (what the text's extent is made of), and
// its coverage as drawn, one byte a texel, with where that lies from the pen.
struct Glyph
{
    int measuredLeft_m;
    int measuredTop_m;
    int measuredWidth_m;
    int measuredRows_m;
    int left_m;
    int top_m;
    int width_m;
    int rows_m;
    std::vector<std::uint8_t> coverage_m;
};

class GlyphFace
{
public:
    // Null when the file cannot be opened so, or its glyphs are not outlines: its text is then
    // drawn by SDL2_ttf alone.
    static std::shared_ptr<GlyphFace> Open(const std::string& file_p, int pixelSize_p,
                                           std::uint64_t fontLoad_p);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    // The glyph, drawn on first use; null when FreeType cannot draw it in 256 greys.
    const Glyph* Find(std::uint32_t index_p);
    hb_font_t* Shaper() const;
    // Cleared and reused for every text, so that shaping takes no memory once it has grown.
    hb_buffer_t* Buffer() const;
    int Ascent() const;
    int Height() const;
    std::uint64_t FontLoad() const;

private:
    GlyphFace();
    bool Draw(std::uint32_t index_p, Glyph& glyph_p);

    FT_LibraryRec_* library_m;
    FT_FaceRec_* face_m;
    hb_font_t* shaper_m;
    hb_buffer_t* buffer_m;
    int ascent_m;
    int height_m;
    std::uint64_t fontLoad_m;
    std::unordered_map<std::uint32_t, Glyph> glyphs_m;
    // Glyphs that cannot be drawn, not tried again.
    std::unordered_map<std::uint32_t, bool> refused_m;
};

#endif
