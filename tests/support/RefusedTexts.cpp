#include "RefusedTexts.h"

#include "TextureQRV.h"

std::string Repeated(const std::string& text_p, std::size_t times_p)
{
    std::string repeated_l;
    for (std::size_t time_l = 0; time_l < times_p; ++time_l)
    {
        repeated_l += text_p;
    }
    return repeated_l;
}

const std::vector<RefusedText> refusedTexts_c = {
    {"empty", "", "the text is empty"},
    {"overlong slash", "a\xC0\xAF",
     "the text is not UTF-8: an overlong encoding of U+002F at byte 1"},
    {"overlong in three bytes", "\xE0\x80\xAF", "an overlong encoding of U+002F at byte 0"},
    {"overlong euro", "\xF0\x82\x82\xAC", "an overlong encoding of U+20AC at byte 0"},
    {"high surrogate", "ab\xED\xA0\x80", "a surrogate (U+D800) at byte 2"},
    {"low surrogate", "\xED\xBF\xBF", "a surrogate (U+DFFF) at byte 0"},
    {"cut at the end", "abc\xE2\x82", "a sequence of 3 bytes cut short after 2 at byte 3"},
    {"cut before a letter", "\xE2\x82x", "a sequence of 3 bytes cut short after 2 at byte 0"},
    {"four bytes cut", "\xF0\x9F\x98", "a sequence of 4 bytes cut short after 3 at byte 0"},
    {"stray continuation", "a\x80", "a continuation byte (0x80) with no lead at byte 1"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", "a code point above U+10FFFF (0x110000) at byte 0"},
    {"lead F5", "\xF5\x80\x80\x80", "a code point above U+10FFFF (0x140000) at byte 0"},
    {"byte FF", "ok\xFF", "0xFF, which never occurs in UTF-8 at byte 2"},
    {"NUL inside", std::string("a\0b", 3), "a NUL character at byte 1"},
    {"wider than a texture", std::string(800, 'W'), "textures are limited to 8192 \u00D7 8192"},
    {"nine accents on a letter", "e" + Repeated("\u0301", 9),
     "more than 8 combining marks or zero-width characters on one character (at byte 17)"},
    {"nine marks of the combining blocks",
     "x\u0300\u1AB0\u1DC0\u20D0\uFE20\u036F\u1AFF\u1DFF\u20FF", "on one character (at byte 23)"},
    {"marks and joiners", "a" + Repeated("\u0301\u200D", 4) + "\u05B0",
     "on one character (at byte 21)"},
    {"Hebrew points", "\u05E9" + Repeated("\u05B0", 9), "on one character (at byte 18)"},
    {"more code points than a line holds",
     std::string(TextureQRV::largestTextCodePoints_c + 1, 'a'),
     "the text holds more than 73728 code points, more than a line holds (at byte 73728)"},
    {"more bytes than a line holds", std::string(TextureQRV::largestTextBytes_c + 1, '.'),
     "the text is 294913 bytes long; a line holds at most 294912 bytes (73728 code points)"},
    {"past the limit before it is not UTF-8", std::string(73729, 'a') + "\xFF",
     "more than 73728 code points"},
    {"not UTF-8 before the limit", std::string(1000, 'a') + "\xFF" + std::string(80000, 'a'),
     "the text is not UTF-8: 0xFF, which never occurs in UTF-8 at byte 1000"},
};

std::vector<RefusedText> TextsFarPastTheLimits()
{
    return {
        {"128 MiB of 'a'", std::string(std::size_t(128) << 20, 'a'),
         "the text is 134217728 bytes long"},
        {"a million accents", "a" + Repeated("\u0301", 1000000), "the text is 2000001 bytes long"},
        {"140,000 accents", "a" + Repeated("\u0301", 140000),
         "more than 8 combining marks or zero-width characters on one character (at byte 17)"},
    };
}

const char* const fontOfGlyphsWiderThanAnyTexture_c =
    ORRIVANE_FUZZ_REGRESSIONS "/fonts/cff-glyphs-wider-than-any-texture.otf";
