#include "FormatFields.h"

#include "FontFields.h"

#include "Session.h"

#include <cstdint>

namespace
{
// Builds a number of up to four bytes in either order: 01 02 is 258 big-endian and 513
// little-endian. It does not check the range, so callers test the size first.
std::uint32_t Read(const std::string& bytes_p, std::size_t at_p, int width_p, bool bigEndian_p)
{
    std::uint32_t value_l = 0;
    for (int index_l = 0; index_l < width_p; ++index_l)
    {
        int shift_l = 8 * (bigEndian_p ? width_p - 1 - index_l : index_l);
        // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and set
        // all the higher bits.
        value_l |= std::uint32_t(static_cast<unsigned char>(bytes_p[at_p + index_l])) << shift_l;
    }
    return value_l;
}

void Add(std::vector<Field>& fields_p, const std::string& bytes_p, std::size_t at_p, int width_p,
         bool bigEndian_p)
{
    // A field that would pass the end is left out without a word, which lets the walkers name
    // fixed offsets in a truncated file.
    if (at_p + static_cast<std::size_t>(width_p) <= bytes_p.size())
    {
        fields_p.push_back(Field{at_p, width_p, bigEndian_p});
    }
}

// Overwrites four bytes in place; the caller makes sure that they exist.
void Put32(std::string& bytes_p, std::size_t at_p, std::uint32_t value_p, bool bigEndian_p)
{
    for (int index_l = 0; index_l < 4; ++index_l)
    {
        int shift_l = 8 * (bigEndian_p ? 3 - index_l : index_l);
        bytes_p[at_p + index_l] = static_cast<char>((value_p >> shift_l) & 0xFF);
    }
}

std::uint32_t Crc32Of(const std::string& bytes_p, std::size_t at_p, std::size_t length_p)
{
    return OrrivaneTestKit::Crc32(reinterpret_cast<const std::uint8_t*>(bytes_p.data()) + at_p,
                                  length_p);
}

// Ogg's CRC: polynomial 0x04C11DB7, not reflected, starting from 0.
std::uint32_t OggCrc(const std::string& bytes_p, std::size_t at_p, std::size_t length_p)
{
    std::uint32_t crc_l = 0;
    for (std::size_t index_l = 0; index_l < length_p; ++index_l)
    {
        // The byte enters at the top of the register, and the loop shifts its bits out from the
        // highest down.
        crc_l ^= std::uint32_t(static_cast<unsigned char>(bytes_p[at_p + index_l])) << 24;
        for (int bit_l = 0; bit_l < 8; ++bit_l)
        {
            crc_l = (crc_l & 0x80000000u) ? (crc_l << 1) ^ 0x04C11DB7u : crc_l << 1;
        }
    }
    return crc_l;
}

// Checked before each block and not before each field, so a list can end up longer: a PNG walk at
// 63 fields that meets an IHDR adds 8 and ends at 71.
const std::size_t mostFields_c = 64;
} // namespace

// These are the formats that FixChecksums rewrites; the two lists have to stay in step.
bool FormatFields::HasChecksums(const std::string& format_p)
{
    return format_p == "png" || format_p == "ogg" || format_p == "recording";
}

std::vector<Field> FormatFields::Of(const std::string& bytes_p, const std::string& format_p)
{
    std::vector<Field> fields_l;
    if (format_p == "png")
    {
        Png(bytes_p, fields_l);
    }
    else if (format_p == "jpeg")
    {
        Jpeg(bytes_p, fields_l);
    }
    else if (format_p == "gif")
    {
        Gif(bytes_p, fields_l);
    }
    else if (format_p == "bmp")
    {
        for (std::size_t at_l : {2, 10, 14, 18, 22, 30, 34, 46, 50, 54, 58, 62, 66})
        {
            Add(fields_l, bytes_p, at_l, 4, false);
        }
        Add(fields_l, bytes_p, 26, 2, false);
        Add(fields_l, bytes_p, 28, 2, false);
    }
    else if (format_p == "tga")
    {
        for (std::size_t at_l : {0, 1, 2, 7, 16, 17})
        {
            Add(fields_l, bytes_p, at_l, 1, false);
        }
        for (std::size_t at_l : {3, 5, 12, 14})
        {
            Add(fields_l, bytes_p, at_l, 2, false);
        }
    }
    else if (format_p == "webp" || format_p == "wav")
    {
        Riff(bytes_p, fields_l);
    }
    else if (format_p == "flac")
    {
        Flac(bytes_p, fields_l);
    }
    else if (format_p == "ogg")
    {
        Ogg(bytes_p, fields_l);
    }
    else if (format_p == "mp3")
    {
        Mp3(bytes_p, fields_l);
    }
    else if (format_p == "recording")
    {
        Recording(bytes_p, fields_l);
    }
    else if (format_p == "font")
    {
        fields_l = FontFields::Of(bytes_p);
    }
    return fields_l;
}

void FormatFields::Png(const std::string& bytes_p, std::vector<Field>& fields_p)
{
    // Skips the 8-byte signature. A chunk is length, type, data and CRC, 12 bytes beyond its data,
    // so an IHDR of 13 bytes at 8 puts the next chunk at 33.
    std::size_t at_l = 8;
    while (at_l + 12 <= bytes_p.size() && fields_p.size() < mostFields_c)
    {
        std::uint32_t length_l = Read(bytes_p, at_l, 4, true);
        Add(fields_p, bytes_p, at_l, 4, true);
        if (bytes_p.compare(at_l + 4, 4, "IHDR") == 0)
        {
            Add(fields_p, bytes_p, at_l + 8, 4, true);
            Add(fields_p, bytes_p, at_l + 12, 4, true);
            // Bit depth, colour type, compression, filter and interlace, one byte each.
            for (std::size_t byte_l : {16, 17, 18, 19, 20})
            {
                Add(fields_p, bytes_p, at_l + byte_l, 1, false);
            }
        }
        // The sum below is taken in 32 bits, where a length of 0xFFFFFFFF would wrap to a step of
        // 11.
        if (length_l > bytes_p.size())
        {
            break;
        }
        at_l += 12 + length_l;
    }
}

void FormatFields::Jpeg(const std::string& bytes_p, std::vector<Field>& fields_p)
{
    auto byte_l = [&bytes_p](std::size_t at_p) {
        return static_cast<unsigned char>(bytes_p[at_p]);
    };
    std::size_t at_l = 2;
    while (at_l + 4 <= bytes_p.size() && byte_l(at_l) == 0xFF && fields_p.size() < mostFields_c)
    {
        unsigned char marker_l = byte_l(at_l + 1);
        if (marker_l == 0xD9)
        {
            break;
        }
        // These markers carry no length, so reading one would misplace the walk. A second 0xFF is
        // only fill and moves it on by one byte.
        if (marker_l == 0xD8 || marker_l == 0x01 || (marker_l >= 0xD0 && marker_l <= 0xD7) ||
            marker_l == 0xFF)
        {
            at_l += marker_l == 0xFF ? 1 : 2;
            continue;
        }
        std::uint32_t length_l = Read(bytes_p, at_l + 2, 2, true);
        Add(fields_p, bytes_p, at_l + 2, 2, true);
        // 0xC4, 0xC8 and 0xCC lie in the range of the frame markers but do not start a frame.
        bool frame_l = marker_l >= 0xC0 && marker_l <= 0xCF && marker_l != 0xC4 &&
                       marker_l != 0xC8 && marker_l != 0xCC;
        if (frame_l)
        {
            // Sample precision, height, width, number of components, and the sampling factors of
            // the first component.
            Add(fields_p, bytes_p, at_l + 4, 1, false);
            Add(fields_p, bytes_p, at_l + 5, 2, true);
            Add(fields_p, bytes_p, at_l + 7, 2, true);
            Add(fields_p, bytes_p, at_l + 9, 1, false);
            Add(fields_p, bytes_p, at_l + 11, 1, false);
        }
        if (marker_l == 0xC4)
        {
            // Takes six of the sixteen code-length counts of the Huffman table, at offsets 5, 8,
            // 11, 14, 17 and 20.
            for (std::size_t count_l = 5; count_l < 21; count_l += 3)
            {
                Add(fields_p, bytes_p, at_l + count_l, 1, false);
            }
        }
        // The length includes its own two bytes but not the marker's. Even a length of 0 moves the
        // walk on by 2, so it can't stand still.
        at_l += 2 + length_l;
        if (marker_l == 0xDA)
        {
            // at_l has already moved on, so the scan's component count is found backwards: a
            // segment at 100 with length 12 leaves at_l at 114, and 114 - 12 + 2 is 104.
            Add(fields_p, bytes_p, at_l - length_l + 2, 1, false);
            // The entropy-coded data runs to the next marker that is no stuffing or restart.
            while (at_l + 1 < bytes_p.size() &&
                   !(byte_l(at_l) == 0xFF && byte_l(at_l + 1) != 0x00 &&
                     !(byte_l(at_l + 1) >= 0xD0 && byte_l(at_l + 1) <= 0xD7)))
            {
                ++at_l;
            }
        }
    }
}

void FormatFields::Gif(const std::string& bytes_p, std::vector<Field>& fields_p)
{
    // The signature and screen descriptor fill 13 bytes; with fewer, the flags at 10 could not be
    // read below.
    if (bytes_p.size() < 13)
    {
        return;
    }
    auto byte_l = [&bytes_p](std::size_t at_p) {
        return static_cast<unsigned char>(bytes_p[at_p]);
    };
    Add(fields_p, bytes_p, 6, 2, false);
    Add(fields_p, bytes_p, 8, 2, false);
    Add(fields_p, bytes_p, 10, 1, false);
    // The top flag bit announces a colour table of 3 * 2^(n+1) bytes, n being the low three bits:
    // n = 7 gives 768.
    std::size_t at_l = 13 + ((byte_l(10) & 0x80) ? 3u << ((byte_l(10) & 7) + 1) : 0);
    auto subBlocks_l = [&]() {
        // Each sub-block starts with its length, and a zero length ends the chain. The step after
        // the loop passes that zero; if the field limit stopped the loop instead, the outer loop
        // stops as well.
        while (at_l < bytes_p.size() && byte_l(at_l) != 0 && fields_p.size() < mostFields_c)
        {
            Add(fields_p, bytes_p, at_l, 1, false);
            at_l += 1 + byte_l(at_l);
        }
        ++at_l;
    };
    while (at_l < bytes_p.size() && fields_p.size() < mostFields_c)
    {
        unsigned char block_l = byte_l(at_l);
        if (block_l == 0x21)
        {
            // Passes the extension's introducer and label, which stand before its sub-blocks.
            at_l += 2;
            subBlocks_l();
        }
        else if (block_l == 0x2C && at_l + 10 < bytes_p.size())
        {
            Add(fields_p, bytes_p, at_l + 5, 2, false);
            Add(fields_p, bytes_p, at_l + 7, 2, false);
            Add(fields_p, bytes_p, at_l + 9, 1, false);
            unsigned char flags_l = byte_l(at_l + 9);
            // Passes the image descriptor and a local colour table, if there is one, to reach the
            // LZW code size. This may land past the end, where Add and the loops stop.
            at_l += 10 + ((flags_l & 0x80) ? 3u << ((flags_l & 7) + 1) : 0);
            Add(fields_p, bytes_p, at_l, 1, false);
            ++at_l;
            subBlocks_l();
        }
        else
        {
            break;
        }
    }
}

// RIFF: WAV's and WebP's chunks, with the fields of their format and frame chunks.
void FormatFields::Riff(const std::string& bytes_p, std::vector<Field>& fields_p)
{
    Add(fields_p, bytes_p, 4, 4, false);
    // The first chunk follows the RIFF id, the total size and the form type, 4 bytes each.
    std::size_t at_l = 12;
    while (at_l + 8 <= bytes_p.size() && fields_p.size() < mostFields_c)
    {
        std::uint32_t length_l = Read(bytes_p, at_l + 4, 4, false);
        Add(fields_p, bytes_p, at_l + 4, 4, false);
        std::string id_l = bytes_p.substr(at_l, 4);
        std::size_t data_l = at_l + 8;
        if (id_l == "fmt ")
        {
            // Format tag, channels, bits per sample, block alignment and extension size; the
            // sample rate and byte rate follow as 32-bit fields.
            for (std::size_t byte_l : {0, 2, 14, 12, 16})
            {
                Add(fields_p, bytes_p, data_l + byte_l, 2, false);
            }
            Add(fields_p, bytes_p, data_l + 4, 4, false);
            Add(fields_p, bytes_p, data_l + 8, 4, false);
        }
        else if (id_l == "VP8X" || id_l == "ANMF")
        {
            // ANMF holds five 24-bit values from its start, at 0, 3, 6, 9 and 12. In VP8X the
            // canvas width and height come after four bytes, at 4 and 7.
            std::size_t first_l = id_l == "VP8X" ? 4 : 0;
            for (std::size_t byte_l = first_l; byte_l < first_l + 15; byte_l += 3)
            {
                Add(fields_p, bytes_p, data_l + byte_l, 3, false);
            }
        }
        else if (id_l == "VP8 ")
        {
            // The 3-byte frame tag, then width and height; the start code at 3 to 5 between them
            // is not listed.
            Add(fields_p, bytes_p, data_l, 3, false);
            Add(fields_p, bytes_p, data_l + 6, 2, false);
            Add(fields_p, bytes_p, data_l + 8, 2, false);
        }
        else if (id_l == "VP8L")
        {
            // One signature byte comes first, then 32 bits that pack width, height, alpha and
            // version together.
            Add(fields_p, bytes_p, data_l + 1, 4, false);
        }
        if (length_l > bytes_p.size())
        {
            break;
        }
        // Chunks are padded to an even length, so a length of 5 takes up 6 bytes.
        at_l = data_l + length_l + (length_l & 1);
        if (id_l == "ANMF")
        {
            // A frame chunk holds chunks of its own after 16 header bytes, so the walk steps into
            // it instead of over it.
            at_l = data_l + 16;
        }
    }
}

void FormatFields::Flac(const std::string& bytes_p, std::vector<Field>& fields_p)
{
    std::size_t at_l = 4;
    while (at_l + 4 <= bytes_p.size() && fields_p.size() < mostFields_c)
    {
        unsigned char header_l = static_cast<unsigned char>(bytes_p[at_l]);
        std::uint32_t length_l = Read(bytes_p, at_l + 1, 3, true);
        Add(fields_p, bytes_p, at_l, 1, false);
        Add(fields_p, bytes_p, at_l + 1, 3, true);
        // The low seven bits are the block type, and 0 is STREAMINFO: block sizes, frame sizes,
        // then eight bytes that pack the sample rate, channels, sample size and sample count.
        if ((header_l & 0x7F) == 0)
        {
            Add(fields_p, bytes_p, at_l + 4, 2, true);
            Add(fields_p, bytes_p, at_l + 6, 2, true);
            Add(fields_p, bytes_p, at_l + 8, 3, true);
            Add(fields_p, bytes_p, at_l + 11, 3, true);
            Add(fields_p, bytes_p, at_l + 14, 4, true);
            Add(fields_p, bytes_p, at_l + 18, 4, true);
        }
        // The top bit marks the last metadata block; audio frames follow, which have no such
        // length to walk by.
        if ((header_l & 0x80) != 0)
        {
            break;
        }
        at_l += 4 + length_l;
    }
}

void FormatFields::Ogg(const std::string& bytes_p, std::vector<Field>& fields_p)
{
    std::size_t at_l = 0;
    bool first_l = true;
    while (at_l + 27 <= bytes_p.size() && bytes_p.compare(at_l, 4, "OggS") == 0 &&
           fields_p.size() < mostFields_c)
    {
        // Page flags, the low half of the granule position, the page number and the segment count.
        // The CRC at 22 is not listed.
        Add(fields_p, bytes_p, at_l + 5, 1, false);
        Add(fields_p, bytes_p, at_l + 6, 4, false);
        Add(fields_p, bytes_p, at_l + 18, 4, false);
        Add(fields_p, bytes_p, at_l + 26, 1, false);
        std::size_t segments_l = static_cast<unsigned char>(bytes_p[at_l + 26]);
        std::size_t body_l = 0;
        // The body is as long as the segment table's bytes add up to: 255, 255 and 10 make 520.
        // The size test covers a table that is cut off.
        for (std::size_t index_l = 0; index_l < segments_l && at_l + 27 + index_l < bytes_p.size();
             ++index_l)
        {
            Add(fields_p, bytes_p, at_l + 27 + index_l, 1, false);
            body_l += static_cast<unsigned char>(bytes_p[at_l + 27 + index_l]);
        }
        std::size_t payload_l = at_l + 27 + segments_l;
        // Vorbis puts its identification header in the first page: version, channels, sample rate
        // and block sizes. The 7 bytes have to be there before they are compared.
        if (first_l && payload_l + 7 <= bytes_p.size() &&
            bytes_p.compare(payload_l, 7, "\x01vorbis") == 0)
        {
            Add(fields_p, bytes_p, payload_l + 7, 4, false);
            Add(fields_p, bytes_p, payload_l + 11, 1, false);
            Add(fields_p, bytes_p, payload_l + 12, 4, false);
            Add(fields_p, bytes_p, payload_l + 28, 1, false);
        }
        first_l = false;
        at_l = payload_l + body_l;
    }
}

void FormatFields::Mp3(const std::string& bytes_p, std::vector<Field>& fields_p)
{
    std::size_t at_l = 0;
    if (bytes_p.compare(0, 3, "ID3") == 0)
    {
        Add(fields_p, bytes_p, 6, 4, true);
        // Only the tag's 10-byte header is passed, so the search below also runs through the tag's
        // body.
        at_l = 10;
    }
    auto byte_l = [&bytes_p](std::size_t at_p) {
        return static_cast<unsigned char>(bytes_p[at_p]);
    };
    // Looks at every byte for the eleven set sync bits instead of following frame lengths, so
    // damaged frames don't stop it. After a match, 3 and the loop's own step pass the 4 header
    // bytes.
    for (; at_l + 4 <= bytes_p.size() && fields_p.size() < 16; ++at_l)
    {
        if (byte_l(at_l) == 0xFF && (byte_l(at_l + 1) & 0xE0) == 0xE0)
        {
            Add(fields_p, bytes_p, at_l, 4, true);
            at_l += 3;
        }
    }
    for (const char* tag_l : {"Xing", "Info"})
    {
        std::size_t found_l = bytes_p.find(tag_l);
        if (found_l != std::string::npos)
        {
            // The tag's flags and the 32-bit value after them, taken at the first match anywhere
            // in the file.
            Add(fields_p, bytes_p, found_l + 4, 4, true);
            Add(fields_p, bytes_p, found_l + 8, 4, true);
        }
    }
}

// The header's counts, then the frame and kind of the first messages.
void FormatFields::Recording(const std::string& bytes_p, std::vector<Field>& fields_p)
{
    for (std::size_t at_l = 8; at_l < 32; at_l += 4)
    {
        Add(fields_p, bytes_p, at_l, 4, false);
    }
    // The counts at 20 and 24 are read below without a range check, so the 32 header bytes have to
    // be present.
    if (bytes_p.size() < 32)
    {
        return;
    }
    // Messages come after two tables of 4-byte and 8-byte entries: counts of 10 and 5 give 32 + 40
    // + 40 = 112. The sum is 64-bit because large counts would wrap in 32 bits.
    std::uint64_t messages_l = 32 + std::uint64_t(Read(bytes_p, 20, 4, false)) * 4 +
                               std::uint64_t(Read(bytes_p, 24, 4, false)) * 8;
    // Six header fields and two for each message reach the limit of 40 after 17 messages.
    for (std::uint64_t at_l = messages_l; at_l + 24 <= bytes_p.size() && fields_p.size() < 40;
         at_l += 24)
    {
        Add(fields_p, bytes_p, static_cast<std::size_t>(at_l), 4, false);
        Add(fields_p, bytes_p, static_cast<std::size_t>(at_l + 4), 4, false);
    }
}

// Leaves other formats as they are. The walks here have no field limit, so they go on through the
// file until a length no longer fits.
void FormatFields::FixChecksums(std::string& bytes_p, const std::string& format_p)
{
    if (format_p == "recording" && bytes_p.size() >= 4)
    {
        // The last four bytes hold the CRC of everything before them, little-endian.
        Put32(bytes_p, bytes_p.size() - 4, Crc32Of(bytes_p, 0, bytes_p.size() - 4), false);
    }
    else if (format_p == "png")
    {
        std::size_t at_l = 8;
        while (at_l + 12 <= bytes_p.size())
        {
            std::uint32_t length_l = Read(bytes_p, at_l, 4, true);
            // The loop condition keeps the subtraction from wrapping. A length that passes the end
            // leaves this chunk and the rest unchanged, since the place of its CRC is unknown.
            if (length_l > bytes_p.size() - at_l - 12)
            {
                break;
            }
            // The CRC covers type and data but not the length: for an IHDR of 13 bytes at 8, it
            // takes the 17 bytes from 12 and is stored at 29.
            Put32(bytes_p, at_l + 8 + length_l, Crc32Of(bytes_p, at_l + 4, 4 + length_l), true);
            at_l += 12 + length_l;
        }
    }
    else if (format_p == "ogg")
    {
        std::size_t at_l = 0;
        while (at_l + 27 <= bytes_p.size() && bytes_p.compare(at_l, 4, "OggS") == 0)
        {
            std::size_t segments_l = static_cast<unsigned char>(bytes_p[at_l + 26]);
            std::size_t length_l = 27 + segments_l;
            for (std::size_t index_l = 0;
                 index_l < segments_l && at_l + 27 + index_l < bytes_p.size(); ++index_l)
            {
                length_l += static_cast<unsigned char>(bytes_p[at_l + 27 + index_l]);
            }
            // A page that claims more bytes than are left can't be summed, and the next page can't
            // be found from it.
            if (at_l + length_l > bytes_p.size())
            {
                break;
            }
            // Ogg computes the CRC over the whole page with the CRC field itself at zero, so the
            // old value has to be cleared first.
            Put32(bytes_p, at_l + 22, 0, false);
            Put32(bytes_p, at_l + 22, OggCrc(bytes_p, at_l, length_l), false);
            at_l += length_l;
        }
    }
}
