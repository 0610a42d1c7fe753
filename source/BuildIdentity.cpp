#include "BuildIdentity.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr std::uint64_t offsetBasis_c = 0xCBF29CE484222325ull;
constexpr std::uint64_t prime_c = 0x100000001B3ull;
constexpr std::size_t chunk_c = 64 * 1024;

struct FileCloser
{
    void operator()(std::FILE* file_p) const { std::fclose(file_p); }
};
} // namespace

const std::string& BuildIdentity::OfThisProgram()
{
    static const std::string identity_l = Find();
    return identity_l;
}

// FNV-1a: no library to link, and a build is told from another by accident, not against an
// adversary; 64 bits make a chance collision negligible. Only programs without a note pay
// for the read, once.
std::string BuildIdentity::OfFile(const std::string& file_p)
{
    std::unique_ptr<std::FILE, FileCloser> file_l(std::fopen(file_p.c_str(), "rb"));
    if (!file_l)
    {
        return std::string();
    }
    std::vector<unsigned char> chunk_l(chunk_c);
    std::uint64_t hash_l = offsetBasis_c;
    std::size_t read_l = 0;
    while ((read_l = std::fread(chunk_l.data(), 1, chunk_l.size(), file_l.get())) > 0)
    {
        for (std::size_t i_l = 0; i_l < read_l; ++i_l)
        {
            hash_l = (hash_l ^ chunk_l[i_l]) * prime_c;
        }
    }
    if (std::ferror(file_l.get()) != 0)
    {
        return std::string();
    }
    char hex_l[17];
    std::snprintf(hex_l, sizeof hex_l, "%016llx", static_cast<unsigned long long>(hash_l));
    return std::string("file-fnv1a64:") + hex_l;
}

std::string BuildIdentity::Hex(const unsigned char* bytes_p, std::size_t count_p)
{
    static const char digits_l[] = "0123456789abcdef";
    std::string hex_l;
    for (std::size_t index_l = 0; index_l < count_p; ++index_l)
    {
        hex_l += digits_l[bytes_p[index_l] >> 4];
        hex_l += digits_l[bytes_p[index_l] & 0xF];
    }
    return hex_l;
}
