#include "Utf8Text.h"

#include <cstdio>

namespace
{
std::string Hex(unsigned int value_p, int digits_p)
{
    char text_l[16];
    // digits_p is a minimum width: 0x41 with 4 gives 0041, while 0x10FFFF with 4 still gives all
    // six digits.
    std::snprintf(text_l, sizeof text_l, "%0*X", digits_p, value_p);
    return text_l;
}

bool Fault(std::string& fault_p, const std::string& what_p, std::size_t at_p)
{
    fault_p = what_p + " at byte " + std::to_string(at_p);
    return false;
}

// A lead byte's sequence length and the bits it carries; 0 for bytes that lead nothing.
int SequenceLength(unsigned char lead_p)
{
    if (lead_p < 0x80)
    {
        return 1;
    }
    if (lead_p < 0xC0)
    {
        return 0;
    }
    if (lead_p < 0xE0)
    {
        return 2;
    }
    if (lead_p < 0xF0)
    {
        return 3;
    }
    return lead_p < 0xF8 ? 4 : 0;
}

// The smallest code point each length may encode; anything less is overlong.
const char32_t smallest_c[] = {0, 0, 0x80, 0x800, 0x10000};
} // namespace

bool Utf8Text::Next(const std::string& text_p, std::size_t& at_p, char32_t& codePoint_p,
                    std::string& fault_p)
{
    // at_p must not lie past the end. At the end itself the string's terminating zero is read, and
    // it is refused as a NUL.
    unsigned char lead_l = static_cast<unsigned char>(text_p[at_p]);
    int length_l = SequenceLength(lead_l);
    if (length_l == 0)
    {
        return Fault(fault_p,
                     lead_l < 0xC0 ? "a continuation byte (0x" + Hex(lead_l, 2) + ") with no lead"
                                   : "0x" + Hex(lead_l, 2) + ", which never occurs in UTF-8",
                     at_p);
    }
    // The shift leaves a lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. A single byte is taken whole, since the same shift would give 0x3F and lose a bit of
    // ASCII.
    char32_t value_l = length_l == 1 ? lead_l : lead_l & (0x7F >> length_l);
    for (int next_l = 1; next_l < length_l; ++next_l)
    {
        std::size_t byte_l = at_p + static_cast<std::size_t>(next_l);
        // The bounds test comes first, so a sequence cut off by the end of the text is not read
        // beyond it.
        if (byte_l >= text_p.size() || (static_cast<unsigned char>(text_p[byte_l]) & 0xC0) != 0x80)
        {
            return Fault(fault_p,
                         "a sequence of " + std::to_string(length_l) + " bytes cut short after " +
                             std::to_string(next_l),
                         at_p);
        }
        // Each continuation byte adds six bits. E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
        value_l = value_l << 6 | (static_cast<unsigned char>(text_p[byte_l]) & 0x3F);
    }
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it is refused here and not
    // as a NUL.
    if (value_l < smallest_c[length_l])
    {
        return Fault(fault_p, "an overlong encoding of U+" + Hex(value_l, 4), at_p);
    }
    if (value_l >= 0xD800 && value_l <= 0xDFFF)
    {
        return Fault(fault_p, "a surrogate (U+" + Hex(value_l, 4) + ")", at_p);
    }
    // Four bytes carry 21 bits and can exceed the Unicode range: F4 90 80 80 gives 0x110000.
    if (value_l > 0x10FFFF)
    {
        return Fault(fault_p, "a code point above U+10FFFF (0x" + Hex(value_l, 6) + ")", at_p);
    }
    if (value_l == 0)
    {
        return Fault(fault_p, "a NUL character", at_p);
    }
    codePoint_p = value_l;
    at_p += static_cast<std::size_t>(length_l);
    return true;
}
