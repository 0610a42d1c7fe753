// Where a TrueType or OpenType font keeps its lengths, counts and sizes: its table directory
// (each table's offset and length) and the fields of head, hhea and maxp that say how its
// glyphs are scaled, counted and found.
#ifndef ORRIVANE_FUZZ_FONTFIELDS_H
#define ORRIVANE_FUZZ_FONTFIELDS_H

#include "FormatFields.h"

class FontFields
{
public:
    static std::vector<Field> Of(const std::string& bytes_p);
};

#endif
