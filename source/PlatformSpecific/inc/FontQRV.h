// A TrueType or OpenType font at one pixel size (the size of its em square), for
// TextureQRV::LoadText to draw text with. Text is shaped by HarfBuzz as SDL2_ttf shapes it: each
// string is laid out in the script and direction of its first letter that belongs to a script
// (Latin, Greek and Cyrillic left to right; Arabic, with its joined forms, and Hebrew right to
// left), so accents, precomposed or combining, sit where they belong. A string that mixes
// directions is laid out in that one direction: text of both directions needs the Unicode
// bidirectional algorithm, which is not applied, so give each direction a texture of its own.
// A failed load returns false, keeps the font loaded before, and says why in GetLoadError.
#ifndef ORRIVANE_FONTQRV_H
#define ORRIVANE_FONTQRV_H

#include <cstdint>
#include <memory>
#include <string>

struct _TTF_Font;
struct SDL_Surface;
class GlyphFace;
class TextLayout;

class FontQRV
{
public:
    FontQRV();
    ~FontQRV();

    // Sizes from 1 to largestPixelSize_c pixels.
    bool LoadFont(std::string file_p, int pixelSize_p);
    // DejaVu Sans, from DefaultFontFile.
    bool LoadDefaultFont(int pixelSize_p);
    bool FontLoaded();
    int GetPixelSize();
    const std::string& GetLoadError();

    static constexpr int largestPixelSize_c = 1000;
    // Where DejaVu Sans is: on Linux Debian's fonts-dejavu-core, on Windows the copy the
    // game's package puts in the fonts folder beside the executable.
    static std::string DefaultFontFile();

private:
    friend class TextureQRV;

    FontQRV(const FontQRV&);
    FontQRV& operator=(const FontQRV&);

    bool Fail(const std::string& reason_p);
    // What gives the default font, for the reason a load of it failed.
    static const char* DefaultFontSource();
    // One line of valid UTF-8 drawn white on transparent, as large as its extent (at most
    // largestSide_p either way); null, with why in reason_p, when it cannot be.
    SDL_Surface* Render(const std::string& utf8_p, int largestSide_p, std::string& reason_p);
    // The same line laid out as Render would draw it, into layout_p; false, leaving it empty,
    // for text Render is left to draw (no width, or glyphs that are not drawn in greys).
    bool Lay(const std::string& utf8_p, TextLayout& layout_p);
    // Whether a texture may be so large; if not, why in reason_p.
    static bool FitsTexture(int width_p, int height_p, int largestSide_p, std::string& reason_p);
    // Different for every load of every font: a texture knows from it which font drew its text.
    std::uint64_t GetLoadNumber();

    _TTF_Font* font_m;
    bool ttfStarted_m;
    int pixelSize_m;
    std::uint64_t loadNumber_m;
    std::string loadError_m;
    // The same file's glyphs for text laid out rather than drawn; null where it cannot be.
    std::shared_ptr<GlyphFace> glyphs_m;
};

#endif
