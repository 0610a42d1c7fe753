#include "Session.h"

#include "SessionRules.h"

#include "Crc32.h"
#include "RegularFile.h"
#include "RunRecord.h"
#include "RunRecordReader.h"

#include <cstring>
#include <fstream>
#include <new>

namespace OrrivaneTestKit
{
namespace
{
const char magic_c[8] = {'O', 'R', 'V', 'S', 'E', 'S', 'S', '\n'};
// Magic, then version, frames, next tick and the three counts, 32 bits each.
const std::size_t headerSize_c = 8 + 6 * 4;
// Frame, message, wParam and lParam, 24 bytes in all. It has to match what Encode puts for each
// message, as HeaderFits works out the expected length from it.
const std::size_t messageSize_c = 4 + 4 + 8 + 8;

// The lowest byte goes first whatever the machine's own order: 0x1234 in 4 bytes becomes 34 12 00
// 00. Bits above size_p bytes are dropped.
void Put(std::vector<std::uint8_t>& bytes_p, std::uint64_t value_p, int size_p)
{
    for (int index_l = 0; index_l < size_p; ++index_l)
    {
        bytes_p.push_back(static_cast<std::uint8_t>(value_p >> (8 * index_l)));
    }
}

// The pointer is moved past what was read, so successive calls walk through the fields. There is
// no bounds check here: the caller must have compared the lengths first.
std::uint64_t Take(const std::uint8_t*& at_p, int size_p)
{
    std::uint64_t value_l = 0;
    for (int index_l = 0; index_l < size_p; ++index_l)
    {
        // The byte is widened before the shift, which reaches 56 bits for an 8-byte value.
        value_l |= std::uint64_t(at_p[index_l]) << (8 * index_l);
    }
    at_p += size_p;
    return value_l;
}

// The header against the size of the whole recording, of which bytes_p holds the first
// length_p bytes: at least the header's, or all there are.
bool HeaderFits(const std::uint8_t* bytes_p, std::size_t length_p, std::uint64_t size_p,
                std::string& error_p)
{
    if (size_p == 0)
    {
        error_p = "the recording is empty";
        return false;
    }
    // Only the bytes that are there are compared, so a file cut off within its magic is reported
    // as truncated, not as something other than a recording.
    std::size_t prefix_l = length_p < 8 ? length_p : 8;
    if (std::memcmp(bytes_p, magic_c, prefix_l) != 0)
    {
        error_p = "this is not a recording: its magic is wrong";
        return false;
    }
    // The smallest recording is 36 bytes, a header of 32 and a checksum of 4. The second test
    // catches a file that gave fewer bytes than its size promised.
    if (size_p < headerSize_c + 4 || length_p < headerSize_c)
    {
        error_p = "the recording is truncated: its header is incomplete";
        return false;
    }
    const std::uint8_t* at_l = bytes_p + 8;
    std::uint64_t version_l = Take(at_l, 4);
    if (version_l != Session::version_c)
    {
        error_p = "the recording is of version " + std::to_string(version_l) +
                  "; this kit reads version " + std::to_string(Session::version_c);
        return false;
    }
    // Skips the frame count and the next tick, which have no bearing on the length.
    at_l += 8;
    std::uint64_t ticks_l = Take(at_l, 4);
    std::uint64_t clocks_l = Take(at_l, 4);
    std::uint64_t messages_l = Take(at_l, 4);
    // The counts have 32 bits and the sum 64, so it cannot overflow. Two ticks, one clock reading
    // and one message give 32 + 8 + 8 + 24 + 4 = 76 bytes. Decode relies on this match to stay
    // within the buffer.
    std::uint64_t expected_l =
        headerSize_c + ticks_l * 4 + clocks_l * 8 + messages_l * messageSize_c + 4;
    if (size_p != expected_l)
    {
        error_p = "the recording is " + std::to_string(size_p) +
                  " bytes long where its lengths say " + std::to_string(expected_l) +
                  ": it is truncated or corrupt";
        return false;
    }
    return true;
}

bool IsRunRecording(const std::uint8_t* bytes_p, std::size_t length_p)
{
    return length_p >= sizeof RunRecord::magic_c &&
           std::memcmp(bytes_p, RunRecord::magic_c, sizeof RunRecord::magic_c) == 0;
}

// Opening does not wait for a FIFO's writer; what was opened is then looked at, not its name.
bool ReadRecording(const std::string& file_p, std::vector<std::uint8_t>& bytes_p,
                   std::string& error_p)
{
    RegularFile file_l(file_p);
    if (!file_l.Check("the recording", error_p))
    {
        return false;
    }
    std::uint64_t size_l = file_l.Size();
    std::uint8_t header_l[headerSize_c] = {};
    std::size_t length_l = file_l.ReadUpTo(header_l, headerSize_c);
    if (IsRunRecording(header_l, length_l) && length_l < headerSize_c)
    {
        bytes_p.assign(header_l, header_l + length_l);
        return true;
    }
    if (!IsRunRecording(header_l, length_l) && !HeaderFits(header_l, length_l, size_l, error_p))
    {
        return false;
    }
    try
    {
        bytes_p.resize(static_cast<std::size_t>(size_l));
    }
    catch (const std::bad_alloc&)
    {
        error_p = "the recording's " + std::to_string(size_l) + " bytes cannot be held";
        return false;
    }
    std::memcpy(bytes_p.data(), header_l, headerSize_c);
    std::size_t rest_l = bytes_p.size() - headerSize_c;
    if (file_l.ReadUpTo(bytes_p.data() + headerSize_c, rest_l) != rest_l)
    {
        error_p = "the recording is truncated: it ended while it was read";
        return false;
    }
    return true;
}
} // namespace

std::uint32_t Crc32(const std::uint8_t* bytes_p, std::size_t length_p)
{
    return ::Crc32::Of(bytes_p, length_p);
}

std::vector<std::uint8_t> Session::Encode() const
{
    if (!run_m.empty())
    {
        return run_m;
    }
    std::vector<std::uint8_t> bytes_l(magic_c, magic_c + sizeof magic_c);
    Put(bytes_l, version_c, 4);
    Put(bytes_l, frames_m, 4);
    Put(bytes_l, nextTick_m, 4);
    Put(bytes_l, tickReadings_m.size(), 4);
    Put(bytes_l, programClockReadings_m.size(), 4);
    Put(bytes_l, messages_m.size(), 4);
    for (DWORD tick_l : tickReadings_m)
    {
        Put(bytes_l, tick_l, 4);
    }
    for (std::int64_t clock_l : programClockReadings_m)
    {
        Put(bytes_l, static_cast<std::uint64_t>(clock_l), 8);
    }
    for (const InputMessage& message_l : messages_m)
    {
        Put(bytes_l, static_cast<std::uint32_t>(message_l.frame), 4);
        Put(bytes_l, message_l.message, 4);
        Put(bytes_l, message_l.wParam, 8);
        Put(bytes_l, static_cast<std::uint64_t>(message_l.lParam), 8);
    }
    Put(bytes_l, Crc32(bytes_l.data(), bytes_l.size()), 4);
    return bytes_l;
}

bool Session::Decode(const std::vector<std::uint8_t>& bytes_p, std::string& error_p)
{
    if (IsRunRecording(bytes_p.data(), bytes_p.size()))
    {
        RunRecordReader reader_l;
        if (!reader_l.Take(bytes_p, error_p))
        {
            return false;
        }
        *this = Session();
        run_m = bytes_p;
        return true;
    }
    if (!HeaderFits(bytes_p.data(), bytes_p.size(), bytes_p.size(), error_p))
    {
        return false;
    }
    const std::uint8_t* crcAt_l = bytes_p.data() + bytes_p.size() - 4;
    if (Take(crcAt_l, 4) != Crc32(bytes_p.data(), bytes_p.size() - 4))
    {
        error_p = "the recording is corrupt: its checksum does not match";
        return false;
    }
    const std::uint8_t* at_l = bytes_p.data() + 12;
    Session session_l;
    session_l.frames_m = static_cast<std::uint32_t>(Take(at_l, 4));
    session_l.nextTick_m = static_cast<DWORD>(Take(at_l, 4));
    std::uint64_t ticks_l = Take(at_l, 4);
    std::uint64_t clocks_l = Take(at_l, 4);
    std::uint64_t messages_l = Take(at_l, 4);
    for (std::uint64_t index_l = 0; index_l < ticks_l; ++index_l)
    {
        session_l.tickReadings_m.push_back(static_cast<DWORD>(Take(at_l, 4)));
    }
    for (std::uint64_t index_l = 0; index_l < clocks_l; ++index_l)
    {
        session_l.programClockReadings_m.push_back(static_cast<std::int64_t>(Take(at_l, 8)));
    }
    for (std::uint64_t index_l = 0; index_l < messages_l; ++index_l)
    {
        InputMessage message_l{};
        message_l.frame = static_cast<std::int32_t>(static_cast<std::uint32_t>(Take(at_l, 4)));
        message_l.message = static_cast<UINT>(Take(at_l, 4));
        message_l.wParam = static_cast<WPARAM>(Take(at_l, 8));
        message_l.lParam = static_cast<LPARAM>(Take(at_l, 8));
        session_l.messages_m.push_back(message_l);
    }
    std::string problem_l = session_l.Problem();
    if (!problem_l.empty())
    {
        error_p = "no run could have recorded this: " + problem_l;
        return false;
    }
    *this = session_l;
    return true;
}

std::string Session::Problem() const
{
    if (!run_m.empty())
    {
        return std::string();
    }
    return SessionRules::Problem(*this);
}

// A recording already at this path is emptied when the stream opens, so a failed write does not
// leave the old one in place. The session is written without asking Problem first.
bool Session::Save(const std::string& file_p, std::string& error_p) const
{
    std::vector<std::uint8_t> bytes_l = Encode();
    std::ofstream out_l(file_p, std::ios::binary | std::ios::trunc);
    out_l.write(reinterpret_cast<const char*>(bytes_l.data()),
                static_cast<std::streamsize>(bytes_l.size()));
    if (!out_l)
    {
        error_p = "cannot write the recording " + file_p;
        return false;
    }
    return true;
}

// Only a regular file is read, and its header is checked against its size before its body
// is: a FIFO, a device or a folder is refused at once, whatever a link names.
bool Session::Load(const std::string& file_p, std::string& error_p)
{
    std::vector<std::uint8_t> bytes_l;
    std::string reason_l;
    // Decode runs only if the reading succeeded, so reason_l holds the reason of the step that
    // failed.
    if (!ReadRecording(file_p, bytes_l, reason_l) || !Decode(bytes_l, reason_l))
    {
        error_p = file_p + ": " + reason_l;
        return false;
    }
    return true;
}
} // namespace OrrivaneTestKit
