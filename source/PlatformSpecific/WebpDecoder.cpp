#include "WebpDecoder.h"

#include "ImageLibraries.h"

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

// Pixels of more than this are taken only once the data is known to hold them all.
const std::uint64_t checkedPixelBytes_c = 32 * 1024 * 1024;
// Lossless files whose pixels take fewer times their size than this are not checked first:
// their check costs a whole decode, and compressed images come well below it.
const std::uint64_t checkedLosslessRatio_c = 64;
const int losslessFormat_c = 2;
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
    std::string reason_l;
    if (!ImageLibraries::LoadWebp(reason_l))
    {
        return image_m.Refuse(reason_l);
    }
    bytes_m.resize(static_cast<std::size_t>(fileSize_m));
    if (std::fread(bytes_m.data(), 1, bytes_m.size(), file_m) != bytes_m.size())
    {
        return image_m.Refuse("it could not be read to its end");
    }
    WebPBitstreamFeatures features_l{};
    VP8StatusCode status_l = ImageLibraries::Webp().WebPGetFeaturesInternal_m(
        bytes_m.data(), bytes_m.size(), &features_l, WEBP_DECODER_ABI_VERSION);
    if (status_l != VP8_STATUS_OK)
    {
        return image_m.Refuse(StatusText(status_l));
    }
    if (features_l.has_animation)
    {
        return image_m.Refuse("it is an animated WebP, and only still ones are read");
    }
    if (!image_m.Admits(features_l.width, features_l.height) || !DataHoldsPixels(features_l))
    {
        return false;
    }
    if (!image_m.Reserve(features_l.width, features_l.height))
    {
        return false;
    }
    WebPDecoderConfig config_l;
    if (!ImageLibraries::Webp().WebPInitDecoderConfigInternal_m(&config_l,
                                                                WEBP_DECODER_ABI_VERSION))
    {
        return image_m.Refuse("libwebp could not start");
    }
    config_l.output.colorspace = MODE_RGBA;
    config_l.output.is_external_memory = 1;
    config_l.output.u.RGBA.rgba = image_m.Pixels();
    config_l.output.u.RGBA.stride = static_cast<int>(image_m.RowBytes());
    config_l.output.u.RGBA.size = image_m.RowBytes() * image_m.Height();
    status_l = ImageLibraries::Webp().WebPDecode_m(bytes_m.data(), bytes_m.size(), &config_l);
    ImageLibraries::Webp().WebPFreeDecBuffer_m(&config_l.output);
    if (status_l != VP8_STATUS_OK)
    {
        return image_m.Refuse(StatusText(status_l));
    }
    return true;
}

// A large image is first decoded to one pixel, which reads all its data, so a header that
// declares more than the data holds is refused before the pixels are taken. Lossy decoding
// then holds a few rows; lossless decoding holds the whole image inside libwebp whatever the
// output, so there the check halves what a damaged file costs, and is made only for a file far
// smaller than its pixels.
bool WebpDecoder::DataHoldsPixels(const WebPBitstreamFeatures& features_p)
{
    std::uint64_t bytes_l = std::uint64_t(4) * features_p.width * features_p.height;
    bool lossless_l = features_p.format == losslessFormat_c;
    if (bytes_l <= checkedPixelBytes_c ||
        (lossless_l && bytes_l < checkedLosslessRatio_c * static_cast<std::uint64_t>(fileSize_m)))
    {
        return true;
    }
    WebPDecoderConfig config_l;
    if (!ImageLibraries::Webp().WebPInitDecoderConfigInternal_m(&config_l,
                                                                WEBP_DECODER_ABI_VERSION))
    {
        return image_m.Refuse("libwebp could not start");
    }
    std::uint8_t pixel_l[4];
    config_l.options.use_scaling = 1;
    config_l.options.scaled_width = 1;
    config_l.options.scaled_height = 1;
    config_l.output.colorspace = MODE_RGBA;
    config_l.output.is_external_memory = 1;
    config_l.output.u.RGBA.rgba = pixel_l;
    config_l.output.u.RGBA.stride = sizeof pixel_l;
    config_l.output.u.RGBA.size = sizeof pixel_l;
    VP8StatusCode status_l =
        ImageLibraries::Webp().WebPDecode_m(bytes_m.data(), bytes_m.size(), &config_l);
    ImageLibraries::Webp().WebPFreeDecBuffer_m(&config_l.output);
    return status_l == VP8_STATUS_OK || image_m.Refuse(StatusText(status_l));
}
