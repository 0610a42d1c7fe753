// libFuzzer target: Sound::LoadSound on a file of the input's bytes, with OpenAL Soft's
// silent device. A load must succeed or be refused with a reason.
#include "FileKind.h"
#include "LoaderContext.h"
#include "ScratchFile.h"
#include "Sound.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string error_l;
    if (!LoaderContext::OpenSound(error_l))
    {
        std::fprintf(stderr, "sound fuzzing: %s\n", error_l.c_str());
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_p, std::size_t size_p)
{
    std::string bytes_l(reinterpret_cast<const char*>(data_p), size_p);
    std::string file_l = ScratchFile::Write(bytes_l, FileKind::SoundExtension(bytes_l));
    if (file_l.empty())
    {
        std::abort();
    }
    Sound sound_l(1);
    if (!sound_l.LoadSound(file_l) && sound_l.GetLoadError().empty())
    {
        std::fprintf(stderr, "LoadSound refused %s with no reason\n", file_l.c_str());
        std::abort();
    }
    return 0;
}
