#include "TextLayout.h"

#include "GlyphFace.h"
#include "TextLibraries.h"

#include <hb.h>

#include <algorithm>

namespace
{
int Floor(int value_p)
{
    return (value_p & -64) / 64;
}
} // namespace

TextLayout::TextLayout() : face_m(), pens_m(), glyphs_m(), width_m(0), height_m(0) {}

// SDL2_ttf's pen, in 26.6 units: each glyph drawn from the floor of the pen and its offset,
// its row from the ascent; the extent is the box of what the glyphs measure, taller than the
// font's height only where they reach past it, and as wide as the advance at least. Where a
// glyph would reach left of or above the texture, everything moves right or down.
TextLayout::Outcome TextLayout::Lay(const std::shared_ptr<GlyphFace>& face_p,
                                    const std::string& utf8_p, const char* script_p,
                                    bool rightToLeft_p)
{
    Clear();
    face_m = face_p;
    if (!Shape(utf8_p, script_p, rightToLeft_p))
    {
        Clear();
        return Outcome::notLaid;
    }
    unsigned int count_l = 0;
    const hb_glyph_info_t* infos_l =
        TextLibraries::Text().hb_buffer_get_glyph_infos_m(face_m->Buffer(), &count_l);
    const hb_glyph_position_t* positions_l =
        TextLibraries::Text().hb_buffer_get_glyph_positions_m(face_m->Buffer(), &count_l);
    int x_l = 0;
    int y_l = 0;
    int minX_l = 0;
    int maxX_l = 0;
    int minY_l = 0;
    int maxY_l = face_m->Height();
    for (unsigned int at_l = 0; at_l < count_l; ++at_l)
    {
        const Glyph* glyph_l = face_m->Find(infos_l[at_l].codepoint);
        if (glyph_l == nullptr)
        {
            Clear();
            return Outcome::notLaid;
        }
        const hb_glyph_position_t& position_l = positions_l[at_l];
        const int penX_l = x_l + position_l.x_offset;
        const int penY_l = y_l + face_m->Ascent() * 64 - position_l.y_offset;
        x_l += position_l.x_advance;
        y_l += position_l.y_advance;
        pens_m.push_back(Pen{infos_l[at_l].codepoint, penX_l, penY_l, glyph_l});
        const int left_l = Floor(penX_l) + glyph_l->measuredLeft_m;
        const int top_l = Floor(penY_l) - glyph_l->measuredTop_m;
        minX_l = std::min(minX_l, left_l);
        maxX_l = std::max(maxX_l, left_l + glyph_l->measuredWidth_m);
        minY_l = std::min(minY_l, top_l);
        maxY_l = std::max(maxY_l, top_l + glyph_l->measuredRows_m);
    }
    maxX_l = std::max(maxX_l, Floor(x_l));
    width_m = maxX_l - minX_l;
    height_m = maxY_l - minY_l;
    if (width_m == 0)
    {
        Clear();
        return Outcome::empty;
    }
    Place(minX_l < 0 ? -minX_l : 0, minY_l < 0 ? -minY_l : 0);
    return Outcome::laid;
}

// Told the script and direction, in no language, with the font's own features.
bool TextLayout::Shape(const std::string& utf8_p, const char* script_p, bool rightToLeft_p)
{
    hb_buffer_t* buffer_l = face_m->Buffer();
    TextLibraries::Text().hb_buffer_clear_contents_m(buffer_l);
    TextLibraries::Text().hb_buffer_set_direction_m(buffer_l, rightToLeft_p ? HB_DIRECTION_RTL
                                                                            : HB_DIRECTION_LTR);
    TextLibraries::Text().hb_buffer_set_script_m(
        buffer_l,
        static_cast<hb_script_t>(HB_TAG(script_p[0], script_p[1], script_p[2], script_p[3])));
    TextLibraries::Text().hb_buffer_add_utf8_m(buffer_l, utf8_p.c_str(), -1, 0, -1);
    TextLibraries::Text().hb_shape_m(face_m->Shaper(), buffer_l, nullptr, 0);
    return TextLibraries::Text().hb_buffer_allocation_successful_m(buffer_l);
}

void TextLayout::Place(int startX_p, int startY_p)
{
    for (const Pen& pen_l : pens_m)
    {
        glyphs_m.push_back(
            PlacedGlyph{pen_l.index_m, startX_p + Floor(pen_l.x_m) + pen_l.glyph_m->left_m,
                        startY_p + Floor(pen_l.y_m) - pen_l.glyph_m->top_m, pen_l.glyph_m});
    }
}

void TextLayout::Clear()
{
    face_m.reset();
    pens_m.clear();
    glyphs_m.clear();
    width_m = 0;
    height_m = 0;
}

bool TextLayout::Holds() const
{
    return width_m > 0;
}

int TextLayout::Width() const
{
    return width_m;
}

int TextLayout::Height() const
{
    return height_m;
}

const std::vector<PlacedGlyph>& TextLayout::Glyphs() const
{
    return glyphs_m;
}

const GlyphFace& TextLayout::Face() const
{
    return *face_m;
}

void TextLayout::Compose(std::vector<std::uint32_t>& pixels_p) const
{
    pixels_p.assign(static_cast<std::size_t>(width_m) * height_m, 0x00FFFFFFu);
    for (const PlacedGlyph& placed_l : glyphs_m)
    {
        const Glyph& glyph_l = *placed_l.glyph_m;
        const int fromX_l = std::max(0, -placed_l.x_m);
        const int toX_l = std::min(glyph_l.width_m, width_m - placed_l.x_m);
        const int fromY_l = std::max(0, -placed_l.y_m);
        const int toY_l = std::min(glyph_l.rows_m, height_m - placed_l.y_m);
        for (int row_l = fromY_l; row_l < toY_l; ++row_l)
        {
            const std::uint8_t* coverage_l = glyph_l.coverage_m.data() + row_l * glyph_l.width_m;
            std::uint32_t* line_l =
                pixels_p.data() + static_cast<std::size_t>(placed_l.y_m + row_l) * width_m;
            for (int column_l = fromX_l; column_l < toX_l; ++column_l)
            {
                line_l[placed_l.x_m + column_l] |= static_cast<std::uint32_t>(coverage_l[column_l])
                                                   << 24;
            }
        }
    }
}
