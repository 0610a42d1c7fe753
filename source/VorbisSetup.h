// Checks the codebooks of a Vorbis setup header before libvorbis is given them. libvorbis 1.3.7
// takes a codebook of dimension 0 with a value mapping: it then loops for ever working out the
// codebook's values, or, when a residue of type 0 decodes with it, divides by zero and ends the
// process with SIGFPE. No encoder writes such a codebook; a damaged or crafted file may, with its
// pages whole. Private to the framework.
#ifndef ORRIVANE_VORBISSETUP_H
#define ORRIVANE_VORBISSETUP_H

#include <ogg/ogg.h>

#include <string>

class VorbisSetup
{
public:
    // False, with a reason that names the file and the codebook, for a setup header that holds
    // a codebook of dimension 0 with values. A header that cannot be read to its codebooks' end
    // is left for libvorbis to refuse.
    static bool Check(const ogg_packet& packet_p, const std::string& file_p, std::string& error_p);

private:
    // Reads one codebook; false when the header cannot be read on, which libvorbis refuses.
    static bool SkipCodebook(oggpack_buffer& bits_p, long bytes_p, long& dimensions_p,
                             long& mapping_p);
    static bool SkipLengths(oggpack_buffer& bits_p, long bytes_p, long entries_p);
    static long LatticeValues(long entries_p, long dimensions_p);
};

#endif
