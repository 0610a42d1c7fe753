// A recorded play session: every message dispatched to the game's window with the frame
// before whose ticks it came, every reading of the two clocks in order, and the frame count;
// or a run's recording as the framework writes it (ORRIVANE_RECORD, QRV::RecordTo,
// RecordSessionTo), kept whole in run_m and replayed with all it holds.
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
    // version whose checksum holds and that a real run could have written (see Problem), or
    // a run's recording whose header reads (it replays as far as it is intact).
    bool Decode(const std::vector<std::uint8_t>& bytes_p, std::string& error_p);
    // Why no real run could have recorded this session, empty when one could: more frames
    // than readings of either clock (every frame reads both) or than 2^31 - 1, a clock that
    // runs backwards, messages out of frame order or after the last frame, messages that are
    // not input nor the window messages the layer posts, a close before the last frame, or
    // a frame run while the window is inactive. Replay refuses such a session too.
    std::string Problem() const;

    bool Save(const std::string& file_p, std::string& error_p) const;
    // Reads a regular file only (through a link, what the link names): a folder, a device or a
    // FIFO is refused at once. False, with a reason that names the file, as Decode refuses.
    bool Load(const std::string& file_p, std::string& error_p);

    // When the loop's first tick was due as recording began.
    DWORD nextTick_m = 0;
    std::uint32_t frames_m = 0;
    std::vector<DWORD> tickReadings_m;
    std::vector<std::int64_t> programClockReadings_m;
    std::vector<InputMessage> messages_m;
    // A run's recording, as its file holds it; empty for a session of the fields above.
    std::vector<std::uint8_t> run_m;
};

std::uint32_t Crc32(const std::uint8_t* bytes_p, std::size_t length_p);
} // namespace OrrivaneTestKit

#endif
