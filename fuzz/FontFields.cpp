#include "FontFields.h"

#include <cstdint>

namespace
{
std::uint32_t BigEndian(const std::string& bytes_p, std::size_t at_p, int width_p)
{
    std::uint32_t value_l = 0;
    for (int byte_l = 0; byte_l < width_p; ++byte_l)
    {
        value_l = value_l << 8 | static_cast<unsigned char>(bytes_p[at_p + byte_l]);
    }
    return value_l;
}

struct TableField
{
    const char* tag;
    std::size_t at;
    int width;
};

// head: unitsPerEm, the bounding box, indexToLocFormat; hhea: ascent, descent, advance
// width max, numberOfHMetrics; maxp: numGlyphs and the hinting limits.
const TableField tableFields_c[] = {
    {"head", 18, 2}, {"head", 36, 2}, {"head", 40, 2}, {"head", 50, 2}, {"hhea", 4, 2},
    {"hhea", 6, 2},  {"hhea", 10, 2}, {"hhea", 34, 2}, {"maxp", 4, 2},  {"maxp", 14, 2},
    {"maxp", 16, 2}, {"maxp", 18, 2}, {"maxp", 24, 2}, {"maxp", 28, 2}};

void Add(std::vector<Field>& fields_p, const std::string& bytes_p, std::size_t at_p, int width_p)
{
    if (at_p + static_cast<std::size_t>(width_p) <= bytes_p.size())
    {
        fields_p.push_back(Field{at_p, width_p, true});
    }
}
} // namespace

std::vector<Field> FontFields::Of(const std::string& bytes_p)
{
    std::vector<Field> fields_l;
    if (bytes_p.size() < 12)
    {
        return fields_l;
    }
    Add(fields_l, bytes_p, 4, 2);
    std::size_t tables_l = BigEndian(bytes_p, 4, 2);
    for (std::size_t table_l = 0; table_l < tables_l; ++table_l)
    {
        std::size_t record_l = 12 + 16 * table_l;
        if (record_l + 16 > bytes_p.size())
        {
            break;
        }
        Add(fields_l, bytes_p, record_l + 8, 4);
        Add(fields_l, bytes_p, record_l + 12, 4);
        std::size_t offset_l = BigEndian(bytes_p, record_l + 8, 4);
        for (const TableField& field_l : tableFields_c)
        {
            if (bytes_p.compare(record_l, 4, field_l.tag) == 0)
            {
                Add(fields_l, bytes_p, offset_l + field_l.at, field_l.width);
            }
        }
    }
    return fields_l;
}
