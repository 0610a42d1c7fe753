#include "OggPages.h"

#include "VorbisSetup.h"

#include <algorithm>

OggPages::OggPages(const std::string& file_p) : file_m(file_p) {}

bool OggPages::CheckSetup(ogg_page& page_p, Stream& stream_p, std::string& error_p) const
{
    if (!stream_p.headers_m || ogg_stream_pagein(stream_p.headers_m.get(), &page_p) != 0)
    {
        return true;
    }
    ogg_packet packet_l;
    int got_l = 0;
    while (stream_p.packets_m < 3 &&
           (got_l = ogg_stream_packetout(stream_p.headers_m.get(), &packet_l)) != 0)
    {
        if (got_l == 1 && ++stream_p.packets_m == 3 &&
            !VorbisSetup::Check(packet_l, file_m, error_p))
        {
            return false;
        }
    }
    if (stream_p.packets_m == 3)
    {
        stream_p.headers_m.reset();
    }
    return true;
}

// Each stream's pages are numbered from 0, one after another: a gap is a page left out, which
// libvorbisfile does not notice before the first sound of a stream.
bool OggPages::Follows(ogg_page& page_p, std::vector<Stream>& streams_p, long long at_p,
                       std::string& error_p) const
{
    long serial_l = ogg_page_serialno(&page_p);
    auto stream_l =
        std::find_if(streams_p.begin(), streams_p.end(),
                     [serial_l](const Stream& open_p) { return open_p.serial_m == serial_l; });
    if (ogg_page_bos(&page_p) && stream_l == streams_p.end())
    {
        std::shared_ptr<ogg_stream_state> headers_l(new ogg_stream_state,
                                                    [](ogg_stream_state* state_p) {
                                                        ogg_stream_clear(state_p);
                                                        delete state_p;
                                                    });
        ogg_stream_init(headers_l.get(), static_cast<int>(serial_l));
        streams_p.push_back({serial_l, 0, headers_l, 0});
        stream_l = streams_p.end() - 1;
    }
    if (stream_l == streams_p.end())
    {
        error_p = "'" + file_m + "' is damaged: the page at byte " + std::to_string(at_p) +
                  " belongs to no stream that is open";
        return false;
    }
    if (ogg_page_pageno(&page_p) != stream_l->nextPage_m)
    {
        error_p =
            "'" + file_m + "' is damaged: a page is missing before byte " + std::to_string(at_p);
        return false;
    }
    ++stream_l->nextPage_m;
    if (!CheckSetup(page_p, *stream_l, error_p))
    {
        return false;
    }
    if (ogg_page_eos(&page_p))
    {
        streams_p.erase(stream_l);
    }
    return true;
}

namespace
{
// Hands libogg the file's next bytes: how many, 0 at the end of the file, -1 without memory.
long Feed(ogg_sync_state& sync_p, std::FILE* file_p)
{
    const long bytes_l = 4096;
    char* buffer_l = ogg_sync_buffer(&sync_p, bytes_l);
    if (buffer_l == nullptr)
    {
        return -1;
    }
    // fread gives 0 both at the end and on a failure; Check tells them apart afterwards with
    // ferror.
    std::size_t got_l = std::fread(buffer_l, 1, bytes_l, file_p);
    ogg_sync_wrote(&sync_p, static_cast<long>(got_l));
    return static_cast<long>(got_l);
}
} // namespace

bool OggPages::Check(std::FILE* file_p, std::string& error_p)
{
    const std::string named_l = "'" + file_m + "'";
    ogg_sync_state sync_l;
    ogg_sync_init(&sync_l);
    long long read_l = 0;
    long long paged_l = 0;
    std::vector<Stream> streams_l;
    bool whole_l = true;
    while (whole_l)
    {
        ogg_page page_l;
        // Negative means bytes were skipped, positive is the size of a whole page, and 0 asks for
        // more data.
        long result_l = ogg_sync_pageseek(&sync_l, &page_l);
        if (result_l < 0)
        {
            // What libogg skips did not begin a page, or failed the page's checksum.
            error_p = named_l + " is damaged: the bytes at byte " + std::to_string(paged_l) +
                      " are not a whole Ogg page";
            whole_l = false;
        }
        else if (result_l > 0)
        {
            whole_l = Follows(page_l, streams_l, paged_l, error_p);
            // Advanced after Follows, so that its messages name the byte where this page starts.
            paged_l += result_l;
        }
        else
        {
            long got_l = Feed(sync_l, file_p);
            if (got_l < 0)
            {
                error_p = "there is not enough memory to read " + named_l;
                whole_l = false;
            }
            if (got_l <= 0)
            {
                break;
            }
            read_l += got_l;
        }
    }
    ogg_sync_clear(&sync_l);
    if (!whole_l)
    {
        return false;
    }
    // Tested before the counts, because a failed read can also leave a partial page and would be
    // reported as a truncated file.
    if (std::ferror(file_p))
    {
        error_p = "cannot read " + named_l;
        return false;
    }
    // With 10000 bytes read and pages covering 9000, the last 1000 never became a page.
    if (read_l > paged_l)
    {
        error_p = named_l + " is truncated: the page at byte " + std::to_string(paged_l) +
                  " is cut short";
        return false;
    }
    if (paged_l == 0 || !streams_l.empty())
    {
        error_p = named_l + " is truncated: it ends before the last page of its stream";
        return false;
    }
    return true;
}
