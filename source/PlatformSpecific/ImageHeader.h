// The size an image file declares in its header, read before anything is decoded, so that a
// damaged or hostile header cannot make the decoder allocate gigabytes.
#ifndef ORRIVANE_IMAGEHEADER_H
#define ORRIVANE_IMAGEHEADER_H

#include <cstdint>
#include <string>

struct ImageHeader
{
    bool known = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // For uncompressed pixel data: the file size it needs; 0 when compressed or unknown.
    std::int64_t requiredFileSize = 0;
};

// Reads PNG, BMP, GIF, JPEG, WebP and (by the name's extension) TGA headers from the first
// bytes of a file; known stays false for anything else.
ImageHeader ReadImageHeader(const std::string& firstBytes_p, const std::string& fileName_p);

#endif
