#include "StreamPlay.h"

#include "Sound.h"
#include "SoundManager.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// Beside the loads' sound 1, so the report tells them apart.
const int streamId_c = 2;
const char* const entry_c = "stopped streaming";
} // namespace

int StreamPlay::ReportEntries()
{
    std::ifstream in_l("SoundManager-Report.html", std::ios::binary);
    std::string page_l((std::istreambuf_iterator<char>(in_l)), std::istreambuf_iterator<char>());
    int entries_l = 0;
    for (std::size_t at_l = page_l.find(entry_c); at_l != std::string::npos;
         at_l = page_l.find(entry_c, at_l + 1))
    {
        ++entries_l;
    }
    return entries_l;
}

StreamOutcome StreamPlay::Play(const std::string& file_p, double limitSeconds_p)
{
    StreamOutcome outcome_l;
    SoundManager* manager_l = SoundManager::soundManager_i();
    Sound sound_l(streamId_c);
    const int entriesBefore_l = ReportEntries();
    if (!sound_l.StreamSound(file_p))
    {
        outcome_l.reason = sound_l.GetLoadError();
        return outcome_l;
    }
    manager_l->InitializeSound(&sound_l);
    manager_l->AssignSource(&sound_l, false);
    manager_l->Play(&sound_l);
    const Clock::time_point end_l =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds_p));
    ALint state_l = AL_PLAYING;
    outcome_l.kind = StreamOutcome::OverLimit;
    while (Clock::now() < end_l)
    {
        const Clock::time_point frame_l = Clock::now();
        manager_l->UpdateSound();
        outcome_l.longestFrameSeconds =
            std::max(outcome_l.longestFrameSeconds,
                     std::chrono::duration<double>(Clock::now() - frame_l).count());
        outcome_l.heldBytes = std::max(outcome_l.heldBytes, sound_l.GetSampleBytes());
        alGetSourcei(sound_l.GetSoundSource(), AL_SOURCE_STATE, &state_l);
        if (state_l == AL_STOPPED)
        {
            // A fault met in Play is told at the next update.
            manager_l->UpdateSound();
            outcome_l.kind = StreamOutcome::Ended;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    manager_l->DestorySound(&sound_l);
    outcome_l.entries = ReportEntries() - entriesBefore_l;
    if (outcome_l.entries > 0)
    {
        outcome_l.kind = StreamOutcome::Stopped;
    }
    return outcome_l;
}

bool StreamPlay::Agrees(const StreamOutcome& outcome_p, bool loaded_p)
{
    switch (outcome_p.kind)
    {
    case StreamOutcome::Refused:
        return !loaded_p && !outcome_p.reason.empty();
    case StreamOutcome::Stopped:
        return !loaded_p && outcome_p.entries == 1;
    case StreamOutcome::Ended:
    case StreamOutcome::OverLimit:
        break;
    }
    return loaded_p;
}

void StreamPlay::Record(const std::string& file_p, bool loaded_p, LoadRecord& record_p)
{
    StreamOutcome outcome_l = Play(file_p, limitSeconds_c);
    record_p.streamed = static_cast<std::uint8_t>(outcome_l.kind + 1);
    record_p.streamAgrees = Agrees(outcome_l, loaded_p) ? 1 : 0;
    record_p.streamHeldBytes = outcome_l.heldBytes;
    record_p.streamFrameMicroseconds =
        static_cast<std::uint64_t>(outcome_l.longestFrameSeconds * 1e6);
}
