// UTF-8 as Unicode defines it, checked before text reaches a library that would quietly
// replace what it cannot read: no overlong forms, no surrogates, nothing above U+10FFFF, no
// sequence cut short, and no NUL, which would end the text early for a C string.
#ifndef ORRIVANE_UTF8TEXT_H
#define ORRIVANE_UTF8TEXT_H

#include <cstddef>
#include <string>

class Utf8Text
{
public:
    // The code point that starts at byte at_p, with at_p moved past it; false, with what is
    // wrong and where in fault_p, when the bytes there are not UTF-8.
    static bool Next(const std::string& text_p, std::size_t& at_p, char32_t& codePoint_p,
                     std::string& fault_p);
};

#endif
