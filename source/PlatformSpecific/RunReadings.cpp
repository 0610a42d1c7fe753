#include "RunReadings.h"

#include "RandomGenerator.h"
#include "SoundManager.h"
#include "SpriteManager.h"
#include "StateChecksum.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

RunReadings* RunReadings::runReadings_m = nullptr;
bool RunReadings::begun_m = false;
RunSource* RunReadings::source_m = nullptr;
RunFrameObserver* RunReadings::frameObserver_m = nullptr;

namespace
{
using Kind = RunRecord::Reading::Kind;

bool Set(const char* name_p, const char* value_p)
{
    const char* set_l = std::getenv(name_p);
    return set_l != nullptr && std::strcmp(set_l, value_p) == 0;
}

bool Named(const char* value_p)
{
    return value_p != nullptr && *value_p != '\0';
}

void Say(const std::string& line_p)
{
    std::fprintf(stderr, "Orrivane: %s\n", line_p.c_str());
    std::fflush(stderr);
}

std::uint32_t StateNow()
{
    return StateChecksum::Of(SpriteManager::spriteManager_i(), SoundManager::soundManager_i());
}
} // namespace

RunReadings* RunReadings::runReadings_i()
{
    // After the run, readings are live: the environment's recording is not made anew.
    if (runReadings_m == nullptr)
    {
        runReadings_m = new RunReadings();
        if (!begun_m)
        {
            runReadings_m->StartFromEnvironment();
        }
        begun_m = true;
    }
    return runReadings_m;
}

void RunReadings::DestroyRunReadings()
{
    delete runReadings_m;
    runReadings_m = nullptr;
}

void RunReadings::StartFromEnvironment()
{
    const char* replayFile_l = std::getenv("ORRIVANE_REPLAY");
    const char* recordFile_l = std::getenv("ORRIVANE_RECORD");
    std::string reason_l;
    if (Named(replayFile_l))
    {
        auto replay_l = std::make_unique<RunReplay>();
        if (!replay_l->Open(replayFile_l, Set("ORRIVANE_REPLAY_ANY_BUILD", "1"), reason_l))
        {
            Say(std::string("ORRIVANE_REPLAY=") + replayFile_l + ": " + reason_l);
            std::exit(EXIT_FAILURE);
        }
        StartReplay(std::move(replay_l), replayFile_l);
    }
    if (Named(replayFile_l) && Named(recordFile_l))
    {
        Say("ORRIVANE_RECORD is left unused: a replayed run is not recorded again");
    }
    else if (Named(recordFile_l) && !RecordTo(recordFile_l, reason_l))
    {
        Say(std::string("ORRIVANE_RECORD=") + recordFile_l + ": " + reason_l +
            "; the run is not recorded");
    }
}

void RunReadings::StartReplay(std::unique_ptr<RunReplay> replay_p, const std::string& file_p)
{
    RandomGenerator::Reseed(replay_p->Seed());
    replay_m = std::move(replay_p);
    replayFile_m = file_p;
    closeAtEnd_m = Set("ORRIVANE_REPLAY_END", "close");
    recording_m.StopKeeping();
}

bool RunReadings::ReplayRecording(std::vector<std::uint8_t> bytes_p, const std::string& name_p,
                                  std::string& reason_p)
{
    if (begun_m)
    {
        reason_p = "a run has begun already in this process";
        return false;
    }
    auto replay_l = std::make_unique<RunReplay>();
    if (!replay_l->Take(std::move(bytes_p), name_p, true, reason_p))
    {
        return false;
    }
    runReadings_m = new RunReadings();
    begun_m = true;
    runReadings_m->StartReplay(std::move(replay_l), name_p);
    runReadings_m->closeAtEnd_m = true;
    return true;
}

void RunReadings::SetSource(RunSource* source_p)
{
    source_m = source_p;
}

void RunReadings::SetFrameObserver(RunFrameObserver* observer_p)
{
    frameObserver_m = observer_p;
}

DWORD RunReadings::LiveTickCount()
{
    return source_m != nullptr ? source_m->TickCount() : GetTickCount();
}

std::clock_t RunReadings::LiveProgramClock()
{
    return source_m != nullptr ? source_m->ProgramClock() : ::ProgramClock();
}

bool RunReadings::RecordTo(const std::string& file_p, std::string& reason_p)
{
    return Replaying() || recording_m.Start(file_p, reason_p);
}

const RunRecord::Reading* RunReadings::Replayed(Kind kind_p)
{
    std::string stop_l;
    const RunRecord::Reading* reading_l = replay_m->Next(kind_p, stop_l);
    if (reading_l == nullptr)
    {
        EndReplay(stop_l);
    }
    return reading_l;
}

DWORD RunReadings::TickCount()
{
    const RunRecord::Reading* replayed_l = Replaying() ? Replayed(Kind::TickCount) : nullptr;
    lastTick_m = replayed_l != nullptr ? replayed_l->tickCount : LiveTickCount() + tickOffset_m;
    if (replayed_l == nullptr && recording_m.Wanted())
    {
        RunRecord::Reading reading_l;
        reading_l.kind = Kind::TickCount;
        reading_l.tickCount = lastTick_m;
        recording_m.Take(reading_l);
    }
    return lastTick_m;
}

std::clock_t RunReadings::ProgramClock()
{
    const RunRecord::Reading* replayed_l = Replaying() ? Replayed(Kind::ProgramClock) : nullptr;
    if (replayed_l != nullptr)
    {
        lastClock_m = replayed_l->programClock;
        return static_cast<std::clock_t>(lastClock_m);
    }
    std::clock_t live_l = LiveProgramClock();
    // An unavailable clock stays so.
    lastClock_m = live_l < 0 ? live_l : static_cast<std::int64_t>(live_l) + clockOffset_m;
    if (recording_m.Wanted())
    {
        RunRecord::Reading reading_l;
        reading_l.kind = Kind::ProgramClock;
        reading_l.programClock = lastClock_m;
        recording_m.Take(reading_l);
    }
    return static_cast<std::clock_t>(lastClock_m);
}

DWORD RunReadings::GamepadState(DWORD slot_p, XINPUT_STATE* state_p)
{
    const RunRecord::Reading* replayed_l = Replaying() ? Replayed(Kind::Gamepad) : nullptr;
    if (replayed_l != nullptr && replayed_l->slot == slot_p)
    {
        *state_p = replayed_l->state;
        return replayed_l->result;
    }
    if (replayed_l != nullptr)
    {
        EndReplay(replay_m->Diverged("the game polled gamepad " + std::to_string(slot_p) +
                                     " where the recorded run polled gamepad " +
                                     std::to_string(replayed_l->slot)));
    }
    DWORD result_l = XInputGetState(slot_p, state_p);
    if (recording_m.Wanted())
    {
        // What a failed poll leaves in the state is not the game's to read: it is kept as
        // nothing.
        RunRecord::Reading reading_l;
        reading_l.kind = Kind::Gamepad;
        reading_l.slot = slot_p;
        reading_l.result = result_l;
        reading_l.state = result_l == ERROR_SUCCESS ? *state_p : XINPUT_STATE{};
        recording_m.Take(reading_l);
    }
    return result_l;
}

bool RunReadings::IsReading(UINT message_p)
{
    switch (message_p)
    {
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_CLOSE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
        return true;
    default:
        return message_p >= WM_MOUSEMOVE && message_p <= WM_XBUTTONDBLCLK;
    }
}

// Replaying, the live queue is emptied first: its messages reach the window procedure, which
// leaves the outside world's to the default handling (MessageArrives), then the recorded ones
// come out.
BOOL RunReadings::TakeMessage(MSG* message_p, HWND window_p)
{
    window_m = window_p;
    PostPendingClose();
    pumping_m = true;
    // Taken in the Unicode form and dispatched in the ANSI one, WM_CHAR reaches the window
    // procedure as its UTF-16 code unit, not mapped to the ANSI code page, where most
    // characters have no place.
    BOOL taken_l = PeekMessageW(message_p, nullptr, 0, 0, PM_REMOVE);
    if (!taken_l && source_m != nullptr)
    {
        source_m->QueueEmpty(window_p);
        taken_l = PeekMessageW(message_p, nullptr, 0, 0, PM_REMOVE);
    }
    if (taken_l || !Replaying())
    {
        pumping_m = taken_l != FALSE;
        return taken_l;
    }
    const RunRecord::Reading* reading_l = replay_m->NextMessage();
    if (reading_l == nullptr)
    {
        pumping_m = false;
        return FALSE;
    }
    replayedMessage_m = true;
    *message_p = MSG{window_p,          reading_l->message, reading_l->wParam,
                     reading_l->lParam, lastTick_m,         POINT{0, 0}};
    return TRUE;
}

bool RunReadings::MessageArrives(UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    // What the code's own calls send recurs in a replay: it is no reading.
    if (!pumping_m || !IsReading(message_p))
    {
        return true;
    }
    if (Replaying())
    {
        return replayedMessage_m || message_p == WM_CLOSE;
    }
    if (recording_m.Wanted())
    {
        RunRecord::Reading reading_l;
        reading_l.kind = Kind::Message;
        reading_l.message = message_p;
        reading_l.wParam = wParam_p;
        reading_l.lParam = lParam_p;
        recording_m.Take(reading_l);
    }
    return true;
}

void RunReadings::MessageHandled()
{
    pumping_m = false;
    replayedMessage_m = false;
}

void RunReadings::WaitForMessage()
{
    if (Replaying())
    {
        EndReplay(replay_m->Diverged("the window is inactive where the recorded run ran a frame"));
        return;
    }
    WaitMessage();
}

void RunReadings::FrameDrawn(HWND window_p)
{
    if (Replaying() || recording_m.Recording())
    {
        TakeChecks();
    }
    if (frameObserver_m != nullptr)
    {
        frameObserver_m->FrameDrawn(window_p);
    }
}

void RunReadings::TakeChecks()
{
    std::uint64_t frame_l = Replaying() ? replay_m->Frame() : recording_m.Frames();
    bool spaced_l = !checked_m || lastTick_m - lastCheckTick_m >= checkSpacing_c;
    if ((frame_l + 1) % checkEvery_c != 0 || !spaced_l)
    {
        return;
    }
    checked_m = true;
    lastCheckTick_m = lastTick_m;
    std::uint32_t picture_l = frameChecksum_m.OfBackBuffer();
    std::uint32_t state_l = StateNow();
    std::string stop_l;
    if (!Replaying())
    {
        RunRecord::Reading reading_l;
        reading_l.kind = Kind::Checks;
        reading_l.frameChecksum = picture_l;
        reading_l.stateChecksum = state_l;
        recording_m.Take(reading_l);
    }
    else if (!replay_m->Check(picture_l, state_l, stop_l))
    {
        EndReplay(stop_l);
    }
}

void RunReadings::FrameEnded(HWND window_p)
{
    window_m = window_p;
    recording_m.FrameEnded();
    std::string stop_l;
    if (Replaying() && !replay_m->FrameEnded(StateNow(), stop_l))
    {
        EndReplay(stop_l);
    }
}

void RunReadings::EndReplay(const std::string& text_p)
{
    Say(text_p + (closeAtEnd_m ? "; the game closes" : "; the game goes on live"));
    replay_m.reset();
    tickOffset_m = lastTick_m - LiveTickCount();
    std::clock_t live_l = LiveProgramClock();
    clockOffset_m = live_l < 0 ? 0 : lastClock_m - static_cast<std::int64_t>(live_l);
    // Before the window exists the close waits for the loop's first look at its queue.
    closePending_m = closeAtEnd_m;
    PostPendingClose();
}

void RunReadings::PostPendingClose()
{
    if (closePending_m && window_m != nullptr)
    {
        closePending_m = false;
        PostMessageA(window_m, WM_CLOSE, 0, 0);
    }
}

void RunReadings::LoopEnded()
{
    MessageHandled();
    recording_m.Finish(StateNow());
    if (Replaying())
    {
        Say("the game ended at frame " + std::to_string(replay_m->Frame()) + " of the replay of " +
            replayFile_m + ", before the recording's end");
        replay_m.reset();
    }
}
