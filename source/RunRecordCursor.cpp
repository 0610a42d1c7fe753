#include "RunRecordCursor.h"

bool RunRecordCursor::Byte(std::uint8_t& value_p)
{
    if (at_m == end_m)
    {
        return false;
    }
    value_p = *at_m++;
    return true;
}

bool RunRecordCursor::Fixed(std::uint64_t& value_p, int size_p)
{
    if (Left() < static_cast<std::size_t>(size_p))
    {
        return false;
    }
    value_p = 0;
    for (int index_l = 0; index_l < size_p; ++index_l)
    {
        value_p |= std::uint64_t(*at_m++) << (8 * index_l);
    }
    return true;
}

bool RunRecordCursor::Varint(std::uint64_t& value_p)
{
    value_p = 0;
    for (int shift_l = 0; shift_l < 64; shift_l += 7)
    {
        std::uint8_t byte_l = 0;
        if (!Byte(byte_l) || (shift_l == 63 && byte_l > 1))
        {
            return false;
        }
        value_p |= std::uint64_t(byte_l & 0x7F) << shift_l;
        if ((byte_l & 0x80) == 0)
        {
            return true;
        }
    }
    return false;
}
