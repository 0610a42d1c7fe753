// Texts a texture refuses, each with what its refusal says: shared by the tests of what a
// refusal keeps, which run everywhere, and those of what it costs, which count OpenGL's and
// SDL2_ttf's calls.
#ifndef ORRIVANE_TESTS_REFUSEDTEXTS_H
#define ORRIVANE_TESTS_REFUSEDTEXTS_H

#include <cstddef>
#include <string>
#include <vector>

struct RefusedText
{
    const char* name;
    std::string text;
    const char* reason;
};

std::string Repeated(const std::string& text_p, std::size_t times_p);

// Text that is not UTF-8, holds a NUL, is empty or is more than a line or a texture holds.
extern const std::vector<RefusedText> refusedTexts_c;

// Text far past the limits, as long as an attacker may make it (128 MiB): made when asked.
std::vector<RefusedText> TextsFarPastTheLimits();

// A damaged font whose glyphs are each wider than 7,000 pixels at 20: drawing a score with it
// took half a gigabyte before the surface was refused.
extern const char* const fontOfGlyphsWiderThanAnyTexture_c;

#endif
