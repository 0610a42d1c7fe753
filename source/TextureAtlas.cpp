#include "TextureAtlas.h"

#include "GlyphFace.h"
#include "TextLayout.h"
#include "TextureQRV.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

namespace
{
const int widestPage_c = 2048;
// The white texels every page keeps at its top-left corner for shapes: 4 × 4, sampled in the
// middle, so no rounding reaches the texels beside them.
const int whiteSide_c = 4;
// A texel of alpha at or below this is cut by the alpha test's threshold of one half: 127 and
// less everywhere, and 128 by the drivers that compare in 8 bits, where one half is 128 too.
// Cutting 128 always keeps the frames of those drivers, and the sprites' alpha then never
// decides what is cut, as it may at their threshold scaled by it.
const std::uint8_t highestCutAlpha_c = 128;
} // namespace

TextureAtlas::TextureAtlas()
    : pageSide_m(0), pages_m(), copies_m(), glyphs_m(), seen_m(), frame_m(0), composed_m(),
      full_m(false), lastTexture_m(nullptr), lastSerial_m(0), lastCell_m(), texels_m()
{
}

TextureAtlas::~TextureAtlas()
{
    for (const Page& page_l : pages_m)
    {
        GLuint name_l = page_l.name_m;
        glDeleteTextures(1, &name_l);
    }
}

void TextureAtlas::StartFrame()
{
    ++frame_m;
    if (!full_m)
    {
        return;
    }
    full_m = false;
    copies_m.clear();
    glyphs_m.clear();
    lastTexture_m = nullptr;
    for (Page& page_l : pages_m)
    {
        page_l.shelfX_m = whiteSide_c;
        page_l.shelfY_m = 0;
        page_l.shelfHeight_m = whiteSide_c;
    }
}

bool TextureAtlas::CellOf(TextureQRV* texture_p, AtlasCell& cell_p)
{
    const std::uint64_t serial_l = texture_p->GetLoadSerial();
    if (texture_p == lastTexture_m && serial_l == lastSerial_m)
    {
        cell_p = lastCell_m;
        return true;
    }
    if (!texture_p->TextureLoaded() || texture_p->GetWidth() > largestSide_c ||
        texture_p->GetHeight() > largestSide_c)
    {
        return false;
    }
    auto found_l = copies_m.find(texture_p);
    if (found_l == copies_m.end() || found_l->second.loadSerial_m != serial_l)
    {
        Copy copy_l{};
        const bool sameSize_l = found_l != copies_m.end() &&
                                found_l->second.width_m == texture_p->GetWidth() &&
                                found_l->second.height_m == texture_p->GetHeight();
        // New texels of the same size go where the old ones were.
        if (sameSize_l)
        {
            copy_l = found_l->second;
        }
        else if (!Place(texture_p->GetWidth(), texture_p->GetHeight(), copy_l))
        {
            return false;
        }
        copy_l.loadSerial_m = serial_l;
        Write(texture_p, copy_l);
        found_l = copies_m.insert_or_assign(texture_p, copy_l).first;
    }
    cell_p = CellFor(found_l->second);
    lastTexture_m = texture_p;
    lastSerial_m = serial_l;
    lastCell_m = cell_p;
    return true;
}

bool TextureAtlas::Settled(TextureQRV* texture_p)
{
    const std::uint64_t serial_l = texture_p->GetLoadSerial();
    auto found_l = seen_m.find(texture_p);
    if (found_l == seen_m.end() || found_l->second.loadSerial_m != serial_l)
    {
        seen_m.insert_or_assign(texture_p, Seen{serial_l, frame_m});
        return false;
    }
    return found_l->second.frame_m != frame_m;
}

bool TextureAtlas::GlyphCellOf(std::uint64_t fontLoad_p, std::uint32_t index_p,
                               const Glyph& glyph_p, AtlasCell& cell_p)
{
    const std::uint64_t key_l = (fontLoad_p << 32) | index_p;
    auto found_l = glyphs_m.find(key_l);
    if (found_l == glyphs_m.end())
    {
        if (glyph_p.width_m > largestSide_c || glyph_p.rows_m > largestSide_c)
        {
            return false;
        }
        Copy copy_l{};
        if (!Place(glyph_p.width_m, glyph_p.rows_m, copy_l))
        {
            return false;
        }
        WriteGlyph(glyph_p, copy_l);
        found_l = glyphs_m.emplace(key_l, copy_l).first;
    }
    cell_p = CellFor(found_l->second);
    return true;
}

bool TextureAtlas::White(std::uint32_t& page_p, float& s_p, float& t_p)
{
    if (pages_m.empty() && !AddPage())
    {
        return false;
    }
    page_p = pages_m.front().name_m;
    WhiteOf(s_p, t_p);
    return true;
}

bool TextureAtlas::IsPage(std::uint32_t name_p) const
{
    return std::any_of(pages_m.begin(), pages_m.end(),
                       [name_p](const Page& page_p) { return page_p.name_m == name_p; });
}

void TextureAtlas::WhiteOf(float& s_p, float& t_p) const
{
    s_p = 0.5f * whiteSide_c / static_cast<float>(pageSide_m);
    t_p = s_p;
}

// With its border the copy takes two texels more each way.
bool TextureAtlas::Place(int width_p, int height_p, Copy& copy_p)
{
    const int width_l = width_p + 2;
    const int height_l = height_p + 2;
    for (std::size_t index_l = 0; index_l <= pages_m.size(); ++index_l)
    {
        if (index_l == pages_m.size() && !AddPage())
        {
            break;
        }
        Page& page_l = pages_m[index_l];
        if (page_l.shelfX_m + width_l > pageSide_m)
        {
            page_l.shelfY_m += page_l.shelfHeight_m;
            page_l.shelfX_m = 0;
            page_l.shelfHeight_m = 0;
        }
        if (page_l.shelfY_m + height_l > pageSide_m)
        {
            continue;
        }
        copy_p = Copy{0, index_l, page_l.shelfX_m, page_l.shelfY_m, width_p, height_p};
        page_l.shelfX_m += width_l;
        page_l.shelfHeight_m = std::max(page_l.shelfHeight_m, height_l);
        return true;
    }
    full_m = true;
    return false;
}

bool TextureAtlas::AddPage()
{
    if (pages_m.size() >= static_cast<std::size_t>(mostPages_c))
    {
        return false;
    }
    if (pageSide_m == 0)
    {
        GLint largest_l = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest_l);
        pageSide_m = std::min(widestPage_c, static_cast<int>(largest_l));
        if (pageSide_m < largestSide_c + 2)
        {
            pageSide_m = 0;
            return false;
        }
    }
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint name_l = 0;
    glGenTextures(1, &name_l);
    glBindTexture(GL_TEXTURE_2D, name_l);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pageSide_m, pageSide_m, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    const std::vector<std::uint8_t> white_l(whiteSide_c * whiteSide_c * 4, 0xFF);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, whiteSide_c, whiteSide_c, GL_RGBA, GL_UNSIGNED_BYTE,
                    white_l.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR || name_l == 0)
    {
        glDeleteTextures(1, &name_l);
        return false;
    }
    // The white corner is the first shelf's first cell.
    pages_m.push_back(Page{name_l, whiteSide_c, 0, whiteSide_c});
    return true;
}

void TextureAtlas::Write(TextureQRV* texture_p, const Copy& copy_p)
{
    const int width_l = copy_p.width_m + 2;
    const int height_l = copy_p.height_m + 2;
    texels_m.resize(static_cast<std::size_t>(width_l) * height_l * 4);
    std::uint8_t* texels_l = texels_m.data();
    // Text is composed from its glyphs, so that its own pixels need not be made.
    if (const TextLayout* layout_l = texture_p->LaidOutText())
    {
        ComposeText(*layout_l, texels_l + (width_l + 1) * 4, width_l);
    }
    else
    {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_p->GetLoadedTextureID()));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, width_l);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels_l + (width_l + 1) * 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }
    // The border: each edge texel once more outside it, the corners included.
    const std::size_t row_l = static_cast<std::size_t>(width_l) * 4;
    for (int y_l = 1; y_l <= copy_p.height_m; ++y_l)
    {
        std::uint8_t* line_l = texels_l + y_l * row_l;
        std::memcpy(line_l, line_l + 4, 4);
        std::memcpy(line_l + row_l - 4, line_l + row_l - 8, 4);
    }
    std::memcpy(texels_l, texels_l + row_l, row_l);
    std::memcpy(texels_l + (height_l - 1) * row_l, texels_l + (height_l - 2) * row_l, row_l);
    Put(copy_p);
}

// White texels of the glyph's coverage; outside it, as outside every glyph of a text
// texture's pixels, white of no alpha.
void TextureAtlas::WriteGlyph(const Glyph& glyph_p, const Copy& copy_p)
{
    const int width_l = copy_p.width_m + 2;
    const std::size_t count_l = static_cast<std::size_t>(width_l) * (copy_p.height_m + 2);
    texels_m.resize(count_l * 4);
    for (std::size_t texel_l = 0; texel_l < count_l; ++texel_l)
    {
        std::uint8_t* at_l = texels_m.data() + texel_l * 4;
        at_l[0] = 0xFF;
        at_l[1] = 0xFF;
        at_l[2] = 0xFF;
        at_l[3] = 0;
    }
    for (int row_l = 0; row_l < glyph_p.rows_m; ++row_l)
    {
        std::uint8_t* line_l = texels_m.data() + ((row_l + 1) * width_l + 1) * 4;
        const std::uint8_t* coverage_l = glyph_p.coverage_m.data() + row_l * glyph_p.width_m;
        for (int column_l = 0; column_l < glyph_p.width_m; ++column_l)
        {
            line_l[column_l * 4 + 3] = coverage_l[column_l];
        }
    }
    Put(copy_p);
}

void TextureAtlas::ComposeText(const TextLayout& layout_p, std::uint8_t* first_p, int rowTexels_p)
{
    layout_p.Compose(composed_m);
    const int width_l = layout_p.Width();
    for (int y_l = 0; y_l < layout_p.Height(); ++y_l)
    {
        const std::uint32_t* from_l = composed_m.data() + static_cast<std::size_t>(y_l) * width_l;
        std::uint8_t* to_l = first_p + static_cast<std::size_t>(y_l) * rowTexels_p * 4;
        for (int x_l = 0; x_l < width_l; ++x_l)
        {
            to_l[x_l * 4] = static_cast<std::uint8_t>(from_l[x_l] >> 16);
            to_l[x_l * 4 + 1] = static_cast<std::uint8_t>(from_l[x_l] >> 8);
            to_l[x_l * 4 + 2] = static_cast<std::uint8_t>(from_l[x_l]);
            to_l[x_l * 4 + 3] = static_cast<std::uint8_t>(from_l[x_l] >> 24);
        }
    }
}

void TextureAtlas::Put(const Copy& copy_p)
{
    const int width_l = copy_p.width_m + 2;
    const int height_l = copy_p.height_m + 2;
    std::uint8_t* texels_l = texels_m.data();
    for (std::size_t alpha_l = 3; alpha_l < texels_m.size(); alpha_l += 4)
    {
        if (texels_l[alpha_l] <= highestCutAlpha_c)
        {
            texels_l[alpha_l] = 0;
        }
    }
    glBindTexture(GL_TEXTURE_2D, pages_m[copy_p.page_m].name_m);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, copy_p.x_m, copy_p.y_m, width_l, height_l, GL_RGBA,
                    GL_UNSIGNED_BYTE, texels_l);
    glBindTexture(GL_TEXTURE_2D, 0);
}

AtlasCell TextureAtlas::CellFor(const Copy& copy_p) const
{
    const float side_l = static_cast<float>(pageSide_m);
    return AtlasCell{pages_m[copy_p.page_m].name_m, static_cast<float>(copy_p.x_m + 1) / side_l,
                     static_cast<float>(copy_p.y_m + 1) / side_l,
                     static_cast<float>(copy_p.width_m) / side_l,
                     static_cast<float>(copy_p.height_m) / side_l};
}
