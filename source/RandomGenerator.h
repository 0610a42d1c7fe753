// The framework's one source of random numbers for games, behind MathQRV::Random and
// RandomInt: xoshiro256** started from a 64-bit seed through splitmix64, so that one seed gives
// one sequence on every platform and build. The seed is made once a run, on first use, from the
// system's entropy, unless it was given first: a replay gives the seed its recording holds.
// Private to the framework.
#ifndef ORRIVANE_RANDOMGENERATOR_H
#define ORRIVANE_RANDOMGENERATOR_H

#include <cstdint>

class RandomGenerator
{
public:
    static std::uint64_t Seed();
    // Starts the sequence afresh from seed_p.
    static void Reseed(std::uint64_t seed_p);
    static std::uint64_t Next();

private:
    static void SeedOnce();

    static std::uint64_t seed_m;
    static std::uint64_t state_m[4];
    static bool seeded_m;
};

#endif
