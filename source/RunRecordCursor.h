// A recording's bytes read within bounds: every take checks what is left first.
#ifndef ORRIVANE_RUNRECORDCURSOR_H
#define ORRIVANE_RUNRECORDCURSOR_H

#include <cstddef>
#include <cstdint>

class RunRecordCursor
{
public:
    RunRecordCursor(const std::uint8_t* at_p, std::size_t length_p)
        : at_m(at_p), end_m(at_p + length_p)
    {
    }
    bool Byte(std::uint8_t& value_p);
    bool Fixed(std::uint64_t& value_p, int size_p);
    // At most 10 bytes, the last holding no bits past 64.
    bool Varint(std::uint64_t& value_p);
    std::size_t Left() const { return static_cast<std::size_t>(end_m - at_m); }
    const std::uint8_t* At() const { return at_m; }

private:
    const std::uint8_t* at_m;
    const std::uint8_t* end_m;
};

#endif
