#include "TextLoads.h"

#include "FontQRV.h"
#include "TextureQRV.h"

namespace
{
const char* const strings_c[] = {
    "Score 0123456789", "\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1",
    "\u0645\u0631\u062D\u0628\u0627", "\u05E9\u05DC\u05D5\u05DD", "Cafe\u0301 cre\u0300me"};

std::uint64_t Texels(TextureQRV& texture_p)
{
    return std::uint64_t(texture_p.GetWidth()) * std::uint64_t(texture_p.GetHeight()) * 4;
}
} // namespace

// A string refused with no reason counts as the load's: the font's refusal is then empty.
bool TextLoads::Font(const std::string& file_p, std::uint64_t size_p, std::string& error_p,
                     std::uint64_t& held_p)
{
    FontQRV font_l;
    held_p = 0;
    if (!font_l.LoadFont(file_p, 20))
    {
        error_p = font_l.GetLoadError();
        return false;
    }
    held_p = size_p;
    std::uint64_t largest_l = 0;
    for (const char* text_l : strings_c)
    {
        TextureQRV texture_l;
        if (texture_l.LoadText(&font_l, text_l))
        {
            largest_l = std::max(largest_l, Texels(texture_l));
        }
        else if (texture_l.GetLoadError().empty())
        {
            error_p.clear();
            return false;
        }
    }
    held_p += largest_l;
    return true;
}

bool TextLoads::Text(const std::string& utf8_p, std::string& error_p, std::uint64_t& held_p)
{
    static FontQRV font_s;
    held_p = 0;
    if (!font_s.FontLoaded() && !font_s.LoadDefaultFont(24))
    {
        error_p = font_s.GetLoadError();
        return false;
    }
    TextureQRV texture_l;
    bool loaded_l = texture_l.LoadText(&font_s, utf8_p);
    error_p = texture_l.GetLoadError();
    held_p = loaded_l ? Texels(texture_l) : 0;
    return loaded_l;
}
