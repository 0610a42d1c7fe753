// The quads that draw a text texture's glyphs from the batched view's atlas: each glyph's
// part of the sprite's rectangle (where the texture's pixels put it) and its cell. Private to
// the framework.
#ifndef ORRIVANE_GLYPHQUADS_H
#define ORRIVANE_GLYPHQUADS_H

#include "MathQRV.h"

#include <cstdint>
#include <vector>

class TextLayout;
class TextureAtlas;

// In the sprite's own coordinates before it is turned: (x0, y0) shows texture coordinate
// (s0, t0) of the atlas page, (x1, y1) shows (s1, t1); y0 is at the texture's top row.
struct GlyphQuad
{
    std::uint32_t page_m;
    float x0_m;
    float y0_m;
    float x1_m;
    float y1_m;
    float s0_m;
    float t0_m;
    float s1_m;
    float t1_m;
};

class GlyphQuads
{
public:
    // The quads of every glyph that shows, for a sprite showing the whole texture; false, with
    // quads_p left partly filled, when a glyph finds no room in the atlas.
    static bool Gather(const TextLayout& layout_p, TextureAtlas& atlas_p,
                       const RectangleQRV& sprite_p, std::vector<GlyphQuad>& quads_p);
};

#endif
