#include "GlyphFace.h"

#include "TextLibraries.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace
{
// Hinted as SDL2_ttf hints by default; its blended text loads glyphs in colour where a font
// has any.
const FT_Int32 measureLoad_c = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
const FT_Int32 drawLoad_c = measureLoad_c | FT_LOAD_COLOR;

int Floor(long value_p)
{
    return static_cast<int>((value_p & -64) / 64);
}

int Ceil(long value_p)
{
    return Floor(value_p + 63);
}

// The Unicode map SDL2_ttf chooses: UCS-4 first, then the BMP's, else the face's own.
void ChooseCharmap(FT_Face face_p)
{
    FT_CharMap found_l = nullptr;
    for (int pass_l = 0; pass_l < 2 && found_l == nullptr; ++pass_l)
    {
        for (int index_l = 0; index_l < face_p->num_charmaps; ++index_l)
        {
            FT_CharMap map_l = face_p->charmaps[index_l];
            const bool ucs4_l = map_l->platform_id == 3 && map_l->encoding_id == 10;
            const bool bmp_l = (map_l->platform_id == 3 && map_l->encoding_id <= 1) ||
                               (map_l->platform_id == 2 && map_l->encoding_id == 1) ||
                               map_l->platform_id == 0;
            if (pass_l == 0 ? ucs4_l : bmp_l)
            {
                found_l = map_l;
                break;
            }
        }
    }
    if (found_l != nullptr)
    {
        TextLibraries::Text().FT_Set_Charmap_m(face_p, found_l);
    }
}
} // namespace

GlyphFace::GlyphFace()
    : library_m(nullptr), face_m(nullptr), shaper_m(nullptr), buffer_m(nullptr), ascent_m(0),
      height_m(0), fontLoad_m(0)
{
}

GlyphFace::~GlyphFace()
{
    if (buffer_m != nullptr)
    {
        TextLibraries::Text().hb_buffer_destroy_m(buffer_m);
    }
    if (shaper_m != nullptr)
    {
        TextLibraries::Text().hb_font_destroy_m(shaper_m);
    }
    if (face_m != nullptr)
    {
        TextLibraries::Text().FT_Done_Face_m(face_m);
    }
    if (library_m != nullptr)
    {
        TextLibraries::Text().FT_Done_FreeType_m(library_m);
    }
}

std::shared_ptr<GlyphFace> GlyphFace::Open(const std::string& file_p, int pixelSize_p,
                                           std::uint64_t fontLoad_p)
{
    std::shared_ptr<GlyphFace> face_l(new GlyphFace());
    if (TextLibraries::Text().FT_Init_FreeType_m(&face_l->library_m) != 0)
    {
        face_l->library_m = nullptr;
        return nullptr;
    }
    FT_Face ft_l = nullptr;
    if (TextLibraries::Text().FT_New_Face_m(face_l->library_m, file_p.c_str(), 0, &ft_l) != 0)
    {
        return nullptr;
    }
    face_l->face_m = ft_l;
    if (!FT_IS_SCALABLE(ft_l) || FT_HAS_COLOR(ft_l))
    {
        return nullptr;
    }
    ChooseCharmap(ft_l);
    if (TextLibraries::Text().FT_Set_Char_Size_m(ft_l, 0, pixelSize_p * 64, 0, 0) != 0)
    {
        return nullptr;
    }
    const FT_Fixed scale_l = ft_l->size->metrics.y_scale;
    face_l->ascent_m = Ceil(TextLibraries::Text().FT_MulFix_m(ft_l->ascender, scale_l));
    face_l->height_m =
        Ceil(TextLibraries::Text().FT_MulFix_m(ft_l->ascender - ft_l->descender, scale_l));
    face_l->shaper_m = TextLibraries::Text().hb_ft_font_create_m(ft_l, nullptr);
    face_l->buffer_m = TextLibraries::Text().hb_buffer_create_m();
    if (face_l->shaper_m == nullptr ||
        !TextLibraries::Text().hb_buffer_allocation_successful_m(face_l->buffer_m))
    {
        return nullptr;
    }
    // HarfBuzz's advances are then the hinted ones the glyphs are drawn with.
    TextLibraries::Text().hb_ft_font_set_load_flags_m(face_l->shaper_m, measureLoad_c);
    TextLibraries::Text().hb_ft_font_changed_m(face_l->shaper_m);
    face_l->fontLoad_m = fontLoad_p;
    return face_l;
}

const Glyph* GlyphFace::Find(std::uint32_t index_p)
{
    auto found_l = glyphs_m.find(index_p);
    if (found_l != glyphs_m.end())
    {
        return &found_l->second;
    }
    if (refused_m.count(index_p) != 0)
    {
        return nullptr;
    }
    Glyph glyph_l{};
    if (!Draw(index_p, glyph_l))
    {
        refused_m.emplace(index_p, true);
        return nullptr;
    }
    return &glyphs_m.emplace(index_p, std::move(glyph_l)).first->second;
}

// The box FreeType presets when it loads the glyph, then the coverage it draws.
bool GlyphFace::Draw(std::uint32_t index_p, Glyph& glyph_p)
{
    FT_GlyphSlot slot_l = face_m->glyph;
    if (TextLibraries::Text().FT_Load_Glyph_m(face_m, index_p, measureLoad_c) != 0)
    {
        return false;
    }
    glyph_p.measuredLeft_m = slot_l->bitmap_left;
    glyph_p.measuredTop_m = slot_l->bitmap_top;
    glyph_p.measuredWidth_m = static_cast<int>(slot_l->bitmap.width);
    glyph_p.measuredRows_m = static_cast<int>(slot_l->bitmap.rows);
    if (TextLibraries::Text().FT_Load_Glyph_m(face_m, index_p, drawLoad_c) != 0 ||
        slot_l->format != FT_GLYPH_FORMAT_OUTLINE ||
        TextLibraries::Text().FT_Render_Glyph_m(slot_l, FT_RENDER_MODE_NORMAL) != 0)
    {
        return false;
    }
    const FT_Bitmap& bitmap_l = slot_l->bitmap;
    if (bitmap_l.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap_l.num_grays != 256 ||
        bitmap_l.pitch < 0)
    {
        return false;
    }
    glyph_p.left_m = slot_l->bitmap_left;
    glyph_p.top_m = slot_l->bitmap_top;
    glyph_p.width_m = static_cast<int>(bitmap_l.width);
    // A glyph of no width draws no rows either.
    glyph_p.rows_m = glyph_p.width_m == 0 ? 0 : static_cast<int>(bitmap_l.rows);
    glyph_p.coverage_m.resize(static_cast<std::size_t>(glyph_p.width_m) * glyph_p.rows_m);
    for (int row_l = 0; row_l < glyph_p.rows_m; ++row_l)
    {
        const std::uint8_t* from_l = bitmap_l.buffer + row_l * bitmap_l.pitch;
        std::copy(from_l, from_l + glyph_p.width_m,
                  glyph_p.coverage_m.begin() + row_l * glyph_p.width_m);
    }
    return true;
}

hb_font_t* GlyphFace::Shaper() const
{
    return shaper_m;
}

hb_buffer_t* GlyphFace::Buffer() const
{
    return buffer_m;
}

int GlyphFace::Ascent() const
{
    return ascent_m;
}

int GlyphFace::Height() const
{
    return height_m;
}

std::uint64_t GlyphFace::FontLoad() const
{
    return fontLoad_m;
}
