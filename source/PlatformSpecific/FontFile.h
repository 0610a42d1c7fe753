// A look at a font file before FreeType opens it: that it is a regular file holding a
// TrueType or OpenType font (or a collection of them) whose tables all lie within the file.
// FreeType opens a font whose table runs past the end by leaving that table out, so a cut file
// would show without its kerning or hinting, or without glyphs, instead of being refused.
#ifndef ORRIVANE_FONTFILE_H
#define ORRIVANE_FONTFILE_H

#include <string>

class FontFile
{
public:
    // False, with what is wrong in fault_p, when the file cannot be a whole font.
    static bool Check(const std::string& fileName_p, std::string& fault_p);
};

#endif
