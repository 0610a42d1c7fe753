// CRC-32 (the reflected 0xEDB88320 polynomial of zip and PNG), from a table: no allocation
// and no locks, so a signal handler may take one.
#ifndef ORRIVANE_CRC32_H
#define ORRIVANE_CRC32_H

#include <cstddef>
#include <cstdint>

namespace Crc32
{
std::uint32_t Of(const std::uint8_t* bytes_p, std::size_t length_p);
// Continues a checksum: Continue(Of(a), b) is the checksum of a then b.
std::uint32_t Continue(std::uint32_t crc_p, const std::uint8_t* bytes_p, std::size_t length_p);
} // namespace Crc32

#endif
