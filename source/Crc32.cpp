#include "Crc32.h"

#include <array>

namespace
{
constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table_l{};
    for (std::uint32_t byte_l = 0; byte_l < 256; ++byte_l)
    {
        std::uint32_t crc_l = byte_l;
        for (int bit_l = 0; bit_l < 8; ++bit_l)
        {
            crc_l = (crc_l >> 1) ^ (0xEDB88320u & (0u - (crc_l & 1u)));
        }
        table_l[byte_l] = crc_l;
    }
    return table_l;
}

// Made by the compiler: nothing runs at start-up, and a handler never finds it half made.
constexpr std::array<std::uint32_t, 256> table_c = MakeTable();
} // namespace

std::uint32_t Crc32::Continue(std::uint32_t crc_p, const std::uint8_t* bytes_p,
                              std::size_t length_p)
{
    std::uint32_t crc_l = ~crc_p;
    for (std::size_t index_l = 0; index_l < length_p; ++index_l)
    {
        crc_l = table_c[(crc_l ^ bytes_p[index_l]) & 0xFFu] ^ (crc_l >> 8);
    }
    return ~crc_l;
}

std::uint32_t Crc32::Of(const std::uint8_t* bytes_p, std::size_t length_p)
{
    return Continue(0, bytes_p, length_p);
}
