// The bytes of a recording's records and readings. A reading is a tag byte, its kind in the
// top 3 bits and a small value in the low 5, then its fields: a tick count or a program clock
// as the zig-zag delta from the reading of that clock before it (in the tag when under 31,
// else 31 and a LEB128 after), a message as message, wParam (LEB128) and lParam (zig-zag),
// a gamepad poll as its slot (in the tag likewise), the result, packet number, buttons,
// triggers (a byte each) and the four thumbs (zig-zag), or polls that gave what their slot's
// last did as one tag whose low 4 bits are their slots, in slot order; and checks as two
// 32-bit checksums.
#ifndef ORRIVANE_RUNRECORDCODING_H
#define ORRIVANE_RUNRECORDCODING_H

#include "RunRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace RunRecordCoding
{
const DWORD padSlots_c = XUSER_MAX_COUNT;

// What the readings before hold: the next reading of each is coded against it.
struct State
{
    DWORD tick = 0;
    std::int64_t programClock = 0;
    bool padSeen[padSlots_c] = {};
    DWORD padResult[padSlots_c] = {};
    XINPUT_STATE pad[padSlots_c] = {};
};

void PutVarint(std::vector<std::uint8_t>& out_p, std::uint64_t value_p);
void PutFixed(std::vector<std::uint8_t>& out_p, std::uint64_t value_p, int size_p);
// A record's kind and length (LEB128) into framing_p, their size returned: what a signal
// handler may do, so a record can be framed there too.
const std::size_t largestFraming_c = 1 + 5;
std::size_t PutFraming(std::uint8_t (&framing_p)[largestFraming_c], RunRecord::Kind kind_p,
                       std::size_t length_p);
// Kind, length, payload and checksum, appended to out_p.
void PutRecord(std::vector<std::uint8_t>& out_p, RunRecord::Kind kind_p,
               const std::uint8_t* payload_p, std::size_t length_p);

void PutTickCount(std::vector<std::uint8_t>& out_p, State& state_p, DWORD tick_p);
void PutProgramClock(std::vector<std::uint8_t>& out_p, State& state_p, std::int64_t clock_p);
void PutMessage(std::vector<std::uint8_t>& out_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p);
// Whether a poll gives what the slot's last did: it is then coded as unchanged.
bool SameAsLast(const State& state_p, DWORD slot_p, DWORD result_p, const XINPUT_STATE& pad_p);
// An unchanged poll of slot_p, into the tag at openAt_p when that is the reading before and
// holds only lower slots; else a new tag, whose place openAt_p then keeps.
void PutSamePad(std::vector<std::uint8_t>& out_p, DWORD slot_p, std::size_t& openAt_p);
// A poll in full, kept in the state.
void PutGamepad(std::vector<std::uint8_t>& out_p, State& state_p, DWORD slot_p, DWORD result_p,
                const XINPUT_STATE& pad_p);
void PutChecks(std::vector<std::uint8_t>& out_p, std::uint32_t frame_p, std::uint32_t state_p);

// A frame record's payload read into readings_p, the state advanced; false, with why_p and
// the state as it was, when it is malformed. Repeating (a run), its messages and checks are
// left out. Given quiet_p, the bytes of its readings but messages and checks go there.
bool DecodeReadings(const std::uint8_t* payload_p, std::size_t length_p, bool repeating_p,
                    State& state_p, std::vector<RunRecord::Reading>& readings_p, std::string& why_p,
                    std::vector<std::uint8_t>* quiet_p = nullptr);
} // namespace RunRecordCoding

#endif
