#include "GameRun.h"

#include "ErrorReport.h"
#include "KitBackend.h"
#include "QRV.h"
#include "RunReadings.h"
#include "RunRecordReader.h"
#include "WindowManager.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

GameRun& GameRun::Instance()
{
    static GameRun run_l;
    return run_l;
}

// The activation state each frame's input leaves, as the window manager reads it.
std::string GameRun::InactiveFrameIn(const OrrivaneTestKit::Script& script_p, int frames_p)
{
    bool active_l = true;
    for (int frame_l = 0; frame_l < frames_p; ++frame_l)
    {
        for (const OrrivaneTestKit::InputMessage& message_l : script_p.MessagesAt(frame_l))
        {
            bool activation_l =
                message_l.message == WM_ACTIVATE || message_l.message == WM_ACTIVATEAPP;
            // Other wParam values leave the state as it was.
            if (activation_l && (message_l.wParam == 0 || message_l.wParam == 1))
            {
                active_l = message_l.wParam == 1;
            }
        }
        // Only the state after the frame's last message counts, so deactivating and activating
        // again within one frame passes.
        if (!active_l)
        {
            return "the script leaves the window inactive after frame " + std::to_string(frame_l) +
                   ": no frame runs while it is, so its later input could never arrive; "
                   "activate the window again in the same frame";
        }
    }
    return std::string();
}

OrrivaneTestKit::RunResult GameRun::RunScripted(const OrrivaneTestKit::Script& script_p,
                                                const OrrivaneTestKit::RunOptions& options_p)
{
    std::string refused_l = script_p.Problem();
    bool ticksFit_l = options_p.ticksPerFrame >= 1 &&
                      options_p.ticksPerFrame <= WindowManager::maxTicksPerFrame_c;
    if (refused_l.empty() && !ticksFit_l)
    {
        refused_l = "ticksPerFrame is " + std::to_string(options_p.ticksPerFrame) +
                    ": the loop runs 1 to " + std::to_string(WindowManager::maxTicksPerFrame_c) +
                    " ticks a frame";
    }
    if (refused_l.empty())
    {
        refused_l = InactiveFrameIn(script_p, options_p.frames);
    }
    if (!refused_l.empty())
    {
        OrrivaneTestKit::RunResult result_l;
        result_l.error = refused_l;
        return result_l;
    }
    mode_m = Mode::Scripted;
    script_m = script_p;
    options_m = options_p;
    lastFrame_m = std::int64_t(options_p.frames) - 1;
    virtualClock_m =
        std::make_unique<VirtualClock>(options_p.ticksPerFrame, WindowManager::tickLength_c);
    return Run();
}

OrrivaneTestKit::RunResult GameRun::Replay(const OrrivaneTestKit::Session& session_p,
                                           const OrrivaneTestKit::RunOptions& options_p)
{
    std::string problem_l = session_p.Problem();
    if (!problem_l.empty())
    {
        OrrivaneTestKit::RunResult result_l;
        result_l.error =
            "the session cannot be replayed: no run could have recorded it: " + problem_l;
        return result_l;
    }
    if (!session_p.run_m.empty())
    {
        return ReplayRun(session_p, options_p);
    }
    mode_m = Mode::Replaying;
    session_m = session_p;
    options_m = options_p;
    lastFrame_m = std::int64_t(session_p.frames_m) - 1;
    replayClock_m = std::make_unique<ReplayClock>(session_m);
    return Run();
}

// The framework replays the recording itself, from the run's start, and closes at its end.
OrrivaneTestKit::RunResult GameRun::ReplayRun(const OrrivaneTestKit::Session& session_p,
                                              const OrrivaneTestKit::RunOptions& options_p)
{
    RunRecordReader reader_l;
    std::string error_l;
    std::int64_t frames_l = 0;
    RunRecord::Frame frame_l;
    bool read_l = reader_l.Take(session_p.run_m, error_l);
    while (read_l && reader_l.NextFrame(frame_l))
    {
        ++frames_l;
    }
    OrrivaneTestKit::RunResult refused_l;
    if (!read_l || !RunReadings::ReplayRecording(session_p.run_m, "the session", error_l))
    {
        refused_l.error = "the session cannot be replayed: " + error_l;
        return refused_l;
    }
    mode_m = Mode::ReplayingRun;
    options_m = options_p;
    lastFrame_m = frames_l - 1;
    return Run();
}

// One game a process: the framework's singletons live once.
void GameRun::StartOnce()
{
    // started_m is not reset when a run ends, so a second run aborts even after the first has
    // finished. A window manager that already exists counts as a started game too.
    if (started_m || WindowManager::WindowManagerExists())
    {
        std::fprintf(stderr, "OrrivaneTestKit: one game per process; run tests one per process\n");
        std::abort();
    }
    started_m = true;
}

void GameRun::RunAsChosen()
{
    // The mode stays None and no hook is installed, which leaves the game free to start a
    // recording with RecordSessionTo.
    StartOnce();
    HINSTANCE instance_l = nullptr;
    QRV::qrv_i()->LoadQRV(instance_l);
}

namespace
{
// The fresh folder of the process's run goes when the process ends, unless a report in it
// holds an error (then it stays for a look, and stderr says where) or the developer asked to
// keep it with ORRIVANE_KEEP_RUN_REPORTS=1. A folder the test chose is the test's own.
struct FreshFolderAtExit
{
    std::string folder_m;

    ~FreshFolderAtExit()
    {
        const char* keep_l = std::getenv("ORRIVANE_KEEP_RUN_REPORTS");
        if (folder_m.empty() || (keep_l != nullptr && std::string(keep_l) == "1"))
        {
            return;
        }
        if (ErrorReport::AnyErrorReported())
        {
            std::fprintf(stderr, "OrrivaneTestKit: the run's reports hold an error: kept in %s\n",
                         folder_m.c_str());
            return;
        }
        std::error_code ignored_l;
        std::filesystem::remove_all(folder_m, ignored_l);
    }
};

FreshFolderAtExit freshFolder_s;
} // namespace

// A fresh folder of the run's own: the first name of a random series that nobody has taken.
std::string GameRun::FreshReportFolder()
{
    std::filesystem::path temporary_l = std::filesystem::temp_directory_path();
    std::random_device seed_l;
    for (unsigned number_l = seed_l();; ++number_l)
    {
        std::filesystem::path folder_l = temporary_l / ("orrivane-run-" + std::to_string(number_l));
        std::error_code error_l;
        if (std::filesystem::create_directory(folder_l, error_l))
        {
            freshFolder_s.folder_m = folder_l.string();
            return folder_l.string();
        }
        if (error_l)
        {
            return temporary_l.string();
        }
    }
}

// The kit's runs need no sound card and leave nothing in the folder they run in.
void GameRun::PreparePlace()
{
    if (!options_m.realAudioDevice)
    {
        KitBackend::SetEnvironment("ALSOFT_DRIVERS", "null");
    }
    std::string folder_l = options_m.reportFolder;
    if (folder_l.empty())
    {
        folder_l = FreshReportFolder();
    }
    std::error_code ignored_l;
    std::filesystem::create_directories(folder_l, ignored_l);
    ErrorReport::SetFolder(folder_l);
    result_m.reportFolder = folder_l;
}

OrrivaneTestKit::RunResult GameRun::Run()
{
    StartOnce();
    PreparePlace();
    result_m.drawn = KitBackend::UseHeadless();
    RunReadings::SetFrameObserver(this);
    // A run's recording brings its own clocks and input.
    if (mode_m != Mode::ReplayingRun)
    {
        RunReadings::SetSource(this);
    }
    HINSTANCE instance_l = nullptr;
    QRV::qrv_i()->LoadQRV(instance_l);
    RunReadings::SetSource(nullptr);
    RunReadings::SetFrameObserver(nullptr);
    return result_m;
}

void GameRun::RecordSessionTo(const std::string& file_p)
{
    if (mode_m == Mode::Replaying)
    {
        replayClock_m->Begin();
        replayBegun_m = true;
        return;
    }
    // A real run: the framework records it as it goes.
    if (mode_m == Mode::None)
    {
        std::string reason_l;
        if (!QRV::qrv_i()->RecordTo(file_p.c_str(), &reason_l))
        {
            std::fprintf(stderr, "OrrivaneTestKit: %s\n", reason_l.c_str());
        }
    }
}

DWORD GameRun::TickCount()
{
    return virtualClock_m ? virtualClock_m->TickCount() : replayClock_m->TickCount();
}

std::clock_t GameRun::ProgramClock()
{
    return virtualClock_m ? virtualClock_m->ProgramClock() : replayClock_m->ProgramClock();
}

// The frame is in the back buffer: it is read if asked for.
void GameRun::FrameDrawn(HWND window_p)
{
    int frame_l = result_m.framesRun++;
    if (result_m.drawn && Captures(frame_l))
    {
        RECT client_l{};
        GetClientRect(window_p, &client_l);
        result_m.frames[frame_l] = OrrivaneTestKit::Frame::ReadBackBuffer(
            client_l.right - client_l.left, client_l.bottom - client_l.top);
    }
}

// The loop looks at its queue before every frame, and the first time it finds it empty after
// Initialize or a frame's swap, the next frame is set up; what is posted then comes out of
// that same look, before the frame's ticks.
void GameRun::QueueEmpty(HWND window_p)
{
    if (nextPrepared_m <= result_m.framesRun)
    {
        PrepareFrame(nextPrepared_m++, window_p);
    }
}

void GameRun::PrepareFrame(std::int64_t frame_p, HWND window_p)
{
    if (mode_m == Mode::Replaying && !replayBegun_m)
    {
        result_m.error =
            "the game never called OrrivaneTestKit::RecordSessionTo in Initialize: a session "
            "replays from the point where its recording began, and this game marks none; no "
            "frame was run";
        PostQuitMessage(0);
        return;
    }
    if (frame_p > lastFrame_m)
    {
        PostQuitMessage(0);
        return;
    }
    // Past the last frame's check the frame is one of a run's int frames.
    int frame_l = static_cast<int>(frame_p);
    if (mode_m == Mode::Scripted)
    {
        script_m.RunCallbacksAt(frame_l);
    }
    if (virtualClock_m)
    {
        virtualClock_m->StartFrame(frame_l);
    }
    PostFor(frame_l, window_p);
}

void GameRun::PostFor(int frame_p, HWND window_p)
{
    std::vector<OrrivaneTestKit::InputMessage> messages_l;
    if (mode_m == Mode::Scripted)
    {
        messages_l = script_m.MessagesAt(frame_p);
    }
    // A replayed session's messages are in frame order, and frames are set up in order.
    const auto& recorded_l = session_m.messages_m;
    while (mode_m == Mode::Replaying && nextMessage_m < recorded_l.size() &&
           recorded_l[nextMessage_m].frame <= frame_p)
    {
        if (recorded_l[nextMessage_m].frame == frame_p)
        {
            messages_l.push_back(recorded_l[nextMessage_m]);
        }
        ++nextMessage_m;
    }
    // The Unicode form, so that WM_CHAR's code unit is not read as a character of the ANSI code
    // page on the way.
    for (const OrrivaneTestKit::InputMessage& message_l : messages_l)
    {
        PostMessageW(window_p, message_l.message, message_l.wParam, message_l.lParam);
    }
}

bool GameRun::Captures(int frame_p) const
{
    for (int wanted_l : options_m.capture)
    {
        // A wanted frame of -1 means the last one: in a run of 5 frames it captures frame 4.
        if (wanted_l == frame_p || (wanted_l == -1 && frame_p == lastFrame_m))
        {
            return true;
        }
    }
    return false;
}
