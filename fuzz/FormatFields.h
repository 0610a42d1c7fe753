// Where a file of a known format keeps its lengths, counts and sizes, found by walking its
// structure (chunks, segments, blocks, pages), and its own checksums made right again, so
// that a changed field reaches the decoder instead of a checksum test.
#ifndef ORRIVANE_FUZZ_FORMATFIELDS_H
#define ORRIVANE_FUZZ_FORMATFIELDS_H

#include <cstddef>
#include <string>
#include <vector>

struct Field
{
    std::size_t at;
    int width; // bytes, 1 to 4
    bool bigEndian;
};

class FormatFields
{
public:
    // format_p: png, jpeg, gif, bmp, tga, webp, wav, flac, ogg, mp3 or recording.
    static std::vector<Field> Of(const std::string& bytes_p, const std::string& format_p);
    static void FixChecksums(std::string& bytes_p, const std::string& format_p);
    static bool HasChecksums(const std::string& format_p);

private:
    static void Png(const std::string& bytes_p, std::vector<Field>& fields_p);
    static void Jpeg(const std::string& bytes_p, std::vector<Field>& fields_p);
    static void Gif(const std::string& bytes_p, std::vector<Field>& fields_p);
    static void Riff(const std::string& bytes_p, std::vector<Field>& fields_p);
    static void Flac(const std::string& bytes_p, std::vector<Field>& fields_p);
    static void Ogg(const std::string& bytes_p, std::vector<Field>& fields_p);
    static void Mp3(const std::string& bytes_p, std::vector<Field>& fields_p);
    static void Recording(const std::string& bytes_p, std::vector<Field>& fields_p);
};

#endif
