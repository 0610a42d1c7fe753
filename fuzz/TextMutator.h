// Damaged and hostile copies of a line of text: the file mutations of any format (bits
// flipped, runs overwritten, inserted or deleted, the text cut), and what an attacker sends a
// text field: runs of combining marks and zero-width characters on one letter, long
// repetitions of the text or a part of it (up to 16 MiB), and code points of every plane.
#ifndef ORRIVANE_FUZZ_TEXTMUTATOR_H
#define ORRIVANE_FUZZ_TEXTMUTATOR_H

#include <random>
#include <string>

class TextMutator
{
public:
    static std::string Mutate(const std::string& seed_p, std::mt19937_64& random_p);

private:
    static void InsertMarks(std::string& text_p, std::mt19937_64& random_p);
    static void Repeat(std::string& text_p, std::mt19937_64& random_p);
    static void InsertCodePoints(std::string& text_p, std::mt19937_64& random_p);
};

#endif
