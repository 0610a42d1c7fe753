#include "AudioDriverChoice.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
// A playback device node of the kernel's sound cards: pcmC<card>D<device>p.
bool HasPlaybackCard()
{
    std::error_code error_l;
    for (const auto& entry_l : std::filesystem::directory_iterator("/dev/snd", error_l))
    {
        std::string name_l = entry_l.path().filename().string();
        if (name_l.rfind("pcmC", 0) == 0 && name_l.back() == 'p')
        {
            return true;
        }
    }
    return false;
}
} // namespace

void AudioDriverChoice::BeforeFirstDevice()
{
    if (std::getenv("ALSOFT_DRIVERS") == nullptr && !HasPlaybackCard())
    {
        setenv("ALSOFT_DRIVERS", "pulse,jack", 0);
    }
}
