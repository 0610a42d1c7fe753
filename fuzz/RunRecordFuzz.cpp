// libFuzzer target: RunRecordReader on the input's bytes, taken in memory and opened as a
// file. Both must agree frame for frame, refuse with a reason (Open's naming the file), and
// end every reading they begin with an end that says at which frame and why.
#include "RunRecordReader.h"
#include "ScratchFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
// A run count may ask for billions of frames: past this many the reading is left.
const std::uint64_t framesRead_c = 100000;

void Fail(const char* what_p, const std::string& detail_p)
{
    std::fprintf(stderr, "%s (%s)\n", what_p, detail_p.c_str());
    std::abort();
}

void ReadBoth(RunRecordReader& taken_p, RunRecordReader& opened_p)
{
    RunRecord::Frame takenFrame_l, openedFrame_l;
    std::uint64_t frames_l = 0;
    while (frames_l < framesRead_c)
    {
        bool more_l = taken_p.NextFrame(takenFrame_l);
        if (more_l != opened_p.NextFrame(openedFrame_l))
        {
            Fail("the bytes and the file end at different frames", taken_p.End().text);
        }
        if (!more_l)
        {
            break;
        }
        if (takenFrame_l.number != frames_l++ ||
            takenFrame_l.readings.size() != openedFrame_l.readings.size())
        {
            Fail("frames out of order or unlike", std::to_string(frames_l));
        }
    }
    std::string prefix_l = "the recording ends at frame " + std::to_string(frames_l) + ": ";
    if (frames_l < framesRead_c &&
        (taken_p.End().why == RunRecord::End::Why::NotYet ||
         taken_p.End().text.rfind(prefix_l, 0) != 0 || taken_p.End().text != opened_p.End().text))
    {
        Fail("an end that does not say where", taken_p.End().text);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_p, std::size_t size_p)
{
    std::vector<std::uint8_t> bytes_l(data_p, data_p + size_p);
    std::string file_l = ScratchFile::Write(std::string(bytes_l.begin(), bytes_l.end()), ".orv");
    RunRecordReader taken_l, opened_l;
    std::string takeError_l, openError_l;
    bool takenOk_l = taken_l.Take(bytes_l, takeError_l);
    bool openedOk_l = opened_l.Open(file_l, openError_l);
    if (takenOk_l != openedOk_l)
    {
        Fail("Take and Open disagree", takeError_l + " / " + openError_l);
    }
    if (!takenOk_l && (takeError_l.empty() || openError_l != file_l + ": " + takeError_l))
    {
        Fail("a refusal without a reason naming the file", openError_l);
    }
    if (takenOk_l)
    {
        ReadBoth(taken_l, opened_l);
    }
    return 0;
}
