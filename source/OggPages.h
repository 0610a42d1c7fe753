// Checks with libogg that a file is whole Ogg pages and nothing else, that the pages of each
// stream follow one another, and that every stream ends with its end-of-stream page. libvorbisfile
// passes over a page that fails its checksum at the end of a file, and over one cut short, and
// decodes what comes before them: such a file would load as a shorter sound. Each stream's setup
// header is checked too (VorbisSetup), before libvorbis is given it. Private to the framework.
#ifndef ORRIVANE_OGGPAGES_H
#define ORRIVANE_OGGPAGES_H

#include <ogg/ogg.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class OggPages
{
public:
    explicit OggPages(const std::string& file_p);

    // Reads the file from where it stands to its end. False, with a reason that names the file
    // and the fault, for bytes outside a whole page, a page left out or cut short, or a stream left
    // open.
    bool Check(std::FILE* file_p, std::string& error_p);

private:
    struct Stream
    {
        long serial_m;
        long nextPage_m;
        // Gathers the stream's first packets until its setup header, the third, is checked.
        std::shared_ptr<ogg_stream_state> headers_m;
        int packets_m;
    };

    bool CheckSetup(ogg_page& page_p, Stream& stream_p, std::string& error_p) const;
    bool Follows(ogg_page& page_p, std::vector<Stream>& streams_p, long long at_p,
                 std::string& error_p) const;

    std::string file_m;
};

#endif
