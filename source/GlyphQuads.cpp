#include "GlyphQuads.h"

#include "GlyphFace.h"
#include "TextLayout.h"
#include "TextureAtlas.h"

#include <algorithm>

// A glyph reaching past the texture's edges is cut there, as the texture's pixels cut it.
bool GlyphQuads::Gather(const TextLayout& layout_p, TextureAtlas& atlas_p,
                        const RectangleQRV& sprite_p, std::vector<GlyphQuad>& quads_p)
{
    quads_p.clear();
    const int width_l = layout_p.Width();
    const int height_l = layout_p.Height();
    const float left_l = sprite_p.topLeft_m.xCor_m;
    const float top_l = sprite_p.topLeft_m.yCor_m;
    const float xPerTexel_l = (sprite_p.lowerRight_m.xCor_m - left_l) / width_l;
    const float yPerTexel_l = (sprite_p.lowerRight_m.yCor_m - top_l) / height_l;
    const std::uint64_t fontLoad_l = layout_p.Face().FontLoad();
    for (const PlacedGlyph& placed_l : layout_p.Glyphs())
    {
        const Glyph& glyph_l = *placed_l.glyph_m;
        const int x0_l = std::max(placed_l.x_m, 0);
        const int x1_l = std::min(placed_l.x_m + glyph_l.width_m, width_l);
        const int y0_l = std::max(placed_l.y_m, 0);
        const int y1_l = std::min(placed_l.y_m + glyph_l.rows_m, height_l);
        if (x0_l >= x1_l || y0_l >= y1_l)
        {
            continue;
        }
        AtlasCell cell_l{};
        if (!atlas_p.GlyphCellOf(fontLoad_l, placed_l.index_m, glyph_l, cell_l))
        {
            return false;
        }
        const float sPerTexel_l = cell_l.sScale_m / static_cast<float>(glyph_l.width_m);
        const float tPerTexel_l = cell_l.tScale_m / static_cast<float>(glyph_l.rows_m);
        quads_p.push_back(
            GlyphQuad{cell_l.page_m, left_l + xPerTexel_l * static_cast<float>(x0_l),
                      top_l + yPerTexel_l * static_cast<float>(y0_l),
                      left_l + xPerTexel_l * static_cast<float>(x1_l),
                      top_l + yPerTexel_l * static_cast<float>(y1_l),
                      cell_l.s0_m + sPerTexel_l * static_cast<float>(x0_l - placed_l.x_m),
                      cell_l.t0_m + tPerTexel_l * static_cast<float>(y0_l - placed_l.y_m),
                      cell_l.s0_m + sPerTexel_l * static_cast<float>(x1_l - placed_l.x_m),
                      cell_l.t0_m + tPerTexel_l * static_cast<float>(y1_l - placed_l.y_m)});
    }
    return true;
}
