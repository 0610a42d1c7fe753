#include "Crc32.h"

#include <array>

namespace
{
constexpr std::uint32_t polynomial_c = 0xEDB88320u;

// Table k holds the sum of a byte followed by k zero bytes, for eight bytes a step.
struct Tables
{
    std::array<std::array<std::uint32_t, 256>, 8> table_m{};

    constexpr Tables()
    {
        for (std::uint32_t byte_l = 0; byte_l < 256; ++byte_l)
        {
            std::uint32_t sum_l = byte_l;
            for (int bit_l = 0; bit_l < 8; ++bit_l)
            {
                sum_l = (sum_l >> 1) ^ ((sum_l & 1u) != 0 ? polynomial_c : 0u);
            }
            table_m[0][byte_l] = sum_l;
        }
        for (std::size_t k_l = 1; k_l < 8; ++k_l)
        {
            for (std::size_t byte_l = 0; byte_l < 256; ++byte_l)
            {
                std::uint32_t previous_l = table_m[k_l - 1][byte_l];
                table_m[k_l][byte_l] = (previous_l >> 8) ^ table_m[0][previous_l & 0xFFu];
            }
        }
    }
};

constexpr Tables tables_c;

std::uint32_t Step(std::uint32_t sum_p, std::uint8_t byte_p)
{
    return (sum_p >> 8) ^ tables_c.table_m[0][(sum_p ^ byte_p) & 0xFFu];
}

// Eight bytes, the first four folded into the sum, read byte by byte: the same on any byte
// order and alignment.
std::uint32_t EightBytes(std::uint32_t sum_p, const std::uint8_t* p_p)
{
    std::uint32_t low_l = sum_p ^ (std::uint32_t{p_p[0]} | std::uint32_t{p_p[1]} << 8 |
                                   std::uint32_t{p_p[2]} << 16 | std::uint32_t{p_p[3]} << 24);
    const auto& t_l = tables_c.table_m;
    return t_l[7][low_l & 0xFFu] ^ t_l[6][(low_l >> 8) & 0xFFu] ^ t_l[5][(low_l >> 16) & 0xFFu] ^
           t_l[4][low_l >> 24] ^ t_l[3][p_p[4]] ^ t_l[2][p_p[5]] ^ t_l[1][p_p[6]] ^ t_l[0][p_p[7]];
}
} // namespace

std::uint32_t Crc32::Of(const void* bytes_p, std::size_t count_p, std::uint32_t sum_p)
{
    const std::uint8_t* byte_l = static_cast<const std::uint8_t*>(bytes_p);
    std::uint32_t sum_l = ~sum_p;
    for (; count_p >= 8; count_p -= 8, byte_l += 8)
    {
        sum_l = EightBytes(sum_l, byte_l);
    }
    for (; count_p > 0; --count_p, ++byte_l)
    {
        sum_l = Step(sum_l, *byte_l);
    }
    return ~sum_l;
}
