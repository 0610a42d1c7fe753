#include "RunReplay.h"

#include "BuildIdentity.h"

#include <utility>

namespace
{
using Kind = RunRecord::Reading::Kind;

const char* const outsideTheRecording_c =
    " (the game reads something the recording does not hold: rand(), a file, another clock)";

const char* NameOf(Kind kind_p)
{
    switch (kind_p)
    {
    case Kind::TickCount:
        return "the tick count";
    case Kind::ProgramClock:
        return "the program clock";
    case Kind::Message:
        return "a window message";
    case Kind::Gamepad:
        return "a gamepad";
    case Kind::Checks:
        return "the checks";
    }
    return "a reading";
}
} // namespace

bool RunReplay::Open(const std::string& file_p, bool anyBuild_p, std::string& reason_p)
{
    file_m = file_p;
    return reader_m.Open(file_p, reason_p) && Begin(anyBuild_p, reason_p);
}

bool RunReplay::Take(std::vector<std::uint8_t> bytes_p, const std::string& name_p, bool anyBuild_p,
                     std::string& reason_p)
{
    file_m = name_p;
    return reader_m.Take(std::move(bytes_p), reason_p) && Begin(anyBuild_p, reason_p);
}

bool RunReplay::Begin(bool anyBuild_p, std::string& reason_p)
{
    const std::vector<std::uint8_t>& recorded_l = reader_m.Header().buildId;
    const std::string& ours_l = BuildIdentity::OfThisProgram();
    std::string theirs_l(recorded_l.begin(), recorded_l.end());
    if (theirs_l != ours_l && !anyBuild_p)
    {
        reason_p = "it is a recording of another build of the game (" + theirs_l +
                   "; this one is " + ours_l +
                   "), whose run would not replay here; ORRIVANE_REPLAY_ANY_BUILD=1 replays it "
                   "still";
        return false;
    }
    if (!reader_m.NextFrame(frame_m))
    {
        reason_p = "it holds no frame to replay: " + reader_m.End().text;
        return false;
    }
    hasFollowing_m = reader_m.NextFrame(following_m);
    return true;
}

std::string RunReplay::Diverged(const std::string& what_p) const
{
    return "the replay diverged at frame " + std::to_string(frame_m.number) + ": " + what_p;
}

const RunRecord::Reading* RunReplay::Next(Kind kind_p, std::string& stop_p)
{
    if (next_m >= frame_m.readings.size())
    {
        stop_p = !hasFollowing_m && reader_m.End().inProgress
                     ? "the replay of " + file_m + " is over: " + reader_m.End().text
                     : Diverged(std::string("the game read ") + NameOf(kind_p) +
                                " once more than the recorded run did in this frame");
        return nullptr;
    }
    const RunRecord::Reading& reading_l = frame_m.readings[next_m];
    if (reading_l.kind != kind_p)
    {
        stop_p = Diverged(std::string("the game read ") + NameOf(kind_p) +
                          " where the recorded run read " + NameOf(reading_l.kind));
        return nullptr;
    }
    ++next_m;
    return &reading_l;
}

const RunRecord::Reading* RunReplay::NextMessage()
{
    if (next_m >= frame_m.readings.size() || frame_m.readings[next_m].kind != Kind::Message)
    {
        return nullptr;
    }
    return &frame_m.readings[next_m++];
}

bool RunReplay::Check(std::uint32_t picture_p, std::uint32_t state_p, std::string& stop_p)
{
    const RunRecord::Reading* checks_l = Next(Kind::Checks, stop_p);
    if (checks_l == nullptr)
    {
        return false;
    }
    bool pictureDiffers_l = checks_l->frameChecksum != picture_p;
    bool stateDiffers_l = checks_l->stateChecksum != state_p;
    if (!pictureDiffers_l && !stateDiffers_l)
    {
        return true;
    }
    std::string what_l = !stateDiffers_l    ? "the frame differs"
                         : pictureDiffers_l ? "the frame and the framework's state differ"
                                            : "the framework's state differs";
    stop_p = Diverged(what_l + outsideTheRecording_c);
    return false;
}

bool RunReplay::FrameEnded(std::uint32_t state_p, std::string& stop_p)
{
    if (next_m != frame_m.readings.size())
    {
        stop_p = Diverged("the game took " + std::to_string(next_m) + " of the " +
                          std::to_string(frame_m.readings.size()) +
                          " readings the recorded run took in this frame");
        return false;
    }
    next_m = 0;
    if (hasFollowing_m)
    {
        std::swap(frame_m, following_m);
        hasFollowing_m = reader_m.NextFrame(following_m);
        return true;
    }
    ++frame_m.number;
    frame_m.readings.clear();
    const RunRecord::End& end_l = reader_m.End();
    stop_p = end_l.stateChecked && end_l.stateChecksum != state_p
                 ? Diverged(std::string("as the recorded run ended, the framework's state "
                                        "differs") +
                            outsideTheRecording_c)
                 : "the replay of " + file_m + " is over: " + end_l.text;
    return false;
}
