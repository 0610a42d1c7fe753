#include "VorbisSetup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
const long sync_c = 0x564342;

// The bits of the largest value below 2^bits_p, as the Vorbis format counts them.
int Bits(long value_p)
{
    int bits_l = 0;
    for (; value_p > 0; value_p >>= 1)
    {
        ++bits_l;
    }
    return bits_l;
}

bool Overrun(oggpack_buffer& bits_p, long bytes_p)
{
    return oggpack_bits(&bits_p) > bytes_p * 8;
}
} // namespace

bool VorbisSetup::Check(const ogg_packet& packet_p, const std::string& file_p, std::string& error_p)
{
    if (packet_p.bytes < 8 || std::memcmp(packet_p.packet, "\x05vorbis", 7) != 0)
    {
        return true;
    }
    oggpack_buffer bits_l;
    oggpack_readinit(&bits_l, packet_p.packet, static_cast<int>(packet_p.bytes));
    oggpack_adv(&bits_l, 7 * 8);
    const long codebooks_l = oggpack_read(&bits_l, 8) + 1;
    for (long codebook_l = 0; codebook_l < codebooks_l; ++codebook_l)
    {
        long dimensions_l = 0;
        long mapping_l = 0;
        if (!SkipCodebook(bits_l, packet_p.bytes, dimensions_l, mapping_l))
        {
            return true;
        }
        if (dimensions_l == 0 && mapping_l != 0)
        {
            error_p = "'" + file_p + "' is damaged: codebook " + std::to_string(codebook_l) +
                      " of its Vorbis setup header has values but no dimensions";
            return false;
        }
    }
    return true;
}

// As libvorbis reads it, with its limits, so that a codebook it refuses ends the reading here.
bool VorbisSetup::SkipCodebook(oggpack_buffer& bits_p, long bytes_p, long& dimensions_p,
                               long& mapping_p)
{
    if (oggpack_read(&bits_p, 24) != sync_c)
    {
        return false;
    }
    dimensions_p = oggpack_read(&bits_p, 16);
    const long entries_l = oggpack_read(&bits_p, 24);
    if (entries_l < 0 || Bits(dimensions_p) + Bits(entries_l) > 24 ||
        !SkipLengths(bits_p, bytes_p, entries_l))
    {
        return false;
    }
    mapping_p = oggpack_read(&bits_p, 4);
    if (mapping_p == 0)
    {
        return !Overrun(bits_p, bytes_p);
    }
    if (mapping_p != 1 && mapping_p != 2)
    {
        return false;
    }
    oggpack_adv(&bits_p, 64);
    const long valueBits_l = oggpack_read(&bits_p, 4) + 1;
    if (oggpack_read(&bits_p, 1) < 0 || dimensions_p == 0)
    {
        return dimensions_p == 0 && !Overrun(bits_p, bytes_p);
    }
    const long values_l =
        mapping_p == 1 ? LatticeValues(entries_l, dimensions_p) : entries_l * dimensions_p;
    const long long valueBytes_l = (static_cast<long long>(values_l) * valueBits_l + 7) / 8;
    if (valueBytes_l > bytes_p - oggpack_bytes(&bits_p))
    {
        return false;
    }
    oggpack_adv(&bits_p, static_cast<int>(values_l * valueBits_l));
    return !Overrun(bits_p, bytes_p);
}

bool VorbisSetup::SkipLengths(oggpack_buffer& bits_p, long bytes_p, long entries_p)
{
    if (oggpack_read(&bits_p, 1) == 0)
    {
        const long sparse_l = oggpack_read(&bits_p, 1);
        if ((entries_p * (sparse_l == 1 ? 1 : 5) + 7) / 8 > bytes_p - oggpack_bytes(&bits_p))
        {
            return false;
        }
        for (long entry_l = 0; entry_l < entries_p; ++entry_l)
        {
            if (sparse_l != 1 || oggpack_read(&bits_p, 1) == 1)
            {
                oggpack_adv(&bits_p, 5);
            }
        }
        return !Overrun(bits_p, bytes_p);
    }
    long length_l = oggpack_read(&bits_p, 5) + 1;
    for (long entry_l = 0; entry_l < entries_p; ++length_l)
    {
        const long count_l = oggpack_read(&bits_p, Bits(entries_p - entry_l));
        if (count_l < 0 || length_l > 32 || count_l > entries_p - entry_l)
        {
            return false;
        }
        entry_l += count_l;
    }
    return !Overrun(bits_p, bytes_p);
}

// The largest count whose power of the dimensions is no more than the entries.
long VorbisSetup::LatticeValues(long entries_p, long dimensions_p)
{
    long values_l =
        std::max(0L, static_cast<long>(std::pow(static_cast<double>(entries_p),
                                                1.0 / static_cast<double>(dimensions_p))) -
                         1);
    for (;;)
    {
        long long power_l = 1;
        for (long dimension_l = 0; dimension_l < dimensions_p && power_l <= entries_p;
             ++dimension_l)
        {
            power_l *= values_l + 1;
        }
        if (power_l > entries_p)
        {
            return values_l;
        }
        ++values_l;
    }
}
