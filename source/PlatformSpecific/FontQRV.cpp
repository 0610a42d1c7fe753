#include "FontQRV.h"

#include "FontFile.h"
#include "GlyphFace.h"
#include "ProgramFile.h"
#include "TextLayout.h"
#include "TextLibraries.h"
#include "Utf8Text.h"

#include <cstdio>

namespace
{
std::uint64_t loads_s = 0;

// The script of the first letter that has one, and its direction; digits, spaces and
// punctuation belong to none. Text with no such letter is laid out left to right.
void GuessSegment(const std::string& utf8_p, char (&script_p)[5], bool& rightToLeft_p)
{
    hb_script_t script_l = HB_SCRIPT_UNKNOWN;
    std::size_t at_l = 0;
    char32_t codePoint_l = 0;
    std::string fault_l;
    while (at_l < utf8_p.size() && Utf8Text::Next(utf8_p, at_l, codePoint_l, fault_l))
    {
        // ASCII's letters are Latin and the rest of it belongs to no script, as Unicode's
        // tables say; a score's digits need not wake HarfBuzz's.
        bool asciiLetter_l = (codePoint_l | 0x20) >= 'a' && (codePoint_l | 0x20) <= 'z';
        if (codePoint_l < 0x80 && !asciiLetter_l)
        {
            continue;
        }
        hb_script_t of_l =
            codePoint_l < 0x80
                ? HB_SCRIPT_LATIN
                : TextLibraries::Text().hb_unicode_script_m(
                      TextLibraries::Text().hb_unicode_funcs_get_default_m(), codePoint_l);
        if (of_l != HB_SCRIPT_COMMON && of_l != HB_SCRIPT_INHERITED && of_l != HB_SCRIPT_UNKNOWN)
        {
            script_l = of_l;
            break;
        }
    }
    TextLibraries::Text().hb_tag_to_string_m(
        TextLibraries::Text().hb_script_to_iso15924_tag_m(script_l), script_p);
    script_p[4] = '\0';
    rightToLeft_p =
        TextLibraries::Text().hb_script_get_horizontal_direction_m(script_l) == HB_DIRECTION_RTL;
}

// A damaged font can open and yet give no glyph that loads for the characters it maps, or only
// empty glyphs that advance nothing: every text would be refused later, as having no width.
// Each of printable ASCII that the font maps must load, and together they must measure wider
// and higher than nothing; a font that maps none of them (of symbols only) is tried on its
// missing-glyph box, which any character it lacks is drawn with.
bool DrawsText(TTF_Font* font_p, std::string& fault_p)
{
    std::string probe_l;
    for (char32_t codePoint_l = 0x20; codePoint_l < 0x7F; ++codePoint_l)
    {
        int minX_l = 0;
        int maxX_l = 0;
        int minY_l = 0;
        int maxY_l = 0;
        int advance_l = 0;
        if (!TextLibraries::Text().TTF_GlyphIsProvided32_m(font_p, codePoint_l))
        {
            continue;
        }
        if (TextLibraries::Text().TTF_GlyphMetrics32_m(font_p, codePoint_l, &minX_l, &maxX_l,
                                                       &minY_l, &maxY_l, &advance_l) != 0)
        {
            char name_l[16];
            std::snprintf(name_l, sizeof name_l, "U+%04X", static_cast<unsigned>(codePoint_l));
            fault_p = std::string("its glyph for ") + name_l + " cannot be loaded (" +
                      TTF_GetError() + ")";
            return false;
        }
        probe_l += static_cast<char>(codePoint_l);
    }
    int width_l = 0;
    int height_l = 0;
    if (TextLibraries::Text().TTF_SizeUTF8_m(font_p, probe_l.empty() ? "A" : probe_l.c_str(),
                                             &width_l, &height_l) != 0)
    {
        fault_p = std::string("it holds no glyph that can be laid out (") + TTF_GetError() + ")";
        return false;
    }
    if (width_l <= 0)
    {
        fault_p = "its glyphs are empty and advance nothing: it can draw no text";
        return false;
    }
    if (height_l <= 0)
    {
        fault_p = "its glyphs are empty and its lines have no height: it can draw no text";
        return false;
    }
    return true;
}

} // namespace

bool FontQRV::FitsTexture(int width_p, int height_p, int largestSide_p, std::string& reason_p)
{
    if (width_p <= largestSide_p && height_p <= largestSide_p)
    {
        return true;
    }
    reason_p = "the text is " + std::to_string(width_p) + " \u00D7 " + std::to_string(height_p) +
               " pixels; textures are limited to " + std::to_string(largestSide_p) + " \u00D7 " +
               std::to_string(largestSide_p);
    return false;
}

FontQRV::FontQRV()
    : font_m(nullptr), ttfStarted_m(false), pixelSize_m(0), loadNumber_m(0), glyphs_m()
{
}

FontQRV::~FontQRV()
{
    if (font_m != nullptr)
    {
        TextLibraries::Text().TTF_CloseFont_m(font_m);
    }
    if (ttfStarted_m)
    {
        TextLibraries::Text().TTF_Quit_m();
    }
}

bool FontQRV::Fail(const std::string& reason_p)
{
    loadError_m = reason_p;
    return false;
}

bool FontQRV::LoadFont(std::string file_p, int pixelSize_p)
{
    const ProgramFile file_l(file_p);
    const std::string cannot_l = "cannot load the font '" + file_l.Name() + "': ";
    if (pixelSize_p < 1 || pixelSize_p > largestPixelSize_c)
    {
        return Fail(cannot_l + "a pixel size of " + std::to_string(pixelSize_p) +
                    " is not from 1 to " + std::to_string(largestPixelSize_c));
    }
    std::string fault_l;
    if (!FontFile::Check(file_l.Name(), fault_l))
    {
        return Fail(file_l.Explain(cannot_l + fault_l));
    }
    if (!TextLibraries::Load(fault_l))
    {
        return Fail(cannot_l + fault_l);
    }
    if (!ttfStarted_m)
    {
        if (TextLibraries::Text().TTF_Init_m() != 0)
        {
            return Fail(cannot_l + "SDL2_ttf could not start: " + TTF_GetError());
        }
        ttfStarted_m = true;
    }
    TTF_Font* font_l = TextLibraries::Text().TTF_OpenFont_m(file_l.Name().c_str(), pixelSize_p);
    if (font_l == nullptr)
    {
        return Fail(cannot_l + TTF_GetError());
    }
    if (!DrawsText(font_l, fault_l))
    {
        TextLibraries::Text().TTF_CloseFont_m(font_l);
        return Fail(cannot_l + fault_l);
    }
    if (font_m != nullptr)
    {
        TextLibraries::Text().TTF_CloseFont_m(font_m);
    }
    font_m = font_l;
    pixelSize_m = pixelSize_p;
    loadNumber_m = ++loads_s;
    glyphs_m = GlyphFace::Open(file_l.Name(), pixelSize_p, loadNumber_m);
    loadError_m.clear();
    return true;
}

bool FontQRV::LoadDefaultFont(int pixelSize_p)
{
    if (LoadFont(DefaultFontFile(), pixelSize_p))
    {
        return true;
    }
    if (loadError_m.find("no such file") != std::string::npos)
    {
        loadError_m += std::string(" (the default font comes with ") + DefaultFontSource() + ")";
    }
    return false;
}

bool FontQRV::FontLoaded()
{
    return font_m != nullptr;
}

int FontQRV::GetPixelSize()
{
    return pixelSize_m;
}

const std::string& FontQRV::GetLoadError()
{
    return loadError_m;
}

std::uint64_t FontQRV::GetLoadNumber()
{
    return loadNumber_m;
}

SDL_Surface* FontQRV::Render(const std::string& utf8_p, int largestSide_p, std::string& reason_p)
{
    // SDL2_ttf lays text out left to right in no script unless told.
    char script_l[5];
    bool rightToLeft_l = false;
    GuessSegment(utf8_p, script_l, rightToLeft_l);
    if (TextLibraries::Text().TTF_SetFontScriptName_m(font_m, script_l) != 0 ||
        TextLibraries::Text().TTF_SetFontDirection_m(
            font_m, rightToLeft_l ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) != 0)
    {
        reason_p = std::string("SDL2_ttf cannot shape the text: ") + TTF_GetError();
        return nullptr;
    }
    // Drawing allocates the whole extent before anything could refuse it, and a damaged font's
    // glyph or kerning makes a few letters as wide as it likes: the text is measured first, for
    // half what drawing a score costs again.
    int width_l = 0;
    int height_l = 0;
    if (TextLibraries::Text().TTF_SizeUTF8_m(font_m, utf8_p.c_str(), &width_l, &height_l) != 0)
    {
        reason_p = std::string("SDL2_ttf cannot lay out the text: ") + TTF_GetError();
        return nullptr;
    }
    if (!FitsTexture(width_l, height_l, largestSide_p, reason_p))
    {
        return nullptr;
    }
    SDL_Surface* surface_l = TextLibraries::Text().TTF_RenderUTF8_Blended_m(
        font_m, utf8_p.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface_l == nullptr)
    {
        reason_p = std::string("SDL2_ttf cannot draw the text: ") + TTF_GetError();
        return nullptr;
    }
    // What is drawn is what was measured; a surface larger all the same is not taken.
    if (!FitsTexture(surface_l->w, surface_l->h, largestSide_p, reason_p))
    {
        SDL_FreeSurface(surface_l);
        return nullptr;
    }
    return surface_l;
}

bool FontQRV::Lay(const std::string& utf8_p, TextLayout& layout_p)
{
    if (glyphs_m == nullptr)
    {
        layout_p.Clear();
        return false;
    }
    char script_l[5];
    bool rightToLeft_l = false;
    GuessSegment(utf8_p, script_l, rightToLeft_l);
    return layout_p.Lay(glyphs_m, utf8_p, script_l, rightToLeft_l) == TextLayout::Outcome::laid;
}
