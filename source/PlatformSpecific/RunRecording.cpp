#include "RunRecording.h"

#include "BuildIdentity.h"
#include "FatalSignals.h"
#include "RandomGenerator.h"
#include "WindowSystem.h"

#include <cstdio>

namespace
{
using Kind = RunRecord::Reading::Kind;

// A file name goes into the report's HTML as text, whatever it holds.
std::string Escaped(const std::string& text_p)
{
    std::string escaped_l;
    for (char character_l : text_p)
    {
        switch (character_l)
        {
        case '<':
            escaped_l += "&lt;";
            break;
        case '>':
            escaped_l += "&gt;";
            break;
        case '&':
            escaped_l += "&amp;";
            break;
        case '"':
            escaped_l += "&quot;";
            break;
        default:
            escaped_l += character_l;
        }
    }
    return escaped_l;
}
} // namespace

RunRecording::~RunRecording()
{
    if (writer_m != nullptr)
    {
        FatalSignals::Unwatch();
        ErrorReport::SetContext(nullptr);
    }
}

bool RunRecording::Start(const std::string& file_p, std::string& reason_p)
{
    if (writer_m != nullptr)
    {
        reason_p = "the run is recorded already, into " + file_m;
        return false;
    }
    if (!keeping_m)
    {
        reason_p = overflowed_m ? "the run took more readings before its first frame ended than "
                                  "a frame is recorded with"
                                : "a run is recorded from its start only: start recording in "
                                  "Initialize, before the first frame";
        return false;
    }
    RunRecord::Header header_l;
    const std::string& build_l = BuildIdentity::OfThisProgram();
    header_l.buildId.assign(build_l.begin(), build_l.end());
    header_l.seed = RandomGenerator::Seed();
    header_l.startTick = GetTickCount();
    for (const RunRecord::Reading& kept_l : kept_m)
    {
        if (kept_l.kind == Kind::TickCount)
        {
            header_l.startTick = kept_l.tickCount;
            break;
        }
    }
    auto writer_l = std::make_unique<RunRecordWriter>();
    if (!writer_l->Open(file_p, header_l, reason_p))
    {
        return false;
    }
    writer_m = std::move(writer_l);
    file_m = file_p;
    for (const RunRecord::Reading& kept_l : kept_m)
    {
        Take(kept_l);
    }
    StopKeeping();
    FatalSignals::Watch(writer_m.get(), file_m);
    ErrorReport::SetContext(this);
    return true;
}

void RunRecording::StopKeeping()
{
    keeping_m = false;
    kept_m.clear();
    kept_m.shrink_to_fit();
}

void RunRecording::Take(const RunRecord::Reading& reading_p)
{
    if (writer_m == nullptr)
    {
        // A frame holds no more readings than a recording takes: what is kept stays bounded
        // however long Initialize reads the clock.
        if (keeping_m && kept_m.size() >= RunRecord::largestFrame_c)
        {
            overflowed_m = true;
            StopKeeping();
        }
        else if (keeping_m)
        {
            kept_m.push_back(reading_p);
        }
        return;
    }
    switch (reading_p.kind)
    {
    case Kind::TickCount:
        writer_m->TickCount(reading_p.tickCount);
        break;
    case Kind::ProgramClock:
        writer_m->ProgramClock(static_cast<std::clock_t>(reading_p.programClock));
        break;
    case Kind::Message:
        writer_m->Message(reading_p.message, reading_p.wParam, reading_p.lParam);
        break;
    case Kind::Gamepad:
        writer_m->Gamepad(reading_p.slot, reading_p.result, reading_p.state);
        break;
    case Kind::Checks:
        writer_m->Checks(reading_p.frameChecksum, reading_p.stateChecksum);
        break;
    }
}

void RunRecording::FrameEnded()
{
    if (writer_m == nullptr)
    {
        StopKeeping();
        return;
    }
    if (!writer_m->EndFrame())
    {
        std::fprintf(stderr, "Orrivane: the recording %s stopped at frame %llu: %s\n",
                     file_m.c_str(), static_cast<unsigned long long>(writer_m->Frames()),
                     writer_m->Error().c_str());
        Stop();
    }
}

void RunRecording::Finish(std::uint32_t state_p)
{
    if (writer_m == nullptr)
    {
        return;
    }
    if (!writer_m->Finish(state_p))
    {
        std::fprintf(stderr, "Orrivane: the recording %s could not be ended: %s\n", file_m.c_str(),
                     writer_m->Error().c_str());
    }
    Stop();
}

void RunRecording::Stop()
{
    FatalSignals::Unwatch();
    ErrorReport::SetContext(nullptr);
    writer_m.reset();
}

std::string RunRecording::Row()
{
    if (writer_m == nullptr)
    {
        return std::string();
    }
    std::string file_l = Escaped(file_m);
    return "This run is recorded in " + file_l + "; the error came in frame " +
           std::to_string(writer_m->Frames()) + ": run it again with ORRIVANE_REPLAY=" + file_l;
}
