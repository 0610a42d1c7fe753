/*
 * Passes the kit's free functions on to the process's one GameRun, whose state they share, and
 * gives access to a result's last frame.
 */
#include "OrrivaneTestKit.h"

#include "GameRun.h"

namespace OrrivaneTestKit
{
const Frame& RunResult::Last() const
{
    // A reference is returned, so an empty result needs a frame that outlives the call.
    static const Frame none_l;
    return frames.empty() ? none_l : frames.rbegin()->second;
}

RunResult RunScripted(const Script& script_p, const RunOptions& options_p)
{
    return GameRun::Instance().RunScripted(script_p, options_p);
}

RunResult Replay(const Session& session_p, const RunOptions& options_p)
{
    return GameRun::Instance().Replay(session_p, options_p);
}

void RecordSessionTo(const std::string& file_p)
{
    GameRun::Instance().RecordSessionTo(file_p);
}
} // namespace OrrivaneTestKit
