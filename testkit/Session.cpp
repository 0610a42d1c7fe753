#include "Session.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace OrrivaneTestKit
{
namespace
{
const char magic_c[8] = {'O', 'R', 'V', 'S', 'E', 'S', 'S', '\n'};
// Magic, then version, frames, next tick and the three counts, 32 bits each.
const std::size_t headerSize_c = 8 + 6 * 4;
const std::size_t messageSize_c = 4 + 4 + 8 + 8;

void Put(std::vector<std::uint8_t>& bytes_p, std::uint64_t value_p, int size_p)
{
    for (int index_l = 0; index_l < size_p; ++index_l)
    {
        bytes_p.push_back(static_cast<std::uint8_t>(value_p >> (8 * index_l)));
    }
}

std::uint64_t Take(const std::uint8_t*& at_p, int size_p)
{
    std::uint64_t value_l = 0;
    for (int index_l = 0; index_l < size_p; ++index_l)
    {
        value_l |= std::uint64_t(at_p[index_l]) << (8 * index_l);
    }
    at_p += size_p;
    return value_l;
}
} // namespace

std::uint32_t Crc32(const std::uint8_t* bytes_p, std::size_t length_p)
{
    std::uint32_t crc_l = 0xFFFFFFFFu;
    for (std::size_t index_l = 0; index_l < length_p; ++index_l)
    {
        crc_l ^= bytes_p[index_l];
        for (int bit_l = 0; bit_l < 8; ++bit_l)
        {
            crc_l = (crc_l >> 1) ^ (0xEDB88320u & (0u - (crc_l & 1u)));
        }
    }
    return ~crc_l;
}

std::vector<std::uint8_t> Session::Encode() const
{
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
    if (bytes_p.empty())
    {
        error_p = "the recording is empty";
        return false;
    }
    std::size_t prefix_l = bytes_p.size() < 8 ? bytes_p.size() : 8;
    if (std::memcmp(bytes_p.data(), magic_c, prefix_l) != 0)
    {
        error_p = "this is not a recording: its magic is wrong";
        return false;
    }
    if (bytes_p.size() < headerSize_c + 4)
    {
        error_p = "the recording is truncated: its header is incomplete";
        return false;
    }
    const std::uint8_t* at_l = bytes_p.data() + 8;
    std::uint64_t version_l = Take(at_l, 4);
    if (version_l != version_c)
    {
        error_p = "the recording is of version " + std::to_string(version_l) +
                  "; this kit reads version " + std::to_string(version_c);
        return false;
    }
    std::uint64_t frames_l = Take(at_l, 4);
    std::uint64_t nextTick_l = Take(at_l, 4);
    std::uint64_t ticks_l = Take(at_l, 4);
    std::uint64_t clocks_l = Take(at_l, 4);
    std::uint64_t messages_l = Take(at_l, 4);
    std::uint64_t expected_l =
        headerSize_c + ticks_l * 4 + clocks_l * 8 + messages_l * messageSize_c + 4;
    if (bytes_p.size() != expected_l)
    {
        error_p = "the recording is " + std::to_string(bytes_p.size()) +
                  " bytes long where its lengths say " + std::to_string(expected_l) +
                  ": it is truncated or corrupt";
        return false;
    }
    const std::uint8_t* crcAt_l = bytes_p.data() + bytes_p.size() - 4;
    if (Take(crcAt_l, 4) != Crc32(bytes_p.data(), bytes_p.size() - 4))
    {
        error_p = "the recording is corrupt: its checksum does not match";
        return false;
    }
    Session session_l;
    session_l.frames_m = static_cast<std::uint32_t>(frames_l);
    session_l.nextTick_m = static_cast<DWORD>(nextTick_l);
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
        message_l.frame = static_cast<int>(Take(at_l, 4));
        message_l.message = static_cast<UINT>(Take(at_l, 4));
        message_l.wParam = static_cast<WPARAM>(Take(at_l, 8));
        message_l.lParam = static_cast<LPARAM>(Take(at_l, 8));
        if (message_l.frame < 0 || static_cast<std::uint64_t>(message_l.frame) > frames_l)
        {
            error_p = "the recording is corrupt: a message lies after its last frame";
            return false;
        }
        session_l.messages_m.push_back(message_l);
    }
    *this = session_l;
    return true;
}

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

bool Session::Load(const std::string& file_p, std::string& error_p)
{
    std::ifstream in_l(file_p, std::ios::binary);
    if (!in_l)
    {
        error_p = "cannot open the recording " + file_p;
        return false;
    }
    std::vector<std::uint8_t> bytes_l((std::istreambuf_iterator<char>(in_l)),
                                      std::istreambuf_iterator<char>());
    if (!Decode(bytes_l, error_p))
    {
        error_p = file_p + ": " + error_p;
        return false;
    }
    return true;
}
} // namespace OrrivaneTestKit
