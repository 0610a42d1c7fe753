#include "RandomGenerator.h"

#include <chrono>
#include <random>

std::uint64_t RandomGenerator::seed_m = 0;
std::uint64_t RandomGenerator::state_m[4] = {};
bool RandomGenerator::seeded_m = false;

namespace
{
std::uint64_t SplitMix64(std::uint64_t& state_p)
{
    std::uint64_t z_l = (state_p += 0x9E3779B97F4A7C15ull);
    z_l = (z_l ^ (z_l >> 30)) * 0xBF58476D1CE4E5B9ull;
    z_l = (z_l ^ (z_l >> 27)) * 0x94D049BB133111EBull;
    return z_l ^ (z_l >> 31);
}

std::uint64_t RotateLeft(std::uint64_t value_p, int bits_p)
{
    return (value_p << bits_p) | (value_p >> (64 - bits_p));
}
} // namespace

std::uint64_t RandomGenerator::Seed()
{
    SeedOnce();
    return seed_m;
}

// splitmix64 never gives four zero words, the one state xoshiro cannot leave.
void RandomGenerator::Reseed(std::uint64_t seed_p)
{
    seed_m = seed_p;
    std::uint64_t mix_l = seed_p;
    for (std::uint64_t& word_l : state_m)
    {
        word_l = SplitMix64(mix_l);
    }
    seeded_m = true;
}

std::uint64_t RandomGenerator::Next()
{
    SeedOnce();
    const std::uint64_t result_l = RotateLeft(state_m[1] * 5, 7) * 9;
    const std::uint64_t shifted_l = state_m[1] << 17;
    state_m[2] ^= state_m[0];
    state_m[3] ^= state_m[1];
    state_m[1] ^= state_m[2];
    state_m[0] ^= state_m[3];
    state_m[2] ^= shifted_l;
    state_m[3] = RotateLeft(state_m[3], 45);
    return result_l;
}

// The clock joins the entropy in case a platform's random_device is a fixed sequence.
void RandomGenerator::SeedOnce()
{
    if (seeded_m)
    {
        return;
    }
    std::random_device device_l;
    const std::uint64_t entropy_l = (std::uint64_t(device_l()) << 32) ^ device_l();
    const auto now_l = std::chrono::steady_clock::now().time_since_epoch().count();
    Reseed(entropy_l ^ static_cast<std::uint64_t>(now_l));
}
