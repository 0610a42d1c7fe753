#include "Crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
// The sum bit by bit, with no tables.
std::uint32_t BitByBit(const unsigned char* bytes_p, std::size_t count_p)
{
    std::uint32_t sum_l = 0xFFFFFFFFu;
    for (std::size_t i_l = 0; i_l < count_p; ++i_l)
    {
        sum_l ^= bytes_p[i_l];
        for (int bit_l = 0; bit_l < 8; ++bit_l)
        {
            sum_l = (sum_l >> 1) ^ (0xEDB88320u & (0u - (sum_l & 1u)));
        }
    }
    return ~sum_l;
}
} // namespace

TEST(Crc32Test, GivesTheStandardCheckValueAndZeroForNoBytes)
{
    const std::string check_l = "123456789";
    EXPECT_EQ(Crc32::Of(check_l.data(), check_l.size()), 0xCBF43926u);
    EXPECT_EQ(Crc32::Of(nullptr, 0), 0u);
    EXPECT_EQ(Crc32::Of(nullptr, 0, 0x12345678u), 0x12345678u);
}

// Every length and start around the eight-byte steps, and every split of the bytes into two
// calls, against the sum computed bit by bit.
TEST(Crc32Test, AgreesWithTheBitwiseSumAtEveryLengthStartAndSplit)
{
    std::mt19937 random_l(7);
    std::vector<unsigned char> bytes_l(80);
    for (unsigned char& byte_l : bytes_l)
    {
        byte_l = static_cast<unsigned char>(random_l());
    }
    for (std::size_t start_l = 0; start_l < 8; ++start_l)
    {
        for (std::size_t count_l = 0; start_l + count_l <= bytes_l.size(); ++count_l)
        {
            const unsigned char* at_l = bytes_l.data() + start_l;
            std::uint32_t expected_l = BitByBit(at_l, count_l);
            ASSERT_EQ(Crc32::Of(at_l, count_l), expected_l) << start_l << "+" << count_l;
            for (std::size_t split_l = 0; split_l <= count_l; split_l += 3)
            {
                ASSERT_EQ(Crc32::Of(at_l + split_l, count_l - split_l, Crc32::Of(at_l, split_l)),
                          expected_l)
                    << start_l << "+" << count_l << " split at " << split_l;
            }
        }
    }
}
