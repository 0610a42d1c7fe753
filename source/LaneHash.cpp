#include "LaneHash.h"

#include <cstring>

// Why one changed word always changes the hash: a lane's step h = rotl((h ^ w) * odd, 13) is
// a bijection of h for a fixed w and of w for a fixed h (xor, then a multiplication by an odd
// number modulo 2^32, then a rotation, all invertible), so the word's change changes its lane's
// state and every later step of that lane carries the difference on; the other lanes are
// untouched, and the combination (a bijective mix of each lane, rotated, xored together, mixed
// again) is a bijection of any one lane's state while the others are fixed.

namespace
{
constexpr std::size_t lanes_c = 32;
constexpr std::size_t block_c = lanes_c * 4;
constexpr std::uint32_t multiplier_c = 0x9E3779B1u;

inline std::uint32_t Rotl(std::uint32_t value_p, unsigned by_p)
{
    by_p &= 31u;
    return (value_p << by_p) | (value_p >> ((32u - by_p) & 31u));
}

inline std::uint32_t Step(std::uint32_t lane_p, std::uint32_t word_p)
{
    return Rotl((lane_p ^ word_p) * multiplier_c, 13);
}

// A bijection of 32 bits that spreads every input bit over the output.
inline std::uint32_t Mix(std::uint32_t value_p)
{
    value_p ^= value_p >> 16;
    value_p *= 0x85EBCA6Bu;
    value_p ^= value_p >> 13;
    value_p *= 0xC2B2AE35u;
    return value_p ^ (value_p >> 16);
}

#if defined(__GNUC__)
#define ORRIVANE_LANEHASH_INLINE inline __attribute__((always_inline))
#else
#define ORRIVANE_LANEHASH_INLINE inline
#endif

// The whole blocks; written with the lanes in a fixed-length inner loop so the compiler keeps
// them in vector registers.
ORRIVANE_LANEHASH_INLINE void StepBlocks(std::uint32_t* lanes_p, const unsigned char* bytes_p,
                                         std::size_t blocks_p)
{
    std::uint32_t lanes_l[lanes_c];
    std::memcpy(lanes_l, lanes_p, sizeof lanes_l);
    for (std::size_t block_l = 0; block_l < blocks_p; ++block_l, bytes_p += block_c)
    {
#if defined(__GNUC__)
#pragma GCC unroll 32
#endif
        for (std::size_t lane_l = 0; lane_l < lanes_c; ++lane_l)
        {
            std::uint32_t word_l;
            std::memcpy(&word_l, bytes_p + 4 * lane_l, 4);
            lanes_l[lane_l] = Step(lanes_l[lane_l], word_l);
        }
    }
    std::memcpy(lanes_p, lanes_l, sizeof lanes_l);
}

void StepBlocksPortable(std::uint32_t* lanes_p, const unsigned char* bytes_p, std::size_t blocks_p)
{
    StepBlocks(lanes_p, bytes_p, blocks_p);
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The same code where the processor multiplies four 32-bit lanes in one instruction (SSE4.1),
// checked when the program runs.
__attribute__((target("sse4.1"))) void
StepBlocksSse41(std::uint32_t* lanes_p, const unsigned char* bytes_p, std::size_t blocks_p)
{
    StepBlocks(lanes_p, bytes_p, blocks_p);
}

bool HasSse41()
{
    static const bool has_l = __builtin_cpu_supports("sse4.1") != 0;
    return has_l;
}
#endif

void StepAllBlocks(std::uint32_t* lanes_p, const unsigned char* bytes_p, std::size_t blocks_p)
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (HasSse41())
    {
        StepBlocksSse41(lanes_p, bytes_p, blocks_p);
        return;
    }
#endif
    StepBlocksPortable(lanes_p, bytes_p, blocks_p);
}
} // namespace

std::uint32_t LaneHash::Of(const void* bytes_p, std::size_t count_p)
{
    const unsigned char* bytes_l = static_cast<const unsigned char*>(bytes_p);
    std::uint32_t lanes_l[lanes_c];
    for (std::size_t lane_l = 0; lane_l < lanes_c; ++lane_l)
    {
        lanes_l[lane_l] = multiplier_c * static_cast<std::uint32_t>(lane_l + 1);
    }
    std::size_t blocks_l = count_p / block_c;
    StepAllBlocks(lanes_l, bytes_l, blocks_l);
    // The rest, less than a block: one more step of as many lanes as it has words, the last
    // word padded with zero bytes. The length, mixed in at the end, tells the padding apart.
    std::size_t done_l = blocks_l * block_c;
    for (std::size_t lane_l = 0; done_l < count_p; ++lane_l, done_l += 4)
    {
        std::uint32_t word_l = 0;
        std::size_t take_l = count_p - done_l < 4 ? count_p - done_l : 4;
        std::memcpy(&word_l, bytes_l + done_l, take_l);
        lanes_l[lane_l] = Step(lanes_l[lane_l], word_l);
    }
    std::uint64_t length_l = count_p;
    std::uint32_t hash_l =
        static_cast<std::uint32_t>(length_l) ^ Rotl(static_cast<std::uint32_t>(length_l >> 32), 16);
    for (std::size_t lane_l = 0; lane_l < lanes_c; ++lane_l)
    {
        hash_l ^= Rotl(Mix(lanes_l[lane_l]), static_cast<unsigned>(lane_l));
    }
    return Mix(hash_l);
}
