/*
 * Turns a valid file into a damaged one by one to three random changes applied in turn, each
 * working on the result of the last. Mutate picks the changes and may then repair the checksums.
 * Every choice is drawn from the caller's engine, so adding, removing or reordering a draw changes
 * all the cases that follow from the same seed. The changes other than InsertRun and ChangeField
 * index into the bytes directly, and Mutate calls them only while some bytes are left.
 */
#include "Mutator.h"

#include <cstdint>

namespace
{
// A number from 0 to limit_p - 1. A limit of 0 gives 0 without drawing from the engine.
std::size_t Below(std::mt19937_64& random_p, std::size_t limit_p)
{
    return limit_p == 0 ? 0 : static_cast<std::size_t>(random_p() % limit_p);
}

char RandomByte(std::mt19937_64& random_p)
{
    return static_cast<char>(random_p() & 0xFF);
}
} // namespace

std::string Mutator::Mutate(const std::string& seed_p, const std::string& format_p,
                            std::mt19937_64& random_p)
{
    std::string bytes_l = seed_p;
    std::size_t changes_l = 1 + Below(random_p, 3);
    // Truncate and DeleteRun can leave nothing, and the later changes need at least one byte to
    // work on.
    for (std::size_t change_l = 0; change_l < changes_l && !bytes_l.empty(); ++change_l)
    {
        switch (Below(random_p, 7))
        {
        case 0:
            FlipBits(bytes_l, random_p);
            break;
        case 1:
            OverwriteRun(bytes_l, random_p);
            break;
        case 2:
            Truncate(bytes_l, random_p);
            break;
        // Two of the seven values lead here, so a field change is twice as likely as any other
        // kind.
        case 3:
        case 4:
            ChangeField(bytes_l, format_p, random_p);
            break;
        case 5:
            InsertRun(bytes_l, random_p);
            break;
        default:
            DeleteRun(bytes_l, random_p);
            break;
        }
    }
    // Left stale in the other half, so that the decoder's handling of a bad checksum is exercised
    // too. Formats without checksums skip the draw.
    if (FormatFields::HasChecksums(format_p) && Below(random_p, 2) == 0)
    {
        FormatFields::FixChecksums(bytes_l, format_p);
    }
    return bytes_l;
}

void Mutator::FlipBits(std::string& bytes_p, std::mt19937_64& random_p)
{
    for (std::size_t flips_l = 1 + Below(random_p, 8); flips_l > 0; --flips_l)
    {
        // The same bit may be hit twice, which undoes the first flip.
        bytes_p[Below(random_p, bytes_p.size())] ^= static_cast<char>(1 << Below(random_p, 8));
    }
}

void Mutator::OverwriteRun(std::string& bytes_p, std::mt19937_64& random_p)
{
    std::size_t at_l = Below(random_p, bytes_p.size());
    for (std::size_t count_l = 1 + Below(random_p, 16); count_l > 0 && at_l < bytes_p.size();
         --count_l)
    {
        bytes_p[at_l++] = RandomByte(random_p);
    }
}

void Mutator::Truncate(std::string& bytes_p, std::mt19937_64& random_p)
{
    // The new length is at most one less than the old, so the file always gets shorter, possibly
    // empty.
    bytes_p.resize(Below(random_p, bytes_p.size()));
}

// Extremes, off-by-ones and near values: what a length check must survive.
void Mutator::ChangeField(std::string& bytes_p, const std::string& format_p,
                          std::mt19937_64& random_p)
{
    // Found anew in the current bytes, since an earlier change may have moved or destroyed fields.
    // With none found, flipping bits still gives a change.
    std::vector<Field> fields_l = FormatFields::Of(bytes_p, format_p);
    if (fields_l.empty())
    {
        FlipBits(bytes_p, random_p);
        return;
    }
    const Field& field_l = fields_l[Below(random_p, fields_l.size())];
    int bits_l = 8 * field_l.width;
    // The shift is done in 64 bits because a four-byte field shifts by 32. A two-byte field gives
    // 0xFFFF.
    std::uint64_t mask_l = (std::uint64_t(1) << bits_l) - 1;
    std::uint64_t old_l = 0;
    for (int index_l = 0; index_l < field_l.width; ++index_l)
    {
        int shift_l = 8 * (field_l.bigEndian ? field_l.width - 1 - index_l : index_l);
        old_l |= std::uint64_t(static_cast<unsigned char>(bytes_p[field_l.at + index_l]))
                 << shift_l;
    }
    // For the big-endian bytes 01 00, old_l is 256 and the near values are 257, 255, 512 and 128.
    // The whole list is built before one entry is picked, so its three draws happen whichever
    // entry wins.
    const std::uint64_t choices_l[] = {0,
                                       1,
                                       mask_l,
                                       mask_l >> 1,
                                       (mask_l >> 1) + 1,
                                       old_l + 1,
                                       old_l - 1,
                                       old_l * 2,
                                       old_l / 2,
                                       old_l + 1 + Below(random_p, 64),
                                       old_l * (2 + Below(random_p, 1000)),
                                       random_p()};
    std::uint64_t value_l = choices_l[Below(random_p, sizeof choices_l / sizeof choices_l[0])];
    // Cuts the value to the field's width: an old value of 0 less 1 wraps to all ones and becomes
    // 0xFFFF in two bytes.
    value_l &= mask_l;
    for (int index_l = 0; index_l < field_l.width; ++index_l)
    {
        int shift_l = 8 * (field_l.bigEndian ? field_l.width - 1 - index_l : index_l);
        bytes_p[field_l.at + index_l] = static_cast<char>((value_l >> shift_l) & 0xFF);
    }
}

// Random bytes, or a copy of a run of the file itself, so that whole chunks repeat.
void Mutator::InsertRun(std::string& bytes_p, std::mt19937_64& random_p)
{
    std::size_t length_l = 1 + Below(random_p, 64);
    std::string run_l;
    if (Below(random_p, 2) == 0)
    {
        std::size_t from_l = Below(random_p, bytes_p.size());
        // substr stops at the end of the file, so the copy may be shorter than length_l.
        run_l = bytes_p.substr(from_l, length_l);
    }
    else
    {
        for (std::size_t index_l = 0; index_l < length_l; ++index_l)
        {
            run_l.push_back(RandomByte(random_p));
        }
    }
    // The extra 1 lets the run be appended after the last byte.
    bytes_p.insert(Below(random_p, bytes_p.size() + 1), run_l);
}

void Mutator::DeleteRun(std::string& bytes_p, std::mt19937_64& random_p)
{
    std::size_t at_l = Below(random_p, bytes_p.size());
    // erase stops at the end of the file, so a run that reaches past it just removes the tail.
    bytes_p.erase(at_l, 1 + Below(random_p, 64));
}
