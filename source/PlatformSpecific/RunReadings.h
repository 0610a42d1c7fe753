// The readings that make a run what it is, taken in one place: the tick count and the program
// clock (the loop's and the game's), the window messages the loop takes from its queue, and the
// gamepad states it polls. A live run reads the outside world; a recorded one (RunRecording)
// writes each frame's readings as the frame ends; a replayed one (RunReplay) hands back the
// recorded readings in their place, compares the checks the recording holds, and at the first
// difference or at the recording's end says so on stderr and goes on live, or closes.
//
// ORRIVANE_RECORD=<file> records the run; ORRIVANE_REPLAY=<file> replays one (then
// ORRIVANE_REPLAY_END=close closes the game at the replay's end, and
// ORRIVANE_REPLAY_ANY_BUILD=1 replays a recording of another build). Private to the framework.
#ifndef ORRIVANE_RUNREADINGS_H
#define ORRIVANE_RUNREADINGS_H

#include "FrameChecksum.h"
#include "RunFrameObserver.h"
#include "RunRecording.h"
#include "RunReplay.h"
#include "RunSource.h"
#include "WindowSystem.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class RunReadings final
{
public:
    // Checks are taken at every frame whose number plus one this divides, once at least
    // checkSpacing_c ms of the run's tick count have passed since the last (the frame's read-back
    // costs about as much as an empty frame: a fast loop takes them four times a second, a
    // 60-frame one every 30 frames), and as the run ends. The recorded tick count decides, so a
    // replay takes them at the same frames.
    static const std::uint64_t checkEvery_c = 30;
    static const DWORD checkSpacing_c = 250;

    // Made at the first reading, as the environment asks (once a process: made again after
    // DestroyRunReadings, it reads live); a replay that cannot start ends the program there,
    // saying why.
    static RunReadings* runReadings_i();
    static void DestroyRunReadings();
    // The run about to start replays bytes_p (named name_p in what is said), whatever the
    // environment asks, of any build, and closes at the recording's end: the test kit's
    // headless replay. False, with the reason, when the recording is refused or a run has
    // begun.
    static bool ReplayRecording(std::vector<std::uint8_t> bytes_p, const std::string& name_p,
                                std::string& reason_p);
    // What the readings read in place of the system's clocks, and is told of the empty queue,
    // until set again; null reads the system. Kept across DestroyRunReadings.
    static void SetSource(RunSource* source_p);
    // Told of every frame at FrameDrawn, after its checks; null detaches.
    static void SetFrameObserver(RunFrameObserver* observer_p);

    // As RunRecording::Start; true at once while a replay runs, so that a replayed game that
    // records itself leaves the recording it replays alone.
    bool RecordTo(const std::string& file_p, std::string& reason_p);

    DWORD TickCount();
    std::clock_t ProgramClock();
    DWORD GamepadState(DWORD slot_p, XINPUT_STATE* state_p);
    // The loop's PeekMessageA(..., PM_REMOVE), then, the queue empty, the source's QueueEmpty
    // and PeekMessageA again, then, replaying, the recorded messages. The
    // window messages of the outside world are readings where they reach the window
    // procedure (MessageArrives) while the loop takes or dispatches a message (until
    // MessageHandled): posted or, as the window system may, sent then.
    BOOL TakeMessage(MSG* message_p, HWND window_p);
    // The window procedure's first question: false for a live message of the outside world
    // while a replay runs (live input is ignored; the close box still closes), which goes to
    // the default handling.
    bool MessageArrives(UINT message_p, WPARAM wParam_p, LPARAM lParam_p);
    void MessageHandled();
    // The loop's WaitMessage, when the window is inactive and no message waits.
    void WaitForMessage();
    // The frame is in the back buffer, its swap next: the checks, when due, then the frame
    // observer.
    void FrameDrawn(HWND window_p);
    // The frame has ended: its readings are written, or the next recorded frame is taken.
    void FrameEnded(HWND window_p);
    // The loop has ended; Destroy is next.
    void LoopEnded();

    bool Replaying() const { return replay_m != nullptr; }
    // Whether the message is one of the outside world's, which a run records.
    static bool IsReading(UINT message_p);

private:
    RunReadings() = default;

    void StartFromEnvironment();
    void StartReplay(std::unique_ptr<RunReplay> replay_p, const std::string& file_p);
    // The next recorded reading, which must be of kind_p: null, the replay over, when the game
    // takes another reading than the recorded run did.
    const RunRecord::Reading* Replayed(RunRecord::Reading::Kind kind_p);
    void EndReplay(const std::string& text_p);
    void PostPendingClose();
    // The clocks as a live run reads them: the source's when one is set.
    static DWORD LiveTickCount();
    static std::clock_t LiveProgramClock();
    void TakeChecks();

    RunRecording recording_m;
    std::unique_ptr<RunReplay> replay_m;
    std::string replayFile_m;
    bool closeAtEnd_m = false;
    bool closePending_m = false;
    HWND window_m = nullptr;
    // After a replay the live clocks go on from where the recorded ones were.
    DWORD lastTick_m = 0;
    std::int64_t lastClock_m = 0;
    DWORD tickOffset_m = 0;
    bool checked_m = false;
    bool pumping_m = false;
    bool replayedMessage_m = false;
    DWORD lastCheckTick_m = 0;
    std::int64_t clockOffset_m = 0;
    FrameChecksum frameChecksum_m;

    static RunReadings* runReadings_m;
    static bool begun_m;
    static RunSource* source_m;
    static RunFrameObserver* frameObserver_m;
};

#endif
