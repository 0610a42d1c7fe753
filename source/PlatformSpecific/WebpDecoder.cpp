/*
 * Reads a WebP file into memory and has libwebp write its pixels directly into the DecodedImage.
 * Decode goes in a fixed order: read the bytes, take the features from the header, refuse
 * animation, reserve the image, then decode into it. Reserving must come before the output is
 * described, because the pointer, stride and size are taken from the image. Most failures go
 * through the image's Refuse with a reason.
 */
#include "WebpDecoder.h"

#include <webp/decode.h>

#include <string>

namespace
{
std::string StatusText(VP8StatusCode status_p)
{
    switch (status_p)
    {
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return "it is truncated: libwebp found not enough data";
    case VP8_STATUS_BITSTREAM_ERROR:
        return "libwebp found its bitstream damaged";
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return "it uses a feature libwebp does not decode";
    case VP8_STATUS_OUT_OF_MEMORY:
        return "libwebp ran out of memory";
    case VP8_STATUS_INVALID_PARAM:
        return "libwebp was given invalid parameters";
    default:
        return "libwebp failed with status " + std::to_string(status_p);
    }
}
} // namespace

// The file and the image are borrowed: neither is closed or freed here, and both must outlive the
// call to Decode.
WebpDecoder::WebpDecoder(std::FILE* file_p, std::int64_t fileSize_p, DecodedImage& image_p)
    : file_m(file_p), fileSize_m(fileSize_p), image_m(image_p)
{
}

// libwebp decodes from memory, so the whole file is read first.
bool WebpDecoder::Decode()
{
    bytes_m.resize(static_cast<std::size_t>(fileSize_m));
    // Reading starts at the file's current position, so the caller must leave it at the start. A
    // short count is a failure, not a smaller image.
    if (std::fread(bytes_m.data(), 1, bytes_m.size(), file_m) != bytes_m.size())
    {
        return image_m.Refuse("it could not be read to its end");
    }
    WebPBitstreamFeatures features_l{};
    // This reads only the header, so damage further on is first found by WebPDecode, whose status
    // is tested separately.
    VP8StatusCode status_l = WebPGetFeatures(bytes_m.data(), bytes_m.size(), &features_l);
    if (status_l != VP8_STATUS_OK)
    {
        return image_m.Refuse(StatusText(status_l));
    }
    if (features_l.has_animation)
    {
        return image_m.Refuse("it is an animated WebP, and only still ones are read");
    }
    if (!image_m.Reserve(features_l.width, features_l.height))
    {
        return false;
    }
    WebPDecoderConfig config_l;
    // This fills in the defaults and also fails when the libwebp headers and the linked library
    // have incompatible versions. The output fields must be set after it, or it would overwrite
    // them.
    if (!WebPInitDecoderConfig(&config_l))
    {
        return image_m.Refuse("libwebp could not start");
    }
    config_l.output.colorspace = MODE_RGBA;
    // With external memory libwebp writes into the image's own buffer and does not take ownership,
    // so WebPFreeDecBuffer leaves the pixels alone.
    config_l.output.is_external_memory = 1;
    config_l.output.u.RGBA.rgba = image_m.Pixels();
    config_l.output.u.RGBA.stride = static_cast<int>(image_m.RowBytes());
    // libwebp checks this byte count against the stride and height before it writes.
    config_l.output.u.RGBA.size = image_m.RowBytes() * image_m.Height();
    status_l = WebPDecode(bytes_m.data(), bytes_m.size(), &config_l);
    // Released before the status is tested, so success and failure both pass through it.
    WebPFreeDecBuffer(&config_l.output);
    if (status_l != VP8_STATUS_OK)
    {
        return image_m.Refuse(StatusText(status_l));
    }
    return true;
}
