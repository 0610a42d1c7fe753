#include "LaneHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace
{
std::vector<unsigned char> RandomBytes(std::size_t count_p, unsigned seed_p)
{
    std::mt19937 random_l(seed_p);
    std::vector<unsigned char> bytes_l(count_p);
    for (unsigned char& byte_l : bytes_l)
    {
        byte_l = static_cast<unsigned char>(random_l());
    }
    return bytes_l;
}

std::uint32_t Rotl(std::uint32_t value_p, unsigned by_p)
{
    return by_p == 0 ? value_p : (value_p << by_p) | (value_p >> (32 - by_p));
}

std::uint32_t Mix(std::uint32_t value_p)
{
    value_p = (value_p ^ (value_p >> 16)) * 0x85EBCA6Bu;
    value_p = (value_p ^ (value_p >> 13)) * 0xC2B2AE35u;
    return value_p ^ (value_p >> 16);
}

// The hash as defined, one word at a time: word i, its missing bytes zero, goes to lane i % 32.
std::uint32_t WordByWord(const unsigned char* bytes_p, std::size_t count_p)
{
    std::uint32_t lanes_l[32];
    for (std::uint32_t lane_l = 0; lane_l < 32; ++lane_l)
    {
        lanes_l[lane_l] = 0x9E3779B1u * (lane_l + 1);
    }
    for (std::size_t at_l = 0; at_l < count_p; at_l += 4)
    {
        std::uint32_t word_l = 0;
        for (std::size_t byte_l = 0; byte_l < 4 && at_l + byte_l < count_p; ++byte_l)
        {
            word_l |= static_cast<std::uint32_t>(bytes_p[at_l + byte_l]) << (8 * byte_l);
        }
        std::uint32_t& lane_l = lanes_l[at_l / 4 % 32];
        lane_l = Rotl((lane_l ^ word_l) * 0x9E3779B1u, 13);
    }
    std::uint32_t hash_l = static_cast<std::uint32_t>(count_p);
    for (unsigned lane_l = 0; lane_l < 32; ++lane_l)
    {
        hash_l ^= Rotl(Mix(lanes_l[lane_l]), lane_l);
    }
    return Mix(hash_l);
}

// Lengths around the 128-byte blocks and the 4-byte words, most not a multiple of either.
class LaneHashLengthTest : public testing::TestWithParam<std::size_t>
{
};
} // namespace

// Pinned so the hash, and every frame checksum recorded with it, cannot change unnoticed.
TEST(LaneHashTest, KeepsItsValuesForFixedInputs)
{
    std::vector<unsigned char> counting_l(1000);
    for (std::size_t i_l = 0; i_l < counting_l.size(); ++i_l)
    {
        counting_l[i_l] = static_cast<unsigned char>(i_l);
    }
    EXPECT_EQ(LaneHash::Of(nullptr, 0), 0x0AB6539Eu);
    EXPECT_EQ(LaneHash::Of("123456789", 9), 0x3F3CE566u);
    EXPECT_EQ(LaneHash::Of(counting_l.data(), counting_l.size()), 0x3C723D0Eu);
}

// Every start within a word and every length up to the size, against the word-by-word
// definition: the blocks, the vector code and the tail agree with it.
TEST_P(LaneHashLengthTest, AgreesWithTheWordByWordDefinitionAtEveryStart)
{
    std::vector<unsigned char> bytes_l = RandomBytes(GetParam() + 3, 11);
    for (std::size_t start_l = 0; start_l < 4; ++start_l)
    {
        const unsigned char* at_l = bytes_l.data() + start_l;
        ASSERT_EQ(LaneHash::Of(at_l, GetParam()), WordByWord(at_l, GetParam())) << start_l;
    }
}

// Each bit, each byte and each whole word changed alone changes the hash.
TEST_P(LaneHashLengthTest, OneChangedByteOrWordChangesTheHash)
{
    std::vector<unsigned char> bytes_l = RandomBytes(GetParam(), 5);
    const std::uint32_t hash_l = LaneHash::Of(bytes_l.data(), bytes_l.size());
    for (std::size_t at_l = 0; at_l < bytes_l.size(); ++at_l)
    {
        for (unsigned change_l : {0x01u, 0x80u, 0xFFu, 0x5Au})
        {
            bytes_l[at_l] ^= static_cast<unsigned char>(change_l);
            ASSERT_NE(LaneHash::Of(bytes_l.data(), bytes_l.size()), hash_l)
                << "byte " << at_l << " xor " << change_l;
            bytes_l[at_l] ^= static_cast<unsigned char>(change_l);
        }
    }
    for (std::size_t at_l = 0; at_l + 4 <= bytes_l.size(); at_l += 4)
    {
        std::uint32_t word_l;
        std::memcpy(&word_l, &bytes_l[at_l], 4);
        std::uint32_t changed_l = ~word_l;
        std::memcpy(&bytes_l[at_l], &changed_l, 4);
        ASSERT_NE(LaneHash::Of(bytes_l.data(), bytes_l.size()), hash_l) << "word at " << at_l;
        std::memcpy(&bytes_l[at_l], &word_l, 4);
    }
    EXPECT_EQ(LaneHash::Of(bytes_l.data(), bytes_l.size()), hash_l);
}

// A zero byte more, which the last word's padding would hide, still changes the hash.
TEST_P(LaneHashLengthTest, AZeroByteMoreChangesTheHash)
{
    std::vector<unsigned char> bytes_l = RandomBytes(GetParam(), 3);
    const std::uint32_t hash_l = LaneHash::Of(bytes_l.data(), bytes_l.size());
    bytes_l.push_back(0);
    EXPECT_NE(LaneHash::Of(bytes_l.data(), bytes_l.size()), hash_l);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LaneHashLengthTest,
                         testing::Values(0, 1, 3, 4, 5, 127, 128, 129, 131, 255, 256, 300, 517,
                                         1024 + 7));
