// libFuzzer target: TextureQRV::LoadTexture on a file of the input's bytes, in a real OpenGL
// context. A load must succeed or be refused with a reason.
#include "FileKind.h"
#include "LoaderContext.h"
#include "ScratchFile.h"
#include "TextureQRV.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string error_l;
    if (!LoaderContext::OpenGraphics(error_l))
    {
        std::fprintf(stderr, "texture fuzzing: %s\n", error_l.c_str());
        std::exit(1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data_p, std::size_t size_p)
{
    std::string bytes_l(reinterpret_cast<const char*>(data_p), size_p);
    std::string file_l = ScratchFile::Write(bytes_l, FileKind::ImageExtension(bytes_l));
    if (file_l.empty())
    {
        std::abort();
    }
    TextureQRV texture_l;
    if (!texture_l.LoadTexture(file_l) && texture_l.GetLoadError().empty())
    {
        std::fprintf(stderr, "LoadTexture refused %s with no reason\n", file_l.c_str());
        std::abort();
    }
    return 0;
}
