/*
 * Refuses a font file that cannot be whole by comparing its directory with its size.
 * FontFile::Check first asks the file system what the path is, then opens it and hands the handle
 * and size to a Reader, through which the font's bytes are fetched. A collection leads to one
 * CheckDirectory call per font, a single font to one call at offset 0. The first fault found ends
 * the check with its text in fault_p, which is left alone on success. Table contents and checksums
 * are not looked at, only where tables end.
 */
#include "FontFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace
{
struct FileCloser
{
    void operator()(std::FILE* file_p) const { std::fclose(file_p); }
};

// Big-endian fields read from a file of known size; a read past the end fails.
class Reader
{
public:
    Reader(std::FILE* file_p, std::int64_t size_p) : file_m(file_p), size_m(size_p) {}

    // Nothing is taken before the bytes are known to be in the file.
    bool Read(std::int64_t at_p, std::size_t count_p, std::vector<std::uint8_t>& bytes_p)
    {
        // Subtracting from the size, where adding to at_p could overflow, keeps the test exact:
        // with 100 bytes, 4 at offset 96 pass and 5 are refused. It comes before the resize, so a
        // huge count from a damaged header allocates nothing.
        if (at_p < 0 || static_cast<std::int64_t>(count_p) > size_m - at_p)
        {
            return false;
        }
        bytes_p.resize(count_p);
        return fseeko(file_m, static_cast<off_t>(at_p), SEEK_SET) == 0 &&
               std::fread(bytes_p.data(), 1, count_p, file_m) == count_p;
    }

    std::int64_t Size() const { return size_m; }

private:
    std::FILE* file_m;
    std::int64_t size_m;
};

// The caller must have read at_p + count_p bytes. More than four would push the first ones out of
// the 32-bit result.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes_p, std::size_t at_p, int count_p)
{
    std::uint32_t value_l = 0;
    for (int byte_l = 0; byte_l < count_p; ++byte_l)
    {
        value_l = value_l << 8 | bytes_p[at_p + static_cast<std::size_t>(byte_l)];
    }
    return value_l;
}

std::string Tag(const std::vector<std::uint8_t>& bytes_p, std::size_t at_p)
{
    std::string tag_l;
    for (std::size_t byte_l = at_p; byte_l < at_p + 4; ++byte_l)
    {
        // The tag goes into a message, so bytes that are not printable ASCII become question
        // marks.
        tag_l += bytes_p[byte_l] >= 0x20 && bytes_p[byte_l] < 0x7F
                     ? static_cast<char>(bytes_p[byte_l])
                     : '?';
    }
    return tag_l;
}

bool IsFontVersion(std::uint32_t version_p)
{
    return version_p == 0x00010000 || version_p == 0x4F54544F /* OTTO */ ||
           version_p == 0x74727565 /* true */;
}

// The header is a 4-byte version, a 2-byte table count and three 2-byte search fields not needed
// here. Each record is a tag, a checksum, an offset and a length, 4 bytes each.
const std::size_t directoryHeader_c = 12;
const std::size_t tableRecord_c = 16;

// One font's table directory, at offset_p: every table it lists must lie within the file.
bool CheckDirectory(Reader& reader_p, std::int64_t offset_p, std::string& fault_p)
{
    std::vector<std::uint8_t> header_l;
    if (!reader_p.Read(offset_p, directoryHeader_c, header_l))
    {
        fault_p = "it is truncated: its table directory runs past the end of the file";
        return false;
    }
    if (!IsFontVersion(BigEndian(header_l, 0, 4)))
    {
        fault_p = "it is not a TrueType or OpenType font";
        return false;
    }
    std::size_t tables_l = BigEndian(header_l, 4, 2);
    if (tables_l == 0)
    {
        fault_p = "its table directory lists no tables";
        return false;
    }
    std::vector<std::uint8_t> records_l;
    if (!reader_p.Read(offset_p + static_cast<std::int64_t>(directoryHeader_c),
                       tables_l * tableRecord_c, records_l))
    {
        fault_p = "it is truncated: its table directory of " + std::to_string(tables_l) +
                  " tables runs past the end of the file";
        return false;
    }
    for (std::size_t table_l = 0; table_l < tables_l; ++table_l)
    {
        std::size_t record_l = table_l * tableRecord_c;
        // Offsets count from the start of the file even inside a collection, so offset_p is not
        // added. The sum is 64 bits wide: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and
        // pass.
        std::int64_t end_l = static_cast<std::int64_t>(BigEndian(records_l, record_l + 8, 4)) +
                             BigEndian(records_l, record_l + 12, 4);
        if (end_l > reader_p.Size())
        {
            fault_p = "it is truncated: its '" + Tag(records_l, record_l) +
                      "' table ends at byte " + std::to_string(end_l) + ", the file has " +
                      std::to_string(reader_p.Size());
            return false;
        }
    }
    return true;
}
} // namespace

bool FontFile::Check(const std::string& fileName_p, std::string& fault_p)
{
    struct stat status_l
    {
    };
    if (stat(fileName_p.c_str(), &status_l) != 0)
    {
        // FontQRV::LoadDefaultFont searches the load error for these words to add its hint, so
        // both must change together.
        fault_p = "no such file";
        return false;
    }
    // Tested before the open, because opening a named pipe for reading can wait for a writer.
    if (!S_ISREG(status_l.st_mode))
    {
        fault_p = "not a regular file";
        return false;
    }
    if (status_l.st_size == 0)
    {
        fault_p = "the file is empty";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file_l(std::fopen(fileName_p.c_str(), "rb"));
    if (!file_l)
    {
        fault_p = std::strerror(errno);
        return false;
    }
    Reader reader_l(file_l.get(), status_l.st_size);
    std::vector<std::uint8_t> header_l;
    // A file of under four bytes also goes to CheckDirectory, which reports it as truncated.
    if (!reader_l.Read(0, 4, header_l) || BigEndian(header_l, 0, 4) != 0x74746366 /* ttcf */)
    {
        return CheckDirectory(reader_l, 0, fault_p);
    }
    // A collection: a directory for each of its fonts.
    if (!reader_l.Read(8, 4, header_l))
    {
        fault_p = "it is truncated: its collection header runs past the end of the file";
        return false;
    }
    std::size_t fonts_l = BigEndian(header_l, 0, 4);
    std::vector<std::uint8_t> offsets_l;
    // Zero is tested first, as reading no bytes would succeed and the loop below would then accept
    // a collection without fonts.
    if (fonts_l == 0 || !reader_l.Read(12, fonts_l * 4, offsets_l))
    {
        fault_p = "its collection header lists " + std::to_string(fonts_l) +
                  " fonts that the file does not hold";
        return false;
    }
    for (std::size_t font_l = 0; font_l < fonts_l; ++font_l)
    {
        if (!CheckDirectory(reader_l, BigEndian(offsets_l, font_l * 4, 4), fault_p))
        {
            return false;
        }
    }
    return true;
}
