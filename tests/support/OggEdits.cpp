/*
 * Finds the pages of an Ogg file held in memory and edits the bytes through the spans found. A
 * span is only offsets into the string it was taken from, so after a page is removed the spans
 * behind it must be found again.
 */
#include "OggEdits.h"

#include <ogg/ogg.h>

#include <cstring>

std::vector<OggPageSpan> OggPagesOf(const std::string& bytes_p)
{
    std::vector<OggPageSpan> pages_l;
    ogg_sync_state sync_l;
    ogg_sync_init(&sync_l);
    char* buffer_l = ogg_sync_buffer(&sync_l, static_cast<long>(bytes_p.size()));
    std::memcpy(buffer_l, bytes_p.data(), bytes_p.size());
    ogg_sync_wrote(&sync_l, static_cast<long>(bytes_p.size()));
    std::size_t offset_l = 0;
    for (;;)
    {
        ogg_page page_l;
        // The result is a page's size, minus the number of bytes skipped to reach a page, or zero
        // when no further whole page is left.
        long result_l = ogg_sync_pageseek(&sync_l, &page_l);
        if (result_l == 0)
        {
            break;
        }
        if (result_l > 0)
        {
            pages_l.push_back({offset_l, static_cast<std::size_t>(result_l),
                               static_cast<std::size_t>(page_l.header_len)});
        }
        // Skipped bytes count too, so offsets stay true to the file.
        offset_l += static_cast<std::size_t>(result_l < 0 ? -result_l : result_l);
    }
    ogg_sync_clear(&sync_l);
    return pages_l;
}

std::string WithoutOggPage(const std::string& bytes_p, const OggPageSpan& page_p)
{
    return bytes_p.substr(0, page_p.offset_m) + bytes_p.substr(page_p.End());
}

void SealOggPage(std::string& bytes_p, const OggPageSpan& page_p)
{
    ogg_page page_l;
    page_l.header = reinterpret_cast<unsigned char*>(&bytes_p[page_p.offset_m]);
    page_l.header_len = static_cast<long>(page_p.headerBytes_m);
    page_l.body = page_l.header + page_p.headerBytes_m;
    page_l.body_len = static_cast<long>(page_p.bytes_m - page_p.headerBytes_m);
    ogg_page_checksum_set(&page_l);
}

void SetOggGranule(std::string& bytes_p, const OggPageSpan& page_p, long long granule_p)
{
    // Bytes 6 to 13 of a page header, least significant first.
    for (int byte_l = 0; byte_l < 8; ++byte_l)
    {
        // A granule of 0x1234 puts 0x34 in byte 6 and 0x12 in byte 7.
        bytes_p[page_p.offset_m + 6 + byte_l] =
            static_cast<char>((static_cast<unsigned long long>(granule_p) >> (8 * byte_l)) & 0xFF);
    }
    SealOggPage(bytes_p, page_p);
}
