// A texture for sprites, loaded from an image file (PNG, JPEG, BMP, TGA, GIF, WebP) of at most
// 8192 × 8192 pixels into the current rendering context, so load it from Initialize or later.
// Texels are sampled nearest, so a sprite drawn at the image's size shows it pixel for pixel.
// Texels of alpha 127 (of 255) or less are not drawn and those of 129 or more always are; 128
// may be cut too where the driver compares the alpha in 8 bits. A failed load returns false,
// keeps what was loaded before, and says why in GetLoadError. LoadText makes the texture hold
// a line of text instead, white on transparent, as large as the text's extent: a sprite's
// colour tints it.
#ifndef ORRIVANE_TEXTUREQRV_H
#define ORRIVANE_TEXTUREQRV_H

#include "MathQRV.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class FontQRV;
class TextLayout;

class TextureQRV
{
public:
    TextureQRV();
    virtual ~TextureQRV();

    // Which part of the image the quad shows, in texture coordinates: topLeft_m at the sprite's
    // upper-left corner. A load sets it to the whole image, (0, 0) to (1, 1).
    void SetTextureRectangle(RectangleQRV& textureRectangle_p);
    RectangleQRV GetTextureRectangle();
    int GetLoadedTextureID();
    bool LoadTexture(std::string fileName_p);
    // UTF-8 text drawn with the font. The same text in the same font again does nothing, so a
    // score may be set every tick; new text reuses the texture's OpenGL name. The text is laid
    // out at once and its pixels are made when first needed (GetLoadedTextureID, Render2D):
    // the batched view draws its glyphs from an atlas of its own. Refused, keeping
    // what the texture held: no font or one not loaded, empty text, text that is not UTF-8
    // (or holds a NUL), text past the limits below, and text larger than a texture may be.
    bool LoadText(FontQRV* font_p, const std::string& utf8_p);

    // What no line of a texture can go past, checked before the text is shaped or measured,
    // in a pass over its bytes that stops at the first limit passed (text over the byte limit
    // is not read at all), so that a refusal costs microseconds and no memory whatever the
    // length. Text is laid out on whole pixels: a character that moves the pen moves it a
    // pixel at least, so a line of 8192 pixels holds 8192 of them at most. What does not move
    // it rides on the character before: combining marks (Unicode's category Mark, and every
    // code point of the blocks U+0300-036F, U+1AB0-1AFF, U+1DC0-1DFF, U+20D0-20FF and
    // U+FE20-FE2F) and zero-width format characters (category Cf: joiners, bidirectional
    // marks, tags). Words of living scripts carry a handful on a letter at most, more than a few
    // are drawn above the line's height, where nothing of them shows, and shaping a run costs
    // time that grows as its square: more than largestMarkRun_c on one character are refused.
    // So a line holds 8192 x (1 + 8) = 73,728 code points at most, of 4 bytes at most:
    // 294,912 bytes. Letters narrower than half a pixel, at pixel sizes of 1 or 2, advance
    // nothing; text that fits only because of that is refused too, and none of it is legible.
    static constexpr int largestMarkRun_c = 8;
    static constexpr std::size_t largestTextCodePoints_c = 8192 * (1 + largestMarkRun_c);
    static constexpr std::size_t largestTextBytes_c = 4 * largestTextCodePoints_c;

    bool TextureLoaded();
    // A number no other load of any texture of this run has had, changed by every load that
    // changes the texels; 0 before the first. Whoever keeps a copy of the texels (the batched
    // view's atlas) sees from it that its copy is out of date.
    std::uint64_t GetLoadSerial();
    int GetWidth();
    int GetHeight();
    const std::string& GetLoadError();

private:
    friend class BatchRender2D;
    friend class TextureAtlas;

    TextureQRV(const TextureQRV&);
    TextureQRV& operator=(const TextureQRV&);

    bool Fail(const std::string& reason_p);
    // The text laid out, its pixels left to be made.
    bool TakeLayout(FontQRV* font_p, const std::string& utf8_p, int largestSide_p);
    // The text drawn by SDL2_ttf and uploaded at once.
    bool RenderText(FontQRV* font_p, const std::string& utf8_p, int largestSide_p);
    void MakePixels();
    // Rows of 32-bit ARGB values into the texture, under its name if it has one; OpenGL's
    // error, or GL_NO_ERROR.
    std::uint32_t UploadArgb(int width_p, int height_p, int rowTexels_p, const void* pixels_p);
    // The text the texture holds as glyphs, or null when it holds an image or SDL2_ttf's
    // drawing.
    const TextLayout* LaidOutText() const;

    bool textureLoaded_m;
    int width_m;
    int height_m;
    std::uint32_t textureID_m;
    std::uint64_t loadSerial_m;
    RectangleQRV textureRectangle_m;
    std::string loadError_m;
    // The text the texture holds and the load of the font that drew it; 0 for none.
    std::uint64_t textFontLoad_m;
    std::string text_m;
    std::unique_ptr<TextLayout> layout_m;
    bool pixelsPending_m;
    // The size of the OpenGL texture's storage, which new texels of that size go into.
    int storedWidth_m;
    int storedHeight_m;
};

#endif
