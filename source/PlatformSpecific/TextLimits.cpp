#include "TextLimits.h"

#include "TextLibraries.h"
#include "TextureQRV.h"
#include "Utf8Text.h"

namespace
{
struct Range
{
    char32_t first;
    char32_t last;
};

// The combining blocks, unassigned code points and all: what a font may yet give marks to.
const Range combiningBlocks_c[] = {
    {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};
} // namespace

bool TextLimits::RidesOnTheCharacterBefore(char32_t codePoint_p)
{
    // Below U+00AD, the soft hyphen, every code point moves the pen.
    if (codePoint_p < 0xAD)
    {
        return false;
    }
    for (const Range& block_l : combiningBlocks_c)
    {
        if (codePoint_p >= block_l.first && codePoint_p <= block_l.last)
        {
            return true;
        }
    }
    switch (TextLibraries::Text().hb_unicode_general_category_m(
        TextLibraries::Text().hb_unicode_funcs_get_default_m(), codePoint_p))
    {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        return true;
    default:
        return false;
    }
}

bool TextLimits::Check(const std::string& utf8_p, std::string& reason_p)
{
    if (utf8_p.size() > TextureQRV::largestTextBytes_c)
    {
        reason_p = "the text is " + std::to_string(utf8_p.size()) +
                   " bytes long; a line holds at most " +
                   std::to_string(TextureQRV::largestTextBytes_c) + " bytes (" +
                   std::to_string(TextureQRV::largestTextCodePoints_c) + " code points)";
        return false;
    }
    if (!TextLibraries::Load(reason_p))
    {
        return false;
    }
    std::size_t at_l = 0;
    std::size_t codePoints_l = 0;
    int riding_l = 0;
    char32_t codePoint_l = 0;
    std::string fault_l;
    while (at_l < utf8_p.size())
    {
        std::size_t start_l = at_l;
        if (!Utf8Text::Next(utf8_p, at_l, codePoint_l, fault_l))
        {
            reason_p = "the text is not UTF-8: " + fault_l;
            return false;
        }
        if (++codePoints_l > TextureQRV::largestTextCodePoints_c)
        {
            reason_p =
                "the text holds more than " + std::to_string(TextureQRV::largestTextCodePoints_c) +
                " code points, more than a line holds (at byte " + std::to_string(start_l) + ")";
            return false;
        }
        riding_l = RidesOnTheCharacterBefore(codePoint_l) ? riding_l + 1 : 0;
        if (riding_l > TextureQRV::largestMarkRun_c)
        {
            reason_p = "the text has more than " + std::to_string(TextureQRV::largestMarkRun_c) +
                       " combining marks or zero-width characters on one character (at byte " +
                       std::to_string(start_l) + ")";
            return false;
        }
    }
    return true;
}
