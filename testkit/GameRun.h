// The one run of the game in this process, as the kit drives or replays it: through the
// framework's run readings, on every platform, it gives a scripted run or a session of the
// kit's own format its clock and its input when the queue runs empty, and it watches the
// frames drawn. A real run's recording is the framework's own (QRV::RecordTo).
#ifndef ORRIVANE_TESTKIT_GAMERUN_H
#define ORRIVANE_TESTKIT_GAMERUN_H

#include "OrrivaneTestKit.h"
#include "ReplayClock.h"
#include "RunFrameObserver.h"
#include "RunSource.h"
#include "VirtualClock.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class GameRun : public RunSource, public RunFrameObserver
{
public:
    static GameRun& Instance();

    static std::string InactiveFrameIn(const OrrivaneTestKit::Script& script_p, int frames_p);

    OrrivaneTestKit::RunResult RunScripted(const OrrivaneTestKit::Script& script_p,
                                           const OrrivaneTestKit::RunOptions& options_p);
    OrrivaneTestKit::RunResult Replay(const OrrivaneTestKit::Session& session_p,
                                      const OrrivaneTestKit::RunOptions& options_p);
    void RecordSessionTo(const std::string& file_p);
    // Runs the game on the backend and clock the caller chose, with nothing scripted nor read
    // back, until it quits: for tests whose hooks drive the game themselves.
    void RunAsChosen();

    DWORD TickCount() override;
    std::clock_t ProgramClock() override;
    void QueueEmpty(HWND window_p) override;
    void FrameDrawn(HWND window_p) override;

private:
    enum class Mode
    {
        None,
        Scripted,
        // A session of the kit's own format, on its recorded clocks.
        Replaying,
        // A run's recording, replayed by the framework.
        ReplayingRun
    };

    OrrivaneTestKit::RunResult ReplayRun(const OrrivaneTestKit::Session& session_p,
                                         const OrrivaneTestKit::RunOptions& options_p);
    OrrivaneTestKit::RunResult Run();
    static std::string FreshReportFolder();
    void PreparePlace();
    void StartOnce();
    void PrepareFrame(std::int64_t frame_p, HWND window_p);
    void PostFor(int frame_p, HWND window_p);
    bool Captures(int frame_p) const;

    Mode mode_m = Mode::None;
    bool started_m = false;
    OrrivaneTestKit::Script script_m;
    OrrivaneTestKit::Session session_m;
    OrrivaneTestKit::RunOptions options_m;
    OrrivaneTestKit::RunResult result_m;
    // Wider than a frame number: the frame after the last is still counted.
    std::int64_t lastFrame_m = 0;
    // The frame whose clock and input are set up next.
    std::int64_t nextPrepared_m = 0;
    // The first recorded message not yet posted.
    std::size_t nextMessage_m = 0;
    // Whether a replayed game has come to the point where its recording began.
    bool replayBegun_m = false;
    std::unique_ptr<VirtualClock> virtualClock_m;
    std::unique_ptr<ReplayClock> replayClock_m;
};

#endif
