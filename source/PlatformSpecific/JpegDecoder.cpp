/*
 * Turns an open JPEG stream into RGBA rows inside a DecodedImage. Decode installs the error
 * callbacks and one jump point, then DecodePixels makes libjpeg's calls in the order it demands.
 * ErrorExit, a warning that EmitMessage does not let pass, and Progress on too many scans put
 * their reason in fault_m and longjmp back to Decode, which hands it to Refuse. The destructor
 * releases libjpeg's memory whichever way decoding ended.
 */
#include "JpegDecoder.h"

#include <jerror.h>

namespace
{
// A progressive file of more scans than this is made to cost time, not to show a picture.
const int mostScans_c = 500;

// Room for the whole-image coefficients of a progressive file with four full-size components.
const long coefficientBytesPerPixel_c = 8;
// A flat allowance on top of the per-pixel one, which alone would give a 16 by 16 image just 2048
// bytes.
const long workingBytes_c = 16L * 1024 * 1024;
} // namespace

JpegDecoder::JpegDecoder(std::FILE* file_p, DecodedImage& image_p)
    : file_m(file_p), image_m(image_p), info_m(), errors_m(), progress_m(), created_m(false)
{
}

JpegDecoder::~JpegDecoder()
{
    if (created_m)
    {
        jpeg_destroy_decompress(&info_m);
    }
}

void JpegDecoder::ErrorExit(j_common_ptr info_p)
{
    // manager_m is the first member of Errors, so libjpeg's pointer to it is also a pointer to the
    // whole struct.
    Errors* errors_l = reinterpret_cast<Errors*>(info_p->err);
    char message_l[JMSG_LENGTH_MAX];
    (*info_p->err->format_message)(info_p, message_l);
    int code_l = info_p->err->msg_code;
    bool truncated_l = code_l == JWRN_JPEG_EOF || code_l == JERR_INPUT_EOF;
    errors_l->decoder_m->fault_m = std::string(truncated_l ? "it is truncated: " : "") + message_l;
    // libjpeg does not allow error_exit to return.
    std::longjmp(errors_l->jump_m, 1);
}

// Warnings about the file's metadata pass; the others mean pixels would be made up.
void JpegDecoder::EmitMessage(j_common_ptr info_p, int level_p)
{
    // Warnings have level -1; trace messages, at 0 and above, are dropped.
    if (level_p >= 0)
    {
        return;
    }
    int code_l = info_p->err->msg_code;
    if (code_l == JWRN_ADOBE_XFORM || code_l == JWRN_JFIF_MAJOR || code_l == JWRN_BOGUS_ICC)
    {
        return;
    }
    // Bytes between segments after the last row are untidy, not damage to the picture.
    j_decompress_ptr decompress_l = reinterpret_cast<j_decompress_ptr>(info_p);
    // The output height is 0 until decompression starts; without the first test, 0 >= 0 would let
    // early damage pass.
    if (code_l == JWRN_EXTRANEOUS_DATA && decompress_l->output_height > 0 &&
        decompress_l->output_scanline >= decompress_l->output_height)
    {
        return;
    }
    ErrorExit(info_p);
}

void JpegDecoder::Progress(j_common_ptr info_p)
{
    j_decompress_ptr decompress_l = reinterpret_cast<j_decompress_ptr>(info_p);
    if (decompress_l->input_scan_number > mostScans_c)
    {
        Errors* errors_l = reinterpret_cast<Errors*>(info_p->err);
        errors_l->decoder_m->fault_m =
            "it has more than " + std::to_string(mostScans_c) + " progressive scans";
        std::longjmp(errors_l->jump_m, 1);
    }
}

bool JpegDecoder::Decode()
{
    info_m.err = jpeg_std_error(&errors_m.manager_m);
    errors_m.manager_m.error_exit = &ErrorExit;
    errors_m.manager_m.emit_message = &EmitMessage;
    errors_m.decoder_m = this;
    // This frame stays live while DecodePixels runs, as longjmp requires.
    if (setjmp(errors_m.jump_m))
    {
        return image_m.Refuse(fault_m);
    }
    return DecodePixels();
}

bool JpegDecoder::DecodePixels()
{
    jpeg_create_decompress(&info_m);
    // Creation clears the struct apart from its error manager, so the progress monitor is attached
    // after it.
    created_m = true;
    progress_m.progress_monitor = &Progress;
    info_m.progress = &progress_m;
    jpeg_stdio_src(&info_m, file_m);
    jpeg_read_header(&info_m, TRUE);
    if (!image_m.Reserve(info_m.image_width, info_m.image_height))
    {
        return false;
    }
    // libjpeg turns YCCK into CMYK but neither into RGBA, so the four inks are decoded into the
    // image's 4-byte pixels and rewritten there afterwards.
    bool cmyk_l = info_m.jpeg_color_space == JCS_CMYK || info_m.jpeg_color_space == JCS_YCCK;
    info_m.out_color_space = cmyk_l ? JCS_CMYK : JCS_EXT_RGBA;
    // Set before jpeg_start_decompress, which allocates the coefficient arrays. A 1000 by 1000
    // image gets 8000000 + 16777216 = 24777216 bytes.
    info_m.mem->max_memory_to_use =
        coefficientBytesPerPixel_c * image_m.Width() * image_m.Height() + workingBytes_c;
    jpeg_start_decompress(&info_m);
    if (info_m.output_width != static_cast<JDIMENSION>(image_m.Width()) ||
        info_m.output_height != static_cast<JDIMENSION>(image_m.Height()) ||
        info_m.output_components != 4)
    {
        return image_m.Refuse("libjpeg cannot give its pixels as RGBA");
    }
    while (info_m.output_scanline < info_m.output_height)
    {
        JSAMPROW row_l = image_m.Row(static_cast<int>(info_m.output_scanline));
        jpeg_read_scanlines(&info_m, &row_l, 1);
    }
    jpeg_finish_decompress(&info_m);
    if (cmyk_l)
    {
        CmykToRgba();
    }
    return true;
}

// CMYK files are stored inverted (255 is no ink), as Adobe's programs write them.
void JpegDecoder::CmykToRgba()
{
    std::uint8_t* pixel_l = image_m.Pixels();
    std::uint8_t* end_l = pixel_l + image_m.RowBytes() * image_m.Height();
    for (; pixel_l != end_l; pixel_l += 4)
    {
        unsigned key_l = pixel_l[3];
        for (int channel_l = 0; channel_l < 3; ++channel_l)
        {
            // Adding 127 rounds to nearest: channel 200 with key 128 gives (25600 + 127) / 255 =
            // 100.
            pixel_l[channel_l] =
                static_cast<std::uint8_t>((pixel_l[channel_l] * key_l + 127) / 255);
        }
        pixel_l[3] = 0xFF;
    }
}
