#include "SeedSet.h"

#include "FileKind.h"
#include "Mutator.h"
#include "Session.h"
#include "TextMutator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace
{
struct FormatOfExtension
{
    const char* extension;
    const char* format;
};

const FormatOfExtension formats_c[] = {
    {".png", "png"},  {".jpg", "jpeg"},  {".gif", "gif"},          {".bmp", "bmp"},
    {".tga", "tga"},  {".webp", "webp"}, {".wav", "wav"},          {".flac", "flac"},
    {".ogg", "ogg"},  {".mp3", "mp3"},   {".orvrec", "recording"}, {".ttf", "font"},
    {".otf", "font"}, {".txt", "text"},
};

// SplitMix64: neighbouring cases get unrelated engines.
std::uint64_t Mix(std::uint64_t value_p)
{
    // The arithmetic wraps at 64 bits and each step can be undone, so two different values never
    // give the same result.
    value_p += 0x9E3779B97F4A7C15ull;
    value_p = (value_p ^ (value_p >> 30)) * 0xBF58476D1CE4E5B9ull;
    value_p = (value_p ^ (value_p >> 27)) * 0x94D049BB133111EBull;
    return value_p ^ (value_p >> 31);
}
} // namespace

const char* SeedSet::NameOf(Loader loader_p)
{
    switch (loader_p)
    {
    case Loader::Textures:
        return "textures";
    case Loader::Sounds:
        return "sounds";
    case Loader::Recordings:
        return "recordings";
    case Loader::Fonts:
        return "fonts";
    case Loader::Strings:
        break;
    }
    return "strings";
}

bool SeedSet::Read(const std::string& folder_p, std::string& error_p)
{
    for (Loader loader_l :
         {Loader::Textures, Loader::Sounds, Loader::Recordings, Loader::Fonts, Loader::Strings})
    {
        std::vector<Seed>& seeds_l = seeds_m[static_cast<int>(loader_l)];
        std::filesystem::path folder_l = std::filesystem::path(folder_p) / NameOf(loader_l);
        std::error_code error_l;
        for (const auto& entry_l : std::filesystem::directory_iterator(folder_l, error_l))
        {
            std::string extension_l = entry_l.path().extension().string();
            for (const FormatOfExtension& format_l : formats_c)
            {
                if (extension_l == format_l.extension && entry_l.is_regular_file())
                {
                    std::ifstream in_l(entry_l.path(), std::ios::binary);
                    std::string bytes_l((std::istreambuf_iterator<char>(in_l)),
                                        std::istreambuf_iterator<char>());
                    seeds_l.push_back(
                        Seed{entry_l.path().filename().string(), format_l.format, bytes_l});
                }
            }
        }
        std::sort(seeds_l.begin(), seeds_l.end(),
                  [](const Seed& a_p, const Seed& b_p) { return a_p.name < b_p.name; });
        if (seeds_l.empty())
        {
            error_p = "no seed files in " + folder_l.string();
            return false;
        }
    }
    return true;
}

const std::vector<Seed>& SeedSet::Of(Loader loader_p) const
{
    return seeds_m[static_cast<int>(loader_p)];
}

const Seed& SeedSet::SeedOf(Loader loader_p, std::uint32_t index_p) const
{
    const std::vector<Seed>& seeds_l = Of(loader_p);
    // The list may not be empty, or the modulo divides by zero. With 4 seeds, case 10 takes seed
    // 2.
    return seeds_l[index_p % seeds_l.size()];
}

std::string SeedSet::Case(Loader loader_p, std::uint32_t index_p, std::uint64_t runSeed_p) const
{
    const Seed& seed_l = SeedOf(loader_p, index_p);
    std::uint64_t which_l = (std::uint64_t(static_cast<int>(loader_p)) << 32) | index_p;
    std::mt19937_64 random_l(Mix(Mix(runSeed_p) ^ which_l));
    return seed_l.format == "text" ? TextMutator::Mutate(seed_l.bytes, random_l)
                                   : Mutator::Mutate(seed_l.bytes, seed_l.format, random_l);
}

std::string SeedSet::ExtensionOf(Loader loader_p, const std::string& bytes_p)
{
    switch (loader_p)
    {
    case Loader::Textures:
        return FileKind::ImageExtension(bytes_p);
    case Loader::Sounds:
        return FileKind::SoundExtension(bytes_p);
    case Loader::Recordings:
        return FileKind::RecordingExtension();
    case Loader::Fonts:
        return FileKind::FontExtension(bytes_p);
    case Loader::Strings:
        break;
    }
    return FileKind::TextExtension();
}

std::uint32_t SeedSet::Digest() const
{
    std::string all_l;
    for (const std::vector<Seed>& seeds_l : seeds_m)
    {
        for (const Seed& seed_l : seeds_l)
        {
            // The zero byte keeps a name apart from its bytes, so 'ab' with 'c' differs from 'a'
            // with 'bc'.
            all_l += seed_l.name + '\0' + seed_l.bytes;
        }
    }
    return OrrivaneTestKit::Crc32(reinterpret_cast<const std::uint8_t*>(all_l.data()),
                                  all_l.size());
}
