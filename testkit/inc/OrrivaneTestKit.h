// The test kit: a game's own test executable runs the game headless on a virtual clock with
// scripted input, reads back its frames, and replays sessions recorded in real play. A
// process runs one game; ctest gives every test a process of its own.
#ifndef ORRIVANE_TESTKIT_H
#define ORRIVANE_TESTKIT_H

#include "Frame.h"
#include "Script.h"
#include "Session.h"

#include <map>
#include <string>
#include <vector>

namespace OrrivaneTestKit
{
struct RunOptions
{
    // The run ends after this many frames (a recorded session brings its own count).
    int frames = 1;
    // Ticks (calls of Update) in every frame; at most the loop's five a frame.
    int ticksPerFrame = 1;
    // Frames to read back, by number from 0; -1 is the last.
    std::vector<int> capture;
    // Sound plays on the machine's real audio device; by default the run sets
    // ALSOFT_DRIVERS=null, a silent device that needs no sound card.
    bool realAudioDevice = false;
    // Where the run's reports (*.html) are written; empty: a fresh folder of the run's own in
    // the system's temporary folder, never the working (build) folder.
    std::string reportFolder;
};

struct RunResult
{
    // False when no OpenGL could be had: the game ran without drawing and nothing was read.
    bool drawn = false;
    int framesRun = 0;
    std::map<int, Frame> frames;
    // The last frame read, whichever its number.
    const Frame& Last() const;
    // Why the run was refused; empty when it ran. A refused run runs no frame.
    std::string error;
    // The folder the run's reports were written in.
    std::string reportFolder;
};

// Runs the game (its Initialize, Update, IndepedentUpdate and Destroy) headless. No frame runs
// while the window is inactive, and the script's input reaches the game only between frames,
// so a script that deactivates the window must activate it again in the same frame; one that
// does not is refused with an error, and nothing runs. So is a script with a Problem().
RunResult RunScripted(const Script& script_p, const RunOptions& options_p);
// Replays a session headless. A run's recording (what RecordSessionTo, QRV::RecordTo and
// ORRIVANE_RECORD write) replays from the run's start with every reading it holds, whichever
// build made it, and ends at the last frame it holds: framesRun is that count, unless the
// replay diverged first (said on stderr). A session of the kit's own format gives the same
// input before the same ticks of the same frames from where the game calls RecordSessionTo;
// a game that never calls it in Initialize is refused with an error after Initialize, and no
// frame runs.
RunResult Replay(const Session& session_p, const RunOptions& options_p);

// The game's call, in Initialize, to have a real run recorded: another name for
// QRV::RecordTo, which writes the file as the run goes (a reason on stderr when it cannot).
// Under the kit's own runs it does nothing, or, replaying a session of the kit's own format,
// marks where recording began.
void RecordSessionTo(const std::string& file_p);
} // namespace OrrivaneTestKit

#endif
