// libFuzzer target: Session::Decode on the input's bytes and Session::Load on a file of them.
// Both must agree, refuse with a reason (Load's naming the file), and what they take must be
// a session a real run could have written that encodes to the same bytes.
#include "FileKind.h"
#include "ScratchFile.h"
#include "Session.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what_p, const std::string& error_p)
{
    std::fprintf(stderr, "%s (%s)\n", what_p, error_p.c_str());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_p, std::size_t size_p)
{
    std::vector<std::uint8_t> bytes_l(data_p, data_p + size_p);
    OrrivaneTestKit::Session decoded_l;
    std::string decodeError_l;
    bool decodedOk_l = decoded_l.Decode(bytes_l, decodeError_l);
    std::string file_l = ScratchFile::Write(std::string(bytes_l.begin(), bytes_l.end()),
                                            FileKind::RecordingExtension());
    OrrivaneTestKit::Session loaded_l;
    std::string loadError_l;
    bool loadedOk_l = loaded_l.Load(file_l, loadError_l);
    if (decodedOk_l != loadedOk_l)
    {
        Fail("Decode and Load disagree", decodeError_l + " / " + loadError_l);
    }
    if (!decodedOk_l && (decodeError_l.empty() || loadError_l.find(file_l + ": ") != 0))
    {
        Fail("a refusal without a reason naming the file", loadError_l);
    }
    if (decodedOk_l && (decoded_l.Encode() != bytes_l || loaded_l.Encode() != bytes_l ||
                        !decoded_l.Problem().empty()))
    {
        Fail("a session taken is not the one the bytes hold", decoded_l.Problem());
    }
    return 0;
}
