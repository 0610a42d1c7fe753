// The libraries that read image files, each loaded when the first file of its format is opened
// (libpng also when the first screenshot is written): libpng, libjpeg, giflib, libwebp, and
// SDL2_image for BMP and TGA. The functions of a library may be used once its Load has
// succeeded. Private to the framework.
#ifndef ORRIVANE_IMAGELIBRARIES_H
#define ORRIVANE_IMAGELIBRARIES_H

#include "LazyLibrary.h"

#include <SDL2/SDL_image.h>
#include <cstdio>
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

// One function a line.
// clang-format off
#define ORRIVANE_PNG_FUNCTIONS(function_p) \
    function_p(png_create_info_struct) \
    function_p(png_create_read_struct) \
    function_p(png_destroy_read_struct) \
    function_p(png_error) \
    function_p(png_get_IHDR) \
    function_p(png_get_error_ptr) \
    function_p(png_get_io_chunk_type) \
    function_p(png_get_io_ptr) \
    function_p(png_get_io_state) \
    function_p(png_get_rowbytes) \
    function_p(png_get_valid) \
    function_p(png_image_free) \
    function_p(png_image_write_to_stdio) \
    function_p(png_longjmp) \
    function_p(png_read_end) \
    function_p(png_read_info) \
    function_p(png_read_row) \
    function_p(png_read_update_info) \
    function_p(png_set_add_alpha) \
    function_p(png_set_chunk_malloc_max) \
    function_p(png_set_crc_action) \
    function_p(png_set_expand) \
    function_p(png_set_gray_to_rgb) \
    function_p(png_set_interlace_handling) \
    function_p(png_set_keep_unknown_chunks) \
    function_p(png_set_longjmp_fn) \
    function_p(png_set_read_fn) \
    function_p(png_set_scale_16)

#define ORRIVANE_JPEG_FUNCTIONS(function_p) \
    function_p(jpeg_CreateCompress) \
    function_p(jpeg_CreateDecompress) \
    function_p(jpeg_copy_critical_parameters) \
    function_p(jpeg_destroy_compress) \
    function_p(jpeg_destroy_decompress) \
    function_p(jpeg_finish_compress) \
    function_p(jpeg_finish_decompress) \
    function_p(jpeg_has_multiple_scans) \
    function_p(jpeg_mem_src) \
    function_p(jpeg_read_coefficients) \
    function_p(jpeg_read_header) \
    function_p(jpeg_read_scanlines) \
    function_p(jpeg_start_decompress) \
    function_p(jpeg_std_error) \
    function_p(jpeg_stdio_src) \
    function_p(jpeg_write_coefficients)

#define ORRIVANE_GIF_FUNCTIONS(function_p) \
    function_p(DGifCloseFile) \
    function_p(DGifExtensionToGCB) \
    function_p(DGifGetCode) \
    function_p(DGifGetCodeNext) \
    function_p(DGifGetExtension) \
    function_p(DGifGetExtensionNext) \
    function_p(DGifGetImageDesc) \
    function_p(DGifGetLine) \
    function_p(DGifGetRecordType) \
    function_p(DGifOpen) \
    function_p(GifErrorString) \
    function_p(GifFreeMapObject)

#define ORRIVANE_WEBP_FUNCTIONS(function_p) \
    function_p(WebPDecode) \
    function_p(WebPFreeDecBuffer) \
    function_p(WebPGetFeaturesInternal) \
    function_p(WebPInitDecoderConfigInternal)

#define ORRIVANE_SDL_IMAGE_FUNCTIONS(function_p) \
    function_p(IMG_LoadBMP_RW) \
    function_p(IMG_LoadTGA_RW)
// clang-format on

struct PngFunctions
{
    ORRIVANE_PNG_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

struct JpegFunctions
{
    ORRIVANE_JPEG_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

struct GifFunctions
{
    ORRIVANE_GIF_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

struct WebpFunctions
{
    ORRIVANE_WEBP_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

struct SdlImageFunctions
{
    ORRIVANE_SDL_IMAGE_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

class ImageLibraries
{
public:
    static bool LoadPng(std::string& reason_p);
    static const PngFunctions& Png();
    static bool LoadJpeg(std::string& reason_p);
    static const JpegFunctions& Jpeg();
    static bool LoadGif(std::string& reason_p);
    static const GifFunctions& Gif();
    static bool LoadWebp(std::string& reason_p);
    static const WebpFunctions& Webp();
    static bool LoadSdlImage(std::string& reason_p);
    static const SdlImageFunctions& SdlImage();
};

#endif
