#include "ReferenceText.h"

#include "FontQRV.h"
#include "TestFrames.h"
#include "TextureQRV.h"

#include <SDL2/SDL_ttf.h>

#include <stdexcept>

int TextImage::Covered(int alphaAbove_p) const
{
    int covered_l = 0;
    // Alpha is the fourth byte of a texel, so the walk starts at 3 and steps by 4.
    for (std::size_t at_l = 3; at_l < rgba.size(); at_l += 4)
    {
        covered_l += rgba[at_l] > alphaAbove_p ? 1 : 0;
    }
    return covered_l;
}

// The columns are not clamped: both bounds must lie within 0 to width, or the index runs into
// another row.
long TextImage::AlphaInColumns(int x1_p, int x2_p) const
{
    long sum_l = 0;
    for (int y_l = 0; y_l < height; ++y_l)
    {
        for (int x_l = x1_p; x_l < x2_p; ++x_l)
        {
            sum_l += rgba[(static_cast<std::size_t>(y_l) * width + x_l) * 4 + 3];
        }
    }
    return sum_l;
}

TextImage DrawReferenceText(const std::string& utf8_p, int pixelSize_p, const char* script_p,
                            bool rightToLeft_p)
{
    if (TTF_Init() != 0)
    {
        throw std::runtime_error(TTF_GetError());
    }
    TTF_Font* font_l = TTF_OpenFont(FontQRV::DefaultFontFile().c_str(), pixelSize_p);
    if (font_l == nullptr)
    {
        TTF_Quit();
        throw std::runtime_error(TTF_GetError());
    }
    TTF_SetFontScriptName(font_l, script_p);
    TTF_SetFontDirection(font_l, rightToLeft_p ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TextImage image_l;
    TTF_SizeUTF8(font_l, utf8_p.c_str(), &image_l.extentWidth, &image_l.extentHeight);
    SDL_Surface* surface_l =
        TTF_RenderUTF8_Blended(font_l, utf8_p.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface_l != nullptr)
    {
        image_l.width = surface_l->w;
        image_l.height = surface_l->h;
        for (int y_l = 0; y_l < surface_l->h; ++y_l)
        {
            const Uint32* row_l = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surface_l->pixels) + y_l * surface_l->pitch);
            for (int x_l = 0; x_l < surface_l->w; ++x_l)
            {
                image_l.rgba.push_back(static_cast<std::uint8_t>(row_l[x_l] >> 16));
                image_l.rgba.push_back(static_cast<std::uint8_t>(row_l[x_l] >> 8));
                image_l.rgba.push_back(static_cast<std::uint8_t>(row_l[x_l]));
                image_l.rgba.push_back(static_cast<std::uint8_t>(row_l[x_l] >> 24));
            }
        }
        SDL_FreeSurface(surface_l);
    }
    TTF_CloseFont(font_l);
    TTF_Quit();
    return image_l;
}

TextImage TextureImage(TextureQRV& texture_p)
{
    TextImage image_l;
    image_l.width = texture_p.GetWidth();
    image_l.height = texture_p.GetHeight();
    image_l.rgba = Texels(texture_p);
    return image_l;
}
