// Damaged copies of a valid file: bits flipped, bytes overwritten, the file cut at a random
// point, a length or size field set to a telling value, runs inserted or deleted, and for
// formats with checksums, the checksums made right again half of the time. The same engine
// state gives the same copy.
#ifndef ORRIVANE_FUZZ_MUTATOR_H
#define ORRIVANE_FUZZ_MUTATOR_H

#include "FormatFields.h"

#include <random>
#include <string>

class Mutator
{
public:
    static std::string Mutate(const std::string& seed_p, const std::string& format_p,
                              std::mt19937_64& random_p);

private:
    static void FlipBits(std::string& bytes_p, std::mt19937_64& random_p);
    static void OverwriteRun(std::string& bytes_p, std::mt19937_64& random_p);
    static void Truncate(std::string& bytes_p, std::mt19937_64& random_p);
    static void ChangeField(std::string& bytes_p, const std::string& format_p,
                            std::mt19937_64& random_p);
    static void InsertRun(std::string& bytes_p, std::mt19937_64& random_p);
    static void DeleteRun(std::string& bytes_p, std::mt19937_64& random_p);
};

#endif
