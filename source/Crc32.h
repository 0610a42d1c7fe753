// CRC-32 with the reflected polynomial 0xEDB88320, as zlib and PNG compute it: the checksum the
// framework keeps of what a recording holds, eight bytes a step.
#ifndef ORRIVANE_CRC32_H
#define ORRIVANE_CRC32_H

#include <cstddef>
#include <cstdint>

class Crc32
{
public:
    // Carries a sum on: Of(b, m, Of(a, n)) is the sum of a's n bytes followed by b's m. A sum
    // starts from 0, which is also the sum of no bytes.
    static std::uint32_t Of(const void* bytes_p, std::size_t count_p, std::uint32_t sum_p = 0);
};

#endif
