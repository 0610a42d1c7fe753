// A 32-bit hash of a run of bytes made for speed over large buffers (a frame's pixels): 32
// independent lanes, each taking every 32nd four-byte word, combined at the end. Unlike a CRC
// it is not a standard; it keeps the guarantee the frame's checksum needs, that of two runs of
// the same length which differ in one byte, or in any bytes of one word, the hashes differ.
// Words are read in the machine's byte order (little-endian on every target the framework
// builds for).
#ifndef ORRIVANE_LANEHASH_H
#define ORRIVANE_LANEHASH_H

#include <cstddef>
#include <cstdint>

class LaneHash
{
public:
    static std::uint32_t Of(const void* bytes_p, std::size_t count_p);
};

#endif
