// The seed files of a mutation run, by loader, and the damaged copy each case loads: case i of
// a loader takes seed i modulo their number, damaged by an engine seeded from the run's seed,
// the loader and i, so a case is the same whichever process and batch runs it.
#ifndef ORRIVANE_FUZZ_SEEDSET_H
#define ORRIVANE_FUZZ_SEEDSET_H

#include <cstdint>
#include <string>
#include <vector>

enum class Loader
{
    Textures,
    Sounds,
    Recordings,
    Fonts,
    Strings
};

struct Seed
{
    std::string name;
    std::string format;
    std::string bytes;
};

class SeedSet
{
public:
    static const char* NameOf(Loader loader_p);

    // Reads FOLDER/textures, FOLDER/sounds, FOLDER/recordings, FOLDER/fonts and FOLDER/strings;
    // false, with the reason, when a loader has no seed.
    bool Read(const std::string& folder_p, std::string& error_p);
    const std::vector<Seed>& Of(Loader loader_p) const;
    const Seed& SeedOf(Loader loader_p, std::uint32_t index_p) const;
    std::string Case(Loader loader_p, std::uint32_t index_p, std::uint64_t runSeed_p) const;
    // The extension the case's file gets, as a game would name it.
    static std::string ExtensionOf(Loader loader_p, const std::string& bytes_p);
    // A CRC-32 over every seed, for runs to be compared.
    std::uint32_t Digest() const;

private:
    std::vector<Seed> seeds_m[5];
};

#endif
