#include "RunRecordCoding.h"

#include "Crc32.h"
#include "RunRecordCursor.h"

namespace
{
enum Tag : std::uint8_t
{
    tickTag_c = 0,
    clockTag_c = 1,
    messageTag_c = 2,
    padTag_c = 3,
    samePadTag_c = 4,
    checksTag_c = 5,
};
const std::uint8_t inTagLimit_c = 31;

std::uint64_t ZigZag(std::int64_t value_p)
{
    return (static_cast<std::uint64_t>(value_p) << 1) ^ static_cast<std::uint64_t>(value_p >> 63);
}

std::int64_t UnZigZag(std::uint64_t value_p)
{
    return static_cast<std::int64_t>((value_p >> 1) ^ (0 - (value_p & 1)));
}

// The value in the tag's low bits when it fits, else after it.
void PutTagged(std::vector<std::uint8_t>& out_p, std::uint8_t tag_p, std::uint64_t value_p)
{
    if (value_p < inTagLimit_c)
    {
        out_p.push_back(static_cast<std::uint8_t>(tag_p << 5 | value_p));
        return;
    }
    out_p.push_back(static_cast<std::uint8_t>(tag_p << 5 | inTagLimit_c));
    RunRecordCoding::PutVarint(out_p, value_p);
}

bool SamePad(const XINPUT_STATE& one_p, const XINPUT_STATE& other_p)
{
    const XINPUT_GAMEPAD& a_l = one_p.Gamepad;
    const XINPUT_GAMEPAD& b_l = other_p.Gamepad;
    return one_p.dwPacketNumber == other_p.dwPacketNumber && a_l.wButtons == b_l.wButtons &&
           a_l.bLeftTrigger == b_l.bLeftTrigger && a_l.bRightTrigger == b_l.bRightTrigger &&
           a_l.sThumbLX == b_l.sThumbLX && a_l.sThumbLY == b_l.sThumbLY &&
           a_l.sThumbRX == b_l.sThumbRX && a_l.sThumbRY == b_l.sThumbRY;
}

using Cursor = RunRecordCursor;

bool TakeSigned(Cursor& cursor_p, std::int64_t& value_p)
{
    std::uint64_t coded_l = 0;
    bool taken_l = cursor_p.Varint(coded_l);
    value_p = UnZigZag(coded_l);
    return taken_l;
}

// A thumb's value as a SHORT, or false when it lies outside one.
bool TakeThumb(Cursor& cursor_p, SHORT& thumb_p)
{
    std::int64_t value_l = 0;
    if (!TakeSigned(cursor_p, value_l) || value_l < -32768 || value_l > 32767)
    {
        return false;
    }
    thumb_p = static_cast<SHORT>(value_l);
    return true;
}

bool TakePad(Cursor& cursor_p, RunRecord::Reading& reading_p)
{
    std::uint64_t result_l = 0, packet_l = 0, buttons_l = 0, left_l = 0, right_l = 0;
    XINPUT_GAMEPAD& pad_l = reading_p.state.Gamepad;
    bool taken_l = cursor_p.Varint(result_l) && cursor_p.Varint(packet_l) &&
                   cursor_p.Varint(buttons_l) && cursor_p.Fixed(left_l, 1) &&
                   cursor_p.Fixed(right_l, 1) && TakeThumb(cursor_p, pad_l.sThumbLX) &&
                   TakeThumb(cursor_p, pad_l.sThumbLY) && TakeThumb(cursor_p, pad_l.sThumbRX) &&
                   TakeThumb(cursor_p, pad_l.sThumbRY);
    if (!taken_l || result_l > 0xFFFFFFFFu || packet_l > 0xFFFFFFFFu || buttons_l > 0xFFFFu)
    {
        return false;
    }
    reading_p.result = static_cast<DWORD>(result_l);
    reading_p.state.dwPacketNumber = static_cast<DWORD>(packet_l);
    pad_l.wButtons = static_cast<WORD>(buttons_l);
    pad_l.bLeftTrigger = static_cast<BYTE>(left_l);
    pad_l.bRightTrigger = static_cast<BYTE>(right_l);
    return true;
}

bool TakeChecks(Cursor& cursor_p, RunRecord::Reading& reading_p)
{
    std::uint64_t frame_l = 0, state_l = 0;
    bool taken_l = cursor_p.Fixed(frame_l, 4) && cursor_p.Fixed(state_l, 4);
    reading_p.frameChecksum = static_cast<std::uint32_t>(frame_l);
    reading_p.stateChecksum = static_cast<std::uint32_t>(state_l);
    return taken_l;
}

bool TakeMessage(Cursor& cursor_p, RunRecord::Reading& reading_p)
{
    std::uint64_t message_l = 0, wParam_l = 0;
    std::int64_t lParam_l = 0;
    if (!cursor_p.Varint(message_l) || message_l > 0xFFFFFFFFu || !cursor_p.Varint(wParam_l) ||
        !TakeSigned(cursor_p, lParam_l))
    {
        return false;
    }
    reading_p.message = static_cast<UINT>(message_l);
    reading_p.wParam = static_cast<WPARAM>(wParam_l);
    reading_p.lParam = static_cast<LPARAM>(lParam_l);
    return true;
}

// A gamepad poll in full, into the state.
bool TakeGamepad(Cursor& cursor_p, RunRecordCoding::State& state_p, RunRecord::Reading& reading_p,
                 std::string& why_p)
{
    DWORD slot_l = reading_p.slot;
    if (!TakePad(cursor_p, reading_p))
    {
        why_p = "a gamepad poll cut short or out of range";
        return false;
    }
    if (slot_l < RunRecordCoding::padSlots_c)
    {
        state_p.padSeen[slot_l] = true;
        state_p.padResult[slot_l] = reading_p.result;
        state_p.pad[slot_l] = reading_p.state;
    }
    return true;
}

// Polls of the slots in mask_p, in slot order, each as that slot's last.
bool TakeSamePads(std::uint8_t mask_p, const RunRecordCoding::State& state_p,
                  std::vector<RunRecord::Reading>& readings_p, std::string& why_p)
{
    if (mask_p == 0 || mask_p > 0x0F)
    {
        why_p = "unchanged gamepad polls of no slot a poll has";
        return false;
    }
    for (DWORD slot_l = 0; slot_l < RunRecordCoding::padSlots_c; ++slot_l)
    {
        if ((mask_p & (1u << slot_l)) == 0)
        {
            continue;
        }
        if (!state_p.padSeen[slot_l])
        {
            why_p = "a gamepad poll as the last of a slot never polled";
            return false;
        }
        RunRecord::Reading reading_l;
        reading_l.kind = RunRecord::Reading::Kind::Gamepad;
        reading_l.slot = slot_l;
        reading_l.result = state_p.padResult[slot_l];
        reading_l.state = state_p.pad[slot_l];
        readings_p.push_back(reading_l);
    }
    return true;
}
} // namespace

void RunRecordCoding::PutVarint(std::vector<std::uint8_t>& out_p, std::uint64_t value_p)
{
    while (value_p >= 0x80)
    {
        out_p.push_back(static_cast<std::uint8_t>(value_p | 0x80));
        value_p >>= 7;
    }
    out_p.push_back(static_cast<std::uint8_t>(value_p));
}

void RunRecordCoding::PutFixed(std::vector<std::uint8_t>& out_p, std::uint64_t value_p, int size_p)
{
    for (int index_l = 0; index_l < size_p; ++index_l)
    {
        out_p.push_back(static_cast<std::uint8_t>(value_p >> (8 * index_l)));
    }
}

std::size_t RunRecordCoding::PutFraming(std::uint8_t (&framing_p)[largestFraming_c],
                                        RunRecord::Kind kind_p, std::size_t length_p)
{
    framing_p[0] = static_cast<std::uint8_t>(kind_p);
    std::size_t size_l = 1;
    do
    {
        std::uint8_t low_l = static_cast<std::uint8_t>(length_p & 0x7F);
        length_p >>= 7;
        framing_p[size_l++] = static_cast<std::uint8_t>(low_l | (length_p != 0 ? 0x80 : 0));
    } while (length_p != 0 && size_l < largestFraming_c);
    return size_l;
}

void RunRecordCoding::PutRecord(std::vector<std::uint8_t>& out_p, RunRecord::Kind kind_p,
                                const std::uint8_t* payload_p, std::size_t length_p)
{
    std::size_t start_l = out_p.size();
    std::uint8_t framing_l[largestFraming_c];
    out_p.insert(out_p.end(), framing_l, framing_l + PutFraming(framing_l, kind_p, length_p));
    out_p.insert(out_p.end(), payload_p, payload_p + length_p);
    PutFixed(out_p, Crc32::Of(out_p.data() + start_l, out_p.size() - start_l), 4);
}

void RunRecordCoding::PutTickCount(std::vector<std::uint8_t>& out_p, State& state_p, DWORD tick_p)
{
    // The tick count wraps at 2^32: its delta is the signed 32-bit difference.
    std::int32_t delta_l = static_cast<std::int32_t>(tick_p - state_p.tick);
    state_p.tick = tick_p;
    PutTagged(out_p, tickTag_c, ZigZag(delta_l));
}

void RunRecordCoding::PutProgramClock(std::vector<std::uint8_t>& out_p, State& state_p,
                                      std::int64_t clock_p)
{
    std::uint64_t delta_l =
        static_cast<std::uint64_t>(clock_p) - static_cast<std::uint64_t>(state_p.programClock);
    state_p.programClock = clock_p;
    PutTagged(out_p, clockTag_c, ZigZag(static_cast<std::int64_t>(delta_l)));
}

void RunRecordCoding::PutMessage(std::vector<std::uint8_t>& out_p, UINT message_p, WPARAM wParam_p,
                                 LPARAM lParam_p)
{
    out_p.push_back(static_cast<std::uint8_t>(messageTag_c << 5));
    PutVarint(out_p, message_p);
    PutVarint(out_p, static_cast<std::uint64_t>(wParam_p));
    PutVarint(out_p, ZigZag(static_cast<std::int64_t>(lParam_p)));
}

bool RunRecordCoding::SameAsLast(const State& state_p, DWORD slot_p, DWORD result_p,
                                 const XINPUT_STATE& pad_p)
{
    return slot_p < padSlots_c && state_p.padSeen[slot_p] &&
           state_p.padResult[slot_p] == result_p && SamePad(state_p.pad[slot_p], pad_p);
}

void RunRecordCoding::PutSamePad(std::vector<std::uint8_t>& out_p, DWORD slot_p,
                                 std::size_t& openAt_p)
{
    std::uint8_t bit_l = static_cast<std::uint8_t>(1u << slot_p);
    if (openAt_p < out_p.size() && (out_p[openAt_p] & 0x0F) < bit_l)
    {
        out_p[openAt_p] |= bit_l;
        return;
    }
    openAt_p = out_p.size();
    out_p.push_back(static_cast<std::uint8_t>(samePadTag_c << 5 | bit_l));
}

void RunRecordCoding::PutGamepad(std::vector<std::uint8_t>& out_p, State& state_p, DWORD slot_p,
                                 DWORD result_p, const XINPUT_STATE& pad_p)
{
    if (slot_p < padSlots_c)
    {
        state_p.padSeen[slot_p] = true;
        state_p.padResult[slot_p] = result_p;
        state_p.pad[slot_p] = pad_p;
    }
    const XINPUT_GAMEPAD& pad_l = pad_p.Gamepad;
    PutTagged(out_p, padTag_c, slot_p);
    PutVarint(out_p, result_p);
    PutVarint(out_p, pad_p.dwPacketNumber);
    PutVarint(out_p, pad_l.wButtons);
    out_p.push_back(pad_l.bLeftTrigger);
    out_p.push_back(pad_l.bRightTrigger);
    for (SHORT thumb_l : {pad_l.sThumbLX, pad_l.sThumbLY, pad_l.sThumbRX, pad_l.sThumbRY})
    {
        PutVarint(out_p, ZigZag(thumb_l));
    }
}

void RunRecordCoding::PutChecks(std::vector<std::uint8_t>& out_p, std::uint32_t frame_p,
                                std::uint32_t state_p)
{
    out_p.push_back(static_cast<std::uint8_t>(checksTag_c << 5));
    PutFixed(out_p, frame_p, 4);
    PutFixed(out_p, state_p, 4);
}

namespace
{
// One reading's bytes: a reading into readings_p, or the unchanged polls a tag holds.
bool TakeReading(Cursor& cursor_p, RunRecordCoding::State& state_p,
                 std::vector<RunRecord::Reading>& readings_p, bool repeating_p, std::string& why_p)
{
    std::uint8_t tag_l = 0;
    cursor_p.Byte(tag_l);
    std::uint64_t small_l = tag_l & 0x1F;
    std::uint8_t kind_l = tag_l >> 5;
    if (kind_l == samePadTag_c)
    {
        return TakeSamePads(static_cast<std::uint8_t>(small_l), state_p, readings_p, why_p);
    }
    bool tagged_l = kind_l == tickTag_c || kind_l == clockTag_c || kind_l == padTag_c;
    if (tagged_l && small_l == inTagLimit_c && !cursor_p.Varint(small_l))
    {
        why_p = "a reading cut short";
        return false;
    }
    using Kind = RunRecord::Reading::Kind;
    RunRecord::Reading reading_l;
    bool taken_l = true;
    switch (kind_l)
    {
    case tickTag_c:
        reading_l.kind = Kind::TickCount;
        state_p.tick += static_cast<DWORD>(UnZigZag(small_l));
        reading_l.tickCount = state_p.tick;
        break;
    case clockTag_c:
        reading_l.kind = Kind::ProgramClock;
        state_p.programClock =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(state_p.programClock) +
                                      static_cast<std::uint64_t>(UnZigZag(small_l)));
        reading_l.programClock = state_p.programClock;
        break;
    case messageTag_c:
        reading_l.kind = Kind::Message;
        why_p = "a message cut short or out of range";
        taken_l = TakeMessage(cursor_p, reading_l);
        break;
    case padTag_c:
        reading_l.kind = Kind::Gamepad;
        reading_l.slot = static_cast<DWORD>(small_l);
        why_p = "a gamepad slot out of range";
        taken_l = small_l <= 0xFFFFFFFFu && TakeGamepad(cursor_p, state_p, reading_l, why_p);
        break;
    case checksTag_c:
        reading_l.kind = Kind::Checks;
        why_p = "checks cut short";
        taken_l = TakeChecks(cursor_p, reading_l);
        break;
    default:
        why_p = "a reading of unknown kind " + std::to_string(kind_l);
        return false;
    }
    // A run takes its frame's messages and checks once, in the frame itself.
    bool once_l = reading_l.kind == Kind::Checks || reading_l.kind == Kind::Message;
    if (taken_l && (!repeating_p || !once_l))
    {
        readings_p.push_back(reading_l);
    }
    return taken_l;
}
} // namespace

bool RunRecordCoding::DecodeReadings(const std::uint8_t* payload_p, std::size_t length_p,
                                     bool repeating_p, State& state_p,
                                     std::vector<RunRecord::Reading>& readings_p,
                                     std::string& why_p, std::vector<std::uint8_t>* quiet_p)
{
    Cursor cursor_l(payload_p, length_p);
    State state_l = state_p;
    readings_p.clear();
    if (quiet_p != nullptr)
    {
        quiet_p->clear();
    }
    while (cursor_l.Left() > 0)
    {
        const std::uint8_t* from_l = cursor_l.At();
        std::uint8_t kind_l = static_cast<std::uint8_t>(*from_l >> 5);
        if (!TakeReading(cursor_l, state_l, readings_p, repeating_p, why_p))
        {
            return false;
        }
        if (quiet_p != nullptr && kind_l != messageTag_c && kind_l != checksTag_c)
        {
            quiet_p->insert(quiet_p->end(), from_l, cursor_l.At());
        }
        if (readings_p.size() > RunRecord::largestFrame_c)
        {
            why_p = "a frame of more readings than a frame is recorded with";
            return false;
        }
    }
    state_p = state_l;
    return true;
}
