#include "Screenshot.h"

#include "BackBufferPixels.h"
#include "ImageLibraries.h"

#include <cerrno>
#include <cstring>

Screenshot::~Screenshot()
{
    Abandon();
}

bool Screenshot::Fail(const std::string& reason_p)
{
    error_m = reason_p;
    return false;
}

bool Screenshot::Ask(const std::string& file_p)
{
    Abandon();
    if (file_p.empty())
    {
        return Fail("cannot save a screenshot: the file has no name");
    }
    file_m = std::fopen(file_p.c_str(), "wb");
    if (file_m == nullptr)
    {
        return Fail("cannot save a screenshot as '" + file_p + "': " + std::strerror(errno));
    }
    name_m = file_p;
    error_m.clear();
    return true;
}

void Screenshot::TakeFromBackBuffer()
{
    if (file_m == nullptr)
    {
        return;
    }
    int width_l = 0;
    int height_l = 0;
    const bool read_l = BackBufferPixels::Read(GL_RGB, 3, pixels_m, width_l, height_l);
    const std::size_t size_l = read_l ? static_cast<std::size_t>(width_l) * height_l * 3 : 0;

    png_image image_l;
    std::memset(&image_l, 0, sizeof(image_l));
    image_l.version = PNG_IMAGE_VERSION;
    image_l.width = static_cast<png_uint_32>(width_l);
    image_l.height = static_cast<png_uint_32>(height_l);
    image_l.format = PNG_FORMAT_RGB;
    // OpenGL gives the rows from the bottom: a negative stride writes them from the top.
    const png_int_32 stride_l = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image_l));
    std::string loadReason_l;
    const bool loaded_l = ImageLibraries::LoadPng(loadReason_l);
    const bool written_l = loaded_l && size_l > 0 &&
                           ImageLibraries::Png().png_image_write_to_stdio_m(
                               &image_l, file_m, 0, pixels_m.data(), stride_l, nullptr) != 0;
    const std::string pngReason_l = !loaded_l     ? loadReason_l
                                    : size_l == 0 ? "the window shows nothing"
                                                  : image_l.message;
    if (loaded_l)
    {
        ImageLibraries::Png().png_image_free_m(&image_l);
    }
    const bool closed_l = std::fclose(file_m) == 0;
    file_m = nullptr;
    if (!written_l || !closed_l)
    {
        const std::string name_l = name_m;
        std::remove(name_l.c_str());
        name_m.clear();
        Fail("cannot write the screenshot '" + name_l +
             "': " + (written_l ? std::string(std::strerror(errno)) : pngReason_l));
        return;
    }
    name_m.clear();
}

void Screenshot::Abandon()
{
    if (file_m != nullptr)
    {
        std::fclose(file_m);
        file_m = nullptr;
        std::remove(name_m.c_str());
        name_m.clear();
    }
}
