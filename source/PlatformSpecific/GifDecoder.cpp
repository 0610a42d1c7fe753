#include "GifDecoder.h"

#include "ImageLibraries.h"

#include <cstring>

namespace
{
std::string SizeText(int width_p, int height_p)
{
    return std::to_string(width_p) + " \u00D7 " + std::to_string(height_p);
}

// Rows of an interlaced image come in four passes.
const int passStart_c[] = {0, 4, 2, 1};
// For ten rows the passes bring rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
const int passStep_c[] = {8, 8, 4, 2};
} // namespace

GifDecoder::GifDecoder(std::FILE* file_p, DecodedImage& image_p)
    : file_m(file_p), image_m(image_p), gif_m(nullptr), truncated_m(false),
      reading_m("its screen descriptor"), screenWidth_m(0), screenHeight_m(0), frame_m(),
      transparent_m(NO_TRANSPARENT_COLOR)
{
}

GifDecoder::~GifDecoder()
{
    if (gif_m != nullptr)
    {
        ImageLibraries::Gif().DGifCloseFile_m(gif_m, nullptr);
    }
}

// giflib calls this without an object, so the decoder is taken from UserData, where DGifOpen put
// the pointer Decode gave it. One short read sets truncated_m for good, and Fault relies on that.
int GifDecoder::Read(GifFileType* gif_p, GifByteType* data_p, int length_p)
{
    GifDecoder* self_l = static_cast<GifDecoder*>(gif_p->UserData);
    std::size_t read_l = std::fread(data_p, 1, static_cast<std::size_t>(length_p), self_l->file_m);
    self_l->truncated_m = self_l->truncated_m || read_l < static_cast<std::size_t>(length_p);
    return static_cast<int>(read_l);
}

bool GifDecoder::Fault(int error_p)
{
    if (truncated_m)
    {
        return image_m.Refuse(std::string("it is truncated: the file ends inside ") + reading_m);
    }
    // giflib reports an LZW code size above 8 bits as a failed read.
    if (error_p == D_GIF_ERR_READ_FAILED)
    {
        return image_m.Refuse(std::string("the data of ") + reading_m + " is damaged");
    }
    const char* text_l = ImageLibraries::Gif().GifErrorString_m(error_p);
    return image_m.Refuse(std::string("giflib refused ") + reading_m + ": " +
                          (text_l != nullptr ? text_l : "unknown error"));
}

bool GifDecoder::Decode()
{
    std::string reason_l;
    if (!ImageLibraries::LoadGif(reason_l))
    {
        return image_m.Refuse(reason_l);
    }
    int error_l = 0;
    gif_m = ImageLibraries::Gif().DGifOpen_m(this, &Read, &error_l);
    if (gif_m == nullptr)
    {
        return Fault(error_l);
    }
    int transparent_l = NO_TRANSPARENT_COLOR;
    for (;;)
    {
        reading_m = "its records";
        GifRecordType type_l = UNDEFINED_RECORD_TYPE;
        if (ImageLibraries::Gif().DGifGetRecordType_m(gif_m, &type_l) == GIF_ERROR)
        {
            return Fault(gif_m->Error);
        }
        if (type_l == TERMINATE_RECORD_TYPE)
        {
            return image_m.Refuse("it holds no image");
        }
        if (type_l == IMAGE_DESC_RECORD_TYPE)
        {
            reading_m = "its first image's descriptor";
            if (ImageLibraries::Gif().DGifGetImageDesc_m(gif_m) == GIF_ERROR)
            {
                return Fault(gif_m->Error);
            }
            return DecodeFirstImage(transparent_l) && SkipToTrailer() && Paint();
        }
        if (!SkipExtension(transparent_l, "an extension"))
        {
            return false;
        }
    }
}

// Of the extensions only the graphic control tells something here: the transparent colour.
bool GifDecoder::SkipExtension(int& transparent_p, const std::string& name_p)
{
    reading_m = name_p;
    int code_l = 0;
    GifByteType* block_l = nullptr;
    if (ImageLibraries::Gif().DGifGetExtension_m(gif_m, &code_l, &block_l) == GIF_ERROR)
    {
        return Fault(gif_m->Error);
    }
    GraphicsControlBlock control_l{};
    if (code_l == GRAPHICS_EXT_FUNC_CODE && block_l != nullptr &&
        ImageLibraries::Gif().DGifExtensionToGCB_m(block_l[0], block_l + 1, &control_l) == GIF_OK)
    {
        transparent_p = control_l.TransparentColor;
    }
    while (block_l != nullptr)
    {
        if (ImageLibraries::Gif().DGifGetExtensionNext_m(gif_m, &block_l) == GIF_ERROR)
        {
            return Fault(gif_m->Error);
        }
    }
    return true;
}

// The images after the first are walked to the trailer without being decoded, so that an
// animation cut or damaged after its first image is refused, not shown as whole.
bool GifDecoder::SkipToTrailer()
{
    for (int image_l = 2;; ++image_l)
    {
        std::string after_l = "image " + std::to_string(image_l - 1);
        GifRecordType type_l = UNDEFINED_RECORD_TYPE;
        while (type_l != IMAGE_DESC_RECORD_TYPE)
        {
            reading_m = "the records after " + after_l;
            if (ImageLibraries::Gif().DGifGetRecordType_m(gif_m, &type_l) == GIF_ERROR)
            {
                return truncated_m ? image_m.Refuse("it is truncated: the file ends before its "
                                                    "trailer, after " +
                                                    after_l)
                                   : Fault(gif_m->Error);
            }
            if (type_l == TERMINATE_RECORD_TYPE)
            {
                return true;
            }
            int transparent_l = NO_TRANSPARENT_COLOR;
            if (type_l != IMAGE_DESC_RECORD_TYPE &&
                !SkipExtension(transparent_l, "an extension after " + after_l))
            {
                return false;
            }
        }
        if (!SkipImage(image_l))
        {
            return false;
        }
    }
}

bool GifDecoder::SkipImage(int image_p)
{
    std::string name_l = "image " + std::to_string(image_p);
    reading_m = name_l + "'s descriptor";
    if (ImageLibraries::Gif().DGifGetImageDesc_m(gif_m) == GIF_ERROR)
    {
        return Fault(gif_m->Error);
    }
    // giflib keeps a record of every descriptor; only the first image's is wanted.
    SavedImage& saved_l = gif_m->SavedImages[gif_m->ImageCount - 1];
    ImageLibraries::Gif().GifFreeMapObject_m(saved_l.ImageDesc.ColorMap);
    saved_l.ImageDesc.ColorMap = nullptr;
    --gif_m->ImageCount;
    reading_m = name_l + "'s pixels";
    int codeSize_l = 0;
    GifByteType* block_l = nullptr;
    if (ImageLibraries::Gif().DGifGetCode_m(gif_m, &codeSize_l, &block_l) == GIF_ERROR)
    {
        return Fault(gif_m->Error);
    }
    while (block_l != nullptr)
    {
        if (ImageLibraries::Gif().DGifGetCodeNext_m(gif_m, &block_l) == GIF_ERROR)
        {
            return Fault(gif_m->Error);
        }
    }
    return true;
}

bool GifDecoder::DecodeFirstImage(int transparent_p)
{
    const GifImageDesc& frame_l = gif_m->Image;
    int screenWidth_l = gif_m->SWidth;
    int screenHeight_l = gif_m->SHeight;
    // A screen of no size is taken to reach as far as the first image does.
    if (screenWidth_l == 0 && screenHeight_l == 0)
    {
        screenWidth_l = frame_l.Left + frame_l.Width;
        screenHeight_l = frame_l.Top + frame_l.Height;
    }
    if (!image_m.Admits(screenWidth_l, screenHeight_l))
    {
        return false;
    }
    if (frame_l.Width <= 0 || frame_l.Height <= 0 || frame_l.Left + frame_l.Width > screenWidth_l ||
        frame_l.Top + frame_l.Height > screenHeight_l)
    {
        return image_m.Refuse("its first image, " + SizeText(frame_l.Width, frame_l.Height) +
                              " pixels at (" + std::to_string(frame_l.Left) + ", " +
                              std::to_string(frame_l.Top) + "), does not lie inside its " +
                              SizeText(screenWidth_l, screenHeight_l) + " screen");
    }
    const ColorMapObject* colours_l =
        frame_l.ColorMap != nullptr ? frame_l.ColorMap : gif_m->SColorMap;
    if (colours_l == nullptr)
    {
        return image_m.Refuse("its first image has no colour table");
    }
    colours_m.assign(colours_l->Colors, colours_l->Colors + colours_l->ColorCount);
    transparent_m = transparent_p;
    screenWidth_m = screenWidth_l;
    screenHeight_m = screenHeight_l;
    frame_m = frame_l;
    frame_m.ColorMap = nullptr;
    reading_m = "its first image's pixels";
    int passes_l = frame_l.Interlace ? 4 : 1;
    for (int pass_l = 0; pass_l < passes_l; ++pass_l)
    {
        int start_l = frame_l.Interlace ? passStart_c[pass_l] : 0;
        int step_l = frame_l.Interlace ? passStep_c[pass_l] : 1;
        for (int y_l = start_l; y_l < frame_l.Height; y_l += step_l)
        {
            if (!DecodeRow(y_l))
            {
                return false;
            }
        }
    }
    return true;
}

// The colour indices are kept, a row as it arrives, and painted only once the whole file has
// been read: a cut file costs the rows it holds, not its screen.
bool GifDecoder::DecodeRow(int y_p)
{
    std::size_t width_l = static_cast<std::size_t>(frame_m.Width);
    if (indices_m.size() < (y_p + 1) * width_l)
    {
        indices_m.resize((y_p + 1) * width_l);
    }
    GifPixelType* line_l = indices_m.data() + y_p * width_l;
    if (ImageLibraries::Gif().DGifGetLine_m(gif_m, line_l, frame_m.Width) == GIF_ERROR)
    {
        return Fault(gif_m->Error);
    }
    for (std::size_t x_l = 0; x_l < width_l; ++x_l)
    {
        if (line_l[x_l] != transparent_m && line_l[x_l] >= colours_m.size())
        {
            return image_m.Refuse("a pixel of its first image uses colour " +
                                  std::to_string(line_l[x_l]) + " of a table of " +
                                  std::to_string(colours_m.size()));
        }
    }
    return true;
}

bool GifDecoder::Paint()
{
    if (!image_m.Reserve(screenWidth_m, screenHeight_m))
    {
        return false;
    }
    std::memset(image_m.Pixels(), 0, image_m.RowBytes() * image_m.Height());
    const GifPixelType* index_l = indices_m.data();
    for (int y_l = 0; y_l < frame_m.Height; ++y_l)
    {
        std::uint8_t* out_l = image_m.Row(frame_m.Top + y_l) + 4 * frame_m.Left;
        for (int x_l = 0; x_l < frame_m.Width; ++x_l, ++index_l, out_l += 4)
        {
            if (*index_l != transparent_m)
            {
                const GifColorType& colour_l = colours_m[*index_l];
                out_l[0] = colour_l.Red;
                out_l[1] = colour_l.Green;
                out_l[2] = colour_l.Blue;
                out_l[3] = 0xFF;
            }
        }
    }
    return true;
}
