#include "TextMutator.h"

#include "Mutator.h"

#include <algorithm>
#include <cstdint>

namespace
{
std::size_t Below(std::mt19937_64& random_p, std::size_t limit_p)
{
    return limit_p == 0 ? 0 : static_cast<std::size_t>(random_p() % limit_p);
}

void Append(std::string& text_p, char32_t codePoint_p)
{
    if (codePoint_p < 0x80)
    {
        text_p += static_cast<char>(codePoint_p);
        return;
    }
    int length_l = codePoint_p < 0x800 ? 2 : codePoint_p < 0x10000 ? 3 : 4;
    const unsigned char leads_l[] = {0, 0, 0xC0, 0xE0, 0xF0};
    text_p += static_cast<char>(leads_l[length_l] | (codePoint_p >> (6 * (length_l - 1))));
    for (int next_l = length_l - 2; next_l >= 0; --next_l)
    {
        text_p += static_cast<char>(0x80 | ((codePoint_p >> (6 * next_l)) & 0x3F));
    }
}

// The first byte at or after at_p that starts a character, or the end.
std::size_t Boundary(const std::string& text_p, std::size_t at_p)
{
    while (at_p < text_p.size() && (static_cast<unsigned char>(text_p[at_p]) & 0xC0) == 0x80)
    {
        ++at_p;
    }
    return std::min(at_p, text_p.size());
}

// Marks of the combining blocks, Hebrew and Arabic points, a Devanagari sign, a variation
// selector, and zero-width characters: joiners, a bidirectional mark, a tag.
const char32_t riders_c[] = {0x0301, 0x0300, 0x036F, 0x1AB0, 0x1DC0, 0x20D0, 0xFE20,  0x05B0,
                             0x064E, 0x0903, 0xFE0F, 0x200D, 0x200C, 0x200F, 0xE0061, 0x00AD};

const std::size_t largestRepeat_c = std::size_t(16) << 20;
} // namespace

std::string TextMutator::Mutate(const std::string& seed_p, std::mt19937_64& random_p)
{
    std::string text_l = seed_p;
    switch (Below(random_p, 5))
    {
    case 0:
        return Mutator::Mutate(seed_p, "text", random_p);
    case 1:
        InsertMarks(text_l, random_p);
        break;
    case 2:
        Repeat(text_l, random_p);
        break;
    case 3:
        InsertCodePoints(text_l, random_p);
        break;
    default:
        InsertMarks(text_l, random_p);
        Repeat(text_l, random_p);
        break;
    }
    return text_l;
}

// A run of one mark or of many kinds, from a few to a million, at a character's end.
void TextMutator::InsertMarks(std::string& text_p, std::mt19937_64& random_p)
{
    const std::size_t lengths_l[] = {1, 8, 9, 30, 1000, 30000, 1000000};
    std::size_t count_l = lengths_l[Below(random_p, sizeof lengths_l / sizeof lengths_l[0])];
    count_l += Below(random_p, 3);
    bool mixed_l = Below(random_p, 2) == 0;
    char32_t only_l = riders_c[Below(random_p, sizeof riders_c / sizeof riders_c[0])];
    std::string run_l;
    for (std::size_t mark_l = 0; mark_l < count_l; ++mark_l)
    {
        Append(run_l,
               mixed_l ? riders_c[Below(random_p, sizeof riders_c / sizeof riders_c[0])] : only_l);
    }
    text_p.insert(Boundary(text_p, Below(random_p, text_p.size() + 1)), run_l);
}

// The text, or a part of it, again and again: about the limits of a line, or far past them.
void TextMutator::Repeat(std::string& text_p, std::mt19937_64& random_p)
{
    if (text_p.empty())
    {
        text_p = "a";
    }
    const std::size_t sizes_l[] = {8192,           73728, 294912, 294913, std::size_t(1) << 20,
                                   largestRepeat_c};
    std::size_t size_l = sizes_l[Below(random_p, sizeof sizes_l / sizeof sizes_l[0])];
    std::size_t from_l =
        Boundary(text_p, Below(random_p, 2) == 0 ? 0 : Below(random_p, text_p.size()));
    std::size_t to_l = Boundary(text_p, from_l + 1 + Below(random_p, text_p.size() - from_l));
    std::string part_l = text_p.substr(from_l, to_l - from_l);
    std::string repeated_l;
    repeated_l.reserve(size_l + part_l.size());
    while (!part_l.empty() && repeated_l.size() + part_l.size() <= size_l)
    {
        repeated_l += part_l;
    }
    text_p = repeated_l.empty() ? part_l : repeated_l;
}

// Code points of any plane, unassigned and private ones among them, surrogates aside.
void TextMutator::InsertCodePoints(std::string& text_p, std::mt19937_64& random_p)
{
    std::string run_l;
    for (std::size_t count_l = 1 + Below(random_p, 64); count_l > 0; --count_l)
    {
        char32_t codePoint_l = static_cast<char32_t>(1 + Below(random_p, 0x10FFFF));
        Append(run_l, codePoint_l >= 0xD800 && codePoint_l <= 0xDFFF ? 0xFFFD : codePoint_l);
    }
    text_p.insert(Boundary(text_p, Below(random_p, text_p.size() + 1)), run_l);
}
