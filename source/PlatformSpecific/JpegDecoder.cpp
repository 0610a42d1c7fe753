#include "JpegDecoder.h"

#include "ImageLibraries.h"

#include <jerror.h>

namespace
{
// A progressive file of more scans than this is made to cost time, not to show a picture.
const int mostScans_c = 500;

const std::uint64_t mebibyte_c = 1024 * 1024;
// What a load may hold beyond twice its pixels (they and OpenGL's copy of them).
const std::uint64_t slackBytes_c = 64 * mebibyte_c;
// libjpeg's own working memory beside the whole image's coefficients: rows, tables, buffers.
const std::uint64_t workingBytes_c = 8 * mebibyte_c;
const std::size_t firstCopyBytes_c = 1024 * 1024;

std::string Mebibytes(std::uint64_t bytes_p)
{
    return std::to_string((bytes_p + mebibyte_c - 1) / mebibyte_c) + " MiB";
}

std::uint64_t RoundUp(std::uint64_t value_p, std::uint64_t step_p)
{
    return (value_p + step_p - 1) / step_p * step_p;
}
} // namespace

JpegDecoder::JpegDecoder(std::FILE* file_p, DecodedImage& image_p)
    : file_m(file_p), image_m(image_p), info_m(), errors_m(), progress_m(), copyInfo_m(), copy_m(),
      created_m(false), copyCreated_m(false)
{
}

JpegDecoder::~JpegDecoder()
{
    if (copyCreated_m)
    {
        ImageLibraries::Jpeg().jpeg_destroy_compress_m(&copyInfo_m);
    }
    if (created_m)
    {
        ImageLibraries::Jpeg().jpeg_destroy_decompress_m(&info_m);
    }
}

void JpegDecoder::ErrorExit(j_common_ptr info_p)
{
    Errors* errors_l = reinterpret_cast<Errors*>(info_p->err);
    char message_l[JMSG_LENGTH_MAX];
    (*info_p->err->format_message)(info_p, message_l);
    int code_l = info_p->err->msg_code;
    bool truncated_l = code_l == JWRN_JPEG_EOF || code_l == JERR_INPUT_EOF;
    errors_l->decoder_m->fault_m = std::string(truncated_l ? "it is truncated: " : "") + message_l;
    errors_l->decoder_m->Stop();
}

// Warnings about the file's metadata pass; the others mean pixels would be made up.
void JpegDecoder::EmitMessage(j_common_ptr info_p, int level_p)
{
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
    if (info_p->is_decompressor && code_l == JWRN_EXTRANEOUS_DATA &&
        decompress_l->output_height > 0 &&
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
        errors_l->decoder_m->Stop();
    }
}

void JpegDecoder::StartCopy(j_compress_ptr copy_p)
{
    Copy* copy_l = reinterpret_cast<Copy*>(copy_p->dest);
    copy_l->bytes_m.resize(firstCopyBytes_c);
    copy_l->manager_m.next_output_byte = copy_l->bytes_m.data();
    copy_l->manager_m.free_in_buffer = copy_l->bytes_m.size();
}

// The copy doubles while the old bytes and the new fit in its room together.
boolean JpegDecoder::GrowCopy(j_compress_ptr copy_p)
{
    Copy* copy_l = reinterpret_cast<Copy*>(copy_p->dest);
    std::size_t used_l = copy_l->bytes_m.size();
    if (3 * static_cast<std::uint64_t>(used_l) > copy_l->room_m)
    {
        copy_l->decoder_m->fault_m = "it needs more memory than a texture of its size may hold: "
                                     "its progressive scans need a sequential copy of more than " +
                                     Mebibytes(copy_l->room_m / 3 * 2);
        copy_l->decoder_m->Stop();
    }
    copy_l->bytes_m.resize(2 * used_l);
    copy_l->manager_m.next_output_byte = copy_l->bytes_m.data() + used_l;
    copy_l->manager_m.free_in_buffer = copy_l->bytes_m.size() - used_l;
    return TRUE;
}

void JpegDecoder::EndCopy(j_compress_ptr copy_p)
{
    Copy* copy_l = reinterpret_cast<Copy*>(copy_p->dest);
    copy_l->bytes_m.resize(copy_l->bytes_m.size() - copy_l->manager_m.free_in_buffer);
}

void JpegDecoder::Stop()
{
    std::longjmp(errors_m.jump_m, 1);
}

bool JpegDecoder::Decode()
{
    std::string reason_l;
    if (!ImageLibraries::LoadJpeg(reason_l))
    {
        return image_m.Refuse(reason_l);
    }
    info_m.err = ImageLibraries::Jpeg().jpeg_std_error_m(&errors_m.manager_m);
    errors_m.manager_m.error_exit = &ErrorExit;
    errors_m.manager_m.emit_message = &EmitMessage;
    errors_m.decoder_m = this;
    if (setjmp(errors_m.jump_m))
    {
        return image_m.Refuse(fault_m);
    }
    return DecodePixels();
}

void JpegDecoder::Start()
{
    if (created_m)
    {
        ImageLibraries::Jpeg().jpeg_destroy_decompress_m(&info_m);
        created_m = false;
    }
    coefficients_m.Clear();
    ImageLibraries::Jpeg().jpeg_CreateDecompress_m(&info_m, JPEG_LIB_VERSION, sizeof(info_m));
    created_m = true;
    coefficients_m.Serve(reinterpret_cast<j_common_ptr>(&info_m));
    progress_m.progress_monitor = &Progress;
    info_m.progress = &progress_m;
}

bool JpegDecoder::DecodePixels()
{
    Start();
    ImageLibraries::Jpeg().jpeg_stdio_src_m(&info_m, file_m);
    ImageLibraries::Jpeg().jpeg_read_header_m(&info_m, TRUE);
    if (!image_m.Admits(info_m.image_width, info_m.image_height))
    {
        return false;
    }
    std::uint64_t pixels_l = std::uint64_t(4) * info_m.image_width * info_m.image_height;
    std::uint64_t budget_l = 2 * pixels_l + slackBytes_c;
    std::uint64_t coefficients_l =
        ImageLibraries::Jpeg().jpeg_has_multiple_scans_m(&info_m) ? CoefficientBytes() : 0;
    if (coefficients_l + pixels_l + workingBytes_c > budget_l)
    {
        if (coefficients_l + workingBytes_c >= budget_l)
        {
            return image_m.Refuse("it needs more memory than a texture of its size may hold: its "
                                  "progressive scans need " +
                                  Mebibytes(coefficients_l) + " for their coefficients");
        }
        CopySequential(budget_l - coefficients_l - workingBytes_c);
    }
    // Rows are held as they are decoded, so a cut file costs only the rows it reaches.
    if (!image_m.ReserveByRows(info_m.image_width, info_m.image_height))
    {
        return false;
    }
    return DecodeRows();
}

// As libjpeg keeps them for a file of several scans: whole blocks of whole sample groups.
std::uint64_t JpegDecoder::CoefficientBytes() const
{
    std::uint64_t bytes_l = 0;
    for (int component_l = 0; component_l < info_m.num_components; ++component_l)
    {
        const jpeg_component_info& info_l = info_m.comp_info[component_l];
        bytes_l += RoundUp(info_l.width_in_blocks, info_l.h_samp_factor) *
                   RoundUp(info_l.height_in_blocks, info_l.v_samp_factor) * sizeof(JBLOCK);
    }
    return bytes_l;
}

// The same coefficients in one interleaved scan, which decodes a row of blocks at a time.
void JpegDecoder::CopySequential(std::uint64_t room_p)
{
    jvirt_barray_ptr* coefficients_l = ImageLibraries::Jpeg().jpeg_read_coefficients_m(&info_m);
    copyInfo_m.err = &errors_m.manager_m;
    ImageLibraries::Jpeg().jpeg_CreateCompress_m(&copyInfo_m, JPEG_LIB_VERSION, sizeof(copyInfo_m));
    copyCreated_m = true;
    coefficients_m.Serve(reinterpret_cast<j_common_ptr>(&copyInfo_m));
    copy_m.manager_m.init_destination = &StartCopy;
    copy_m.manager_m.empty_output_buffer = &GrowCopy;
    copy_m.manager_m.term_destination = &EndCopy;
    copy_m.room_m = room_p;
    copy_m.decoder_m = this;
    copyInfo_m.dest = &copy_m.manager_m;
    ImageLibraries::Jpeg().jpeg_copy_critical_parameters_m(&info_m, &copyInfo_m);
    copyInfo_m.optimize_coding = TRUE;
    ImageLibraries::Jpeg().jpeg_write_coefficients_m(&copyInfo_m, coefficients_l);
    ImageLibraries::Jpeg().jpeg_finish_compress_m(&copyInfo_m);
    ImageLibraries::Jpeg().jpeg_destroy_compress_m(&copyInfo_m);
    copyCreated_m = false;
    // Freeing the coefficients before the pixels are taken is the point of the copy.
    Start();
    ImageLibraries::Jpeg().jpeg_mem_src_m(&info_m, copy_m.bytes_m.data(),
                                          static_cast<unsigned long>(copy_m.bytes_m.size()));
    ImageLibraries::Jpeg().jpeg_read_header_m(&info_m, TRUE);
}

bool JpegDecoder::DecodeRows()
{
    bool cmyk_l = info_m.jpeg_color_space == JCS_CMYK || info_m.jpeg_color_space == JCS_YCCK;
    info_m.out_color_space = cmyk_l ? JCS_CMYK : JCS_EXT_RGBA;
    ImageLibraries::Jpeg().jpeg_start_decompress_m(&info_m);
    if (info_m.output_width != static_cast<JDIMENSION>(image_m.Width()) ||
        info_m.output_height != static_cast<JDIMENSION>(image_m.Height()) ||
        info_m.output_components != 4)
    {
        fault_m = "libjpeg cannot give its pixels as RGBA";
        Stop();
    }
    while (info_m.output_scanline < info_m.output_height)
    {
        int y_l = static_cast<int>(info_m.output_scanline);
        if (!image_m.HoldRows(y_l + 1))
        {
            return false;
        }
        JSAMPROW row_l = image_m.Row(y_l);
        ImageLibraries::Jpeg().jpeg_read_scanlines_m(&info_m, &row_l, 1);
    }
    ImageLibraries::Jpeg().jpeg_finish_decompress_m(&info_m);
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
