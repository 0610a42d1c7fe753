// What a mutation run is asked to do; every number is one of the command line's.
#ifndef ORRIVANE_FUZZ_RUNOPTIONS_H
#define ORRIVANE_FUZZ_RUNOPTIONS_H

#include <cstdint>
#include <string>

struct RunOptions
{
    std::string seeds;
    std::string findings;
    // Images, sounds, recordings, fonts and strings.
    std::uint64_t counts[5] = {10000, 10000, 2000, 1200, 2200};
    std::uint64_t seed = 1;
    std::uint64_t jobs = 8;
    std::uint64_t batch = 250;
    std::uint64_t hangMs = 2000;
    std::uint64_t killMs = 20000;
    std::uint64_t leakEvery = 100;
    std::uint64_t childRssMb = 4096;
};

#endif
