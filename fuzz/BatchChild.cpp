#include "BatchChild.h"

#include "LoadMeter.h"
#include "LoadRecord.h"
#include "LoaderContext.h"
#include "RunRecordReader.h"
#include "ScratchFile.h"
#include "Session.h"
#include "Sound.h"
#include "StreamPlay.h"
#include "TextLoads.h"
#include "TextureQRV.h"

#include <AL/al.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

namespace
{
const std::uint64_t slack_c = std::uint64_t(64) << 20;

// Sends the record as raw bytes, which the parent cuts apart again by sizeof(LoadRecord). A short
// or failed write ends the child with status 3, since a partial record would shift all that
// follow.
void Send(int pipe_p, const LoadRecord& record_p)
{
    ssize_t written_l = write(pipe_p, &record_p, sizeof record_p);
    if (written_l != static_cast<ssize_t>(sizeof record_p))
    {
        _exit(3);
    }
}
} // namespace

// LeakSanitizer says how much leaked only in its report, which goes to this child's log.
std::uint64_t BatchChild::LeakedBytes(const std::string& log_p)
{
    // The recoverable form can be called again and again in one process. It counts what is leaked
    // so far, so the parent subtracts the baseline from the latest figure.
    if (__lsan_do_recoverable_leak_check() == 0)
    {
        return 0;
    }
    std::ifstream in_l(log_p);
    std::string text_l((std::istreambuf_iterator<char>(in_l)), std::istreambuf_iterator<char>());
    const std::string marker_l = "SUMMARY: AddressSanitizer: ";
    // The log gathers a summary from each check that finds leaks, so the last one is the current
    // one.
    std::size_t at_l = text_l.rfind(marker_l);
    if (at_l == std::string::npos)
    {
        // A leak was found but its size can't be read, so 1 keeps the result from passing for no
        // leak. A summary that goes on with "48 byte(s) leaked" gives 48.
        return 1;
    }
    unsigned long long bytes_l = 0;
    return std::sscanf(text_l.c_str() + at_l + marker_l.size(), "%llu byte", &bytes_l) == 1
               ? bytes_l
               : 1;
}

// The limit: twice what the loaded data holds (RGBA texels, 16-bit samples, the file) and
// 64 MiB; a refusal holds nothing, so its limit is the 64 MiB.
bool BatchChild::Load(Loader loader_p, const std::string& file_p, const std::string& bytes_p,
                      std::string& error_p, LoadRecord& record_p)
{
    bool loaded_l = false;
    std::uint64_t held_l = 0;
    if (loader_p == Loader::Textures)
    {
        TextureQRV texture_l;
        loaded_l = texture_l.LoadTexture(file_p);
        error_p = texture_l.GetLoadError();
        held_l = loaded_l ? std::uint64_t(texture_l.GetWidth()) * texture_l.GetHeight() * 4 : 0;
    }
    else if (loader_p == Loader::Sounds)
    {
        Sound sound_l(1);
        loaded_l = sound_l.LoadSound(file_p);
        error_p = sound_l.GetLoadError();
        ALint bytes_l = 0;
        if (loaded_l)
        {
            alGetBufferi(sound_l.GetSoundBuffer(), AL_SIZE, &bytes_l);
        }
        held_l = static_cast<std::uint64_t>(bytes_l);
        StreamPlay::Record(file_p, loaded_l, record_p);
    }
    else if (loader_p == Loader::Recordings)
    {
        OrrivaneTestKit::Session session_l;
        loaded_l = session_l.Load(file_p, error_p);
        held_l = bytes_p.size();
        // A run's recording is taken on its header: its frames are read as a replay reads
        // them, to where it ends; a changed run count may ask for billions, so a bound.
        RunRecordReader reader_l;
        RunRecord::Frame frame_l;
        std::uint64_t frames_l = 0;
        if (loaded_l && !session_l.run_m.empty() && reader_l.Take(session_l.run_m, error_p))
        {
            while (frames_l < 1000000 && reader_l.NextFrame(frame_l))
            {
                ++frames_l;
            }
        }
    }
    else
    {
        loaded_l = loader_p == Loader::Fonts
                       ? TextLoads::Font(file_p, bytes_p.size(), error_p, held_l)
                       : TextLoads::Text(bytes_p, error_p, held_l);
    }
    record_p.limitBytes = 2 * held_l + slack_c;
    return loaded_l;
}

void BatchChild::Run(const Batch& batch_p, const SeedSet& seeds_p, std::uint64_t runSeed_p,
                     int pipe_p, const std::string& log_p, std::uint32_t leakEvery_p)
{
    // The sound manager's context makes the scratch folder the working one.
    const std::string logFile_l = std::filesystem::absolute(log_p).string();
    int log_l = open(logFile_l.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log_l >= 0)
    {
        dup2(log_l, 2);
        close(log_l);
    }
    std::string error_l;
    bool graphics_l = batch_p.loader == Loader::Textures || batch_p.loader == Loader::Fonts ||
                      batch_p.loader == Loader::Strings;
    bool open_l = graphics_l                         ? LoaderContext::OpenGraphics(error_l)
                  : batch_p.loader == Loader::Sounds ? LoaderContext::OpenSound(error_l)
                                                     : true;
    if (!open_l)
    {
        std::fprintf(stderr, "mutation run: %s\n", error_l.c_str());
        _exit(4);
    }
    LoadMeter::Install();
    // What leaked while the contexts were opened is not the loads'.
    LoadRecord baseline_l{};
    baseline_l.kind = LoadRecord::Leaks;
    baseline_l.baseline = 1;
    baseline_l.leakedBytes = LeakedBytes(logFile_l);
    Send(pipe_p, baseline_l);
    for (std::uint32_t index_l = batch_p.from; index_l < batch_p.to; ++index_l)
    {
        std::string bytes_l = seeds_p.Case(batch_p.loader, index_l, runSeed_p);
        std::string file_l =
            ScratchFile::Write(bytes_l, SeedSet::ExtensionOf(batch_p.loader, bytes_l));
        LoadRecord record_l{};
        record_l.index = index_l;
        record_l.kind = LoadRecord::Started;
        Send(pipe_p, record_l);
        auto start_l = std::chrono::steady_clock::now();
        LoadMeter::Begin();
        std::string reason_l;
        bool loaded_l = Load(batch_p.loader, file_l, bytes_l, reason_l, record_l);
        record_l.peakBytes = LoadMeter::End();
        record_l.microseconds =
            static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                           std::chrono::steady_clock::now() - start_l)
                                           .count());
        record_l.kind = LoadRecord::Finished;
        record_l.loaded = loaded_l ? 1 : 0;
        record_l.reasonGiven = loaded_l || !reason_l.empty() ? 1 : 0;
        Send(pipe_p, record_l);
        bool last_l = index_l + 1 == batch_p.to;
        if (last_l || (index_l - batch_p.from + 1) % leakEvery_p == 0)
        {
            LoadRecord leaks_l{};
            leaks_l.kind = LoadRecord::Leaks;
            leaks_l.index = index_l;
            leaks_l.leakedBytes = LeakedBytes(logFile_l);
            Send(pipe_p, leaks_l);
        }
    }
    ScratchFile::RemoveAll();
    _exit(0);
}
