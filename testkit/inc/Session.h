// A recorded play session: every message dispatched to the game's window with the frame
// before whose ticks it came, every reading of the two clocks in order, and the frame count.
#ifndef ORRIVANE_TESTKIT_SESSION_H
#define ORRIVANE_TESTKIT_SESSION_H

#include "Script.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrrivaneTestKit
{
class Session
{
public:
    static const std::uint32_t version_c = 1;

    // The whole file: magic, version, lengths, the records, and a CRC-32 of all before it.
    std::vector<std::uint8_t> Encode() const;
    // False, with a reason and nothing taken, for anything but a complete file of this
    // version whose checksum holds.
    bool Decode(const std::vector<std::uint8_t>& bytes_p, std::string& error_p);

    bool Save(const std::string& file_p, std::string& error_p) const;
    bool Load(const std::string& file_p, std::string& error_p);

    // When the loop's first tick was due as recording began.
    DWORD nextTick_m = 0;
    std::uint32_t frames_m = 0;
    std::vector<DWORD> tickReadings_m;
    std::vector<std::int64_t> programClockReadings_m;
    std::vector<InputMessage> messages_m;
};

std::uint32_t Crc32(const std::uint8_t* bytes_p, std::size_t length_p);
} // namespace OrrivaneTestKit

#endif
