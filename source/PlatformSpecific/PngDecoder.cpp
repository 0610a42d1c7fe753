#include "PngDecoder.h"

#include "ImageLibraries.h"

#include <csetjmp>

namespace
{
// Text chunks are not shown: libpng skips them unread, checking only that they are whole.
const png_byte textChunks_c[] = "tEXt\0zTXt\0iTXt";
const int textChunkCount_c = 3;

// Enough for any palette, transparency or colour-profile chunk a texture needs.
const png_alloc_size_t largestChunk_c = 8 * 1024 * 1024;

std::string ChunkName(png_uint_32 type_p)
{
    std::string name_l;
    for (int shift_l = 24; shift_l >= 0; shift_l -= 8)
    {
        name_l += static_cast<char>((type_p >> shift_l) & 0xFF);
    }
    return name_l;
}

std::string TruncationText(png_structp png_p)
{
    std::string chunk_l = ChunkName(ImageLibraries::Png().png_get_io_chunk_type_m(png_p));
    switch (ImageLibraries::Png().png_get_io_state_m(png_p) & PNG_IO_MASK_LOC)
    {
    case PNG_IO_SIGNATURE:
        return "it is truncated: the file ends inside its signature";
    case PNG_IO_CHUNK_HDR:
        return "it is truncated: the file ends after its " + chunk_l + " chunk";
    default:
        return "it is truncated: its " + chunk_l + " chunk runs past the end of the file";
    }
}
} // namespace

PngDecoder::PngDecoder(std::FILE* file_p, DecodedImage& image_p)
    : file_m(file_p), image_m(image_p), png_m(nullptr), info_m(nullptr)
{
}

PngDecoder::~PngDecoder()
{
    if (png_m != nullptr)
    {
        ImageLibraries::Png().png_destroy_read_struct_m(
            &png_m, info_m != nullptr ? &info_m : nullptr, nullptr);
    }
}

void PngDecoder::Error(png_structp png_p, png_const_charp message_p)
{
    PngDecoder* self_l = static_cast<PngDecoder*>(ImageLibraries::Png().png_get_error_ptr_m(png_p));
    if (self_l->fault_m.empty())
    {
        self_l->fault_m = message_p;
    }
    ImageLibraries::Png().png_longjmp_m(png_p, 1);
}

// Warnings do not stop a load; the first one is told when a failure follows.
void PngDecoder::Warning(png_structp png_p, png_const_charp message_p)
{
    PngDecoder* self_l = static_cast<PngDecoder*>(ImageLibraries::Png().png_get_error_ptr_m(png_p));
    if (self_l->warning_m.empty())
    {
        self_l->warning_m = message_p;
    }
}

// libpng's own reader would go on after a short read; this one stops the load.
void PngDecoder::Read(png_structp png_p, png_bytep data_p, png_size_t length_p)
{
    PngDecoder* self_l = static_cast<PngDecoder*>(ImageLibraries::Png().png_get_io_ptr_m(png_p));
    if (std::fread(data_p, 1, length_p, self_l->file_m) != length_p)
    {
        self_l->fault_m = TruncationText(png_p);
        ImageLibraries::Png().png_error_m(png_p, "truncated");
    }
}

bool PngDecoder::Decode()
{
    std::string reason_l;
    if (!ImageLibraries::LoadPng(reason_l))
    {
        return image_m.Refuse(reason_l);
    }
    png_m = ImageLibraries::Png().png_create_read_struct_m(PNG_LIBPNG_VER_STRING, this, &Error,
                                                           &Warning);
    info_m = png_m != nullptr ? ImageLibraries::Png().png_create_info_struct_m(png_m) : nullptr;
    if (info_m == nullptr)
    {
        return image_m.Refuse("libpng could not start");
    }
    if (setjmp(
            *ImageLibraries::Png().png_set_longjmp_fn_m(png_m, std::longjmp, sizeof(std::jmp_buf))))
    {
        std::string fault_l = fault_m;
        if (!warning_m.empty())
        {
            fault_l += " (after the warning: " + warning_m + ")";
        }
        return image_m.Refuse(fault_l);
    }
    return DecodePixels();
}

bool PngDecoder::DecodePixels()
{
    ImageLibraries::Png().png_set_read_fn_m(png_m, this, &Read);
    // A damaged chunk of any kind refuses the file.
    ImageLibraries::Png().png_set_crc_action_m(png_m, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    ImageLibraries::Png().png_set_keep_unknown_chunks_m(png_m, PNG_HANDLE_CHUNK_NEVER, textChunks_c,
                                                        textChunkCount_c);
    ImageLibraries::Png().png_set_chunk_malloc_max_m(png_m, largestChunk_c);
    ImageLibraries::Png().png_read_info_m(png_m, info_m);
    png_uint_32 width_l = 0;
    png_uint_32 height_l = 0;
    int depth_l = 0;
    int colourType_l = 0;
    ImageLibraries::Png().png_get_IHDR_m(png_m, info_m, &width_l, &height_l, &depth_l,
                                         &colourType_l, nullptr, nullptr, nullptr);
    if (!image_m.ReserveByRows(width_l, height_l))
    {
        return false;
    }
    ImageLibraries::Png().png_set_expand_m(png_m);
    ImageLibraries::Png().png_set_scale_16_m(png_m);
    ImageLibraries::Png().png_set_gray_to_rgb_m(png_m);
    if ((colourType_l & PNG_COLOR_MASK_ALPHA) == 0 &&
        !ImageLibraries::Png().png_get_valid_m(png_m, info_m, PNG_INFO_tRNS))
    {
        ImageLibraries::Png().png_set_add_alpha_m(png_m, 0xFF, PNG_FILLER_AFTER);
    }
    int passes_l = ImageLibraries::Png().png_set_interlace_handling_m(png_m);
    ImageLibraries::Png().png_read_update_info_m(png_m, info_m);
    if (ImageLibraries::Png().png_get_rowbytes_m(png_m, info_m) != image_m.RowBytes())
    {
        return image_m.Refuse("libpng cannot give its pixels as RGBA");
    }
    // Rows are held as they are decoded: a header that declares more than the data holds
    // costs only the rows the data reaches.
    for (int pass_l = 0; pass_l < passes_l; ++pass_l)
    {
        for (int y_l = 0; y_l < image_m.Height(); ++y_l)
        {
            if (!image_m.HoldRows(y_l + 1))
            {
                return false;
            }
            ImageLibraries::Png().png_read_row_m(png_m, image_m.Row(y_l), nullptr);
        }
    }
    // The chunks after the pixels are read too, so a cut or damaged end is found.
    ImageLibraries::Png().png_read_end_m(png_m, nullptr);
    return true;
}
