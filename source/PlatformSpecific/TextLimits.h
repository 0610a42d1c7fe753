// Text held against what one line of a texture can show, before anything shapes or measures
// it: the limits of TextureQRV.h (bytes, code points, and marks on one character) and UTF-8
// as Utf8Text checks it, in one pass over the bytes that stops at the first fault. Text over
// the byte limit is refused without being read.
#ifndef ORRIVANE_TEXTLIMITS_H
#define ORRIVANE_TEXTLIMITS_H

#include <string>

class TextLimits
{
public:
    // False, with the whole reason in reason_p, when the text is past a limit or not UTF-8.
    static bool Check(const std::string& utf8_p, std::string& reason_p);
    // A combining mark (Unicode's general category Mark, and every code point of the
    // combining blocks) or a zero-width format character (category Cf: joiners, bidirectional
    // marks, tags): what rides on the character before it without moving the pen.
    static bool RidesOnTheCharacterBefore(char32_t codePoint_p);
};

#endif
