#include "TextureQRV.h"

#include "ImageHeader.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fstream>
#include <sys/stat.h>

namespace
{
// With no current context OpenGL answers nothing, which is the cheapest way to ask.
bool ContextIsCurrent()
{
    return glGetString(GL_VERSION) != nullptr;
}

// Enough for any header, a JPEG's metadata segments included.
const std::size_t headerBytes_c = 256 * 1024;

std::string ReadFirstBytes(const std::string& fileName_p)
{
    std::ifstream file_l(fileName_p, std::ios_base::binary);
    std::string bytes_l(headerBytes_c, '\0');
    file_l.read(&bytes_l[0], static_cast<std::streamsize>(bytes_l.size()));
    bytes_l.resize(static_cast<std::size_t>(file_l.gcount()));
    return bytes_l;
}

std::string SizeText(std::int64_t width_p, std::int64_t height_p)
{
    return std::to_string(width_p) + " x " + std::to_string(height_p);
}
} // namespace

TextureQRV::TextureQRV()
    : textureLoaded_m(false), width_m(0), height_m(0),
      textureID_m(0), textureRectangle_m{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}
{
}

TextureQRV::~TextureQRV()
{
    if (textureLoaded_m && ContextIsCurrent())
    {
        GLuint name_l = textureID_m;
        glDeleteTextures(1, &name_l);
    }
}

void TextureQRV::SetTextureRectangle(RectangleQRV& textureRectangle_p)
{
    textureRectangle_m = textureRectangle_p;
}

RectangleQRV TextureQRV::GetTextureRectangle()
{
    return textureRectangle_m;
}

int TextureQRV::GetLoadedTextureID()
{
    return static_cast<int>(textureID_m);
}

bool TextureQRV::TextureLoaded()
{
    return textureLoaded_m;
}

int TextureQRV::GetWidth()
{
    return width_m;
}

int TextureQRV::GetHeight()
{
    return height_m;
}

const std::string& TextureQRV::GetLoadError()
{
    return loadError_m;
}

bool TextureQRV::Fail(const std::string& reason_p)
{
    loadError_m = reason_p;
    return false;
}

bool TextureQRV::LoadTexture(std::string fileName_p)
{
    if (!ContextIsCurrent())
    {
        return Fail("no rendering context is current: load textures once the window is open");
    }
    struct stat status_l
    {
    };
    if (stat(fileName_p.c_str(), &status_l) != 0)
    {
        return Fail("cannot read '" + fileName_p + "': no such file");
    }
    if (!S_ISREG(status_l.st_mode))
    {
        return Fail("cannot read '" + fileName_p + "': not a regular file");
    }
    if (status_l.st_size == 0)
    {
        return Fail("cannot read '" + fileName_p + "': the file is empty");
    }
    GLint largest_l = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest_l);
    // The header is checked before decoding: a damaged one can declare gigabytes of pixels.
    ImageHeader header_l = ReadImageHeader(ReadFirstBytes(fileName_p), fileName_p);
    if (header_l.known && (header_l.width <= 0 || header_l.height <= 0))
    {
        return Fail("cannot decode '" + fileName_p + "': its header declares no pixels");
    }
    if (header_l.known && (header_l.width > largest_l || header_l.height > largest_l))
    {
        return Fail("'" + fileName_p + "' declares " + SizeText(header_l.width, header_l.height) +
                    " pixels; the largest texture is " + std::to_string(largest_l));
    }
    if (header_l.requiredFileSize > status_l.st_size)
    {
        return Fail("cannot decode '" + fileName_p + "': it is truncated, its " +
                    SizeText(header_l.width, header_l.height) + " pixels need " +
                    std::to_string(header_l.requiredFileSize) + " bytes");
    }
    SDL_Surface* image_l = IMG_Load(fileName_p.c_str());
    if (image_l == nullptr)
    {
        return Fail("cannot decode '" + fileName_p + "': " + IMG_GetError());
    }
    if (image_l->w > largest_l || image_l->h > largest_l)
    {
        std::string size_l = SizeText(image_l->w, image_l->h);
        SDL_FreeSurface(image_l);
        return Fail("'" + fileName_p + "' is " + size_l + " pixels; the largest texture is " +
                    std::to_string(largest_l));
    }
    SDL_Surface* rgba_l = SDL_ConvertSurfaceFormat(image_l, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(image_l);
    if (rgba_l == nullptr)
    {
        return Fail("cannot convert '" + fileName_p + "' to RGBA: " + SDL_GetError());
    }

    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint name_l = 0;
    glGenTextures(1, &name_l);
    glBindTexture(GL_TEXTURE_2D, name_l);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba_l->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba_l->w, rgba_l->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba_l->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLenum error_l = glGetError();
    int width_l = rgba_l->w;
    int height_l = rgba_l->h;
    SDL_FreeSurface(rgba_l);
    if (error_l != GL_NO_ERROR || name_l == 0)
    {
        glDeleteTextures(1, &name_l);
        return Fail("OpenGL could not take '" + fileName_p + "' (error " + std::to_string(error_l) +
                    ")");
    }

    if (textureLoaded_m)
    {
        GLuint previous_l = textureID_m;
        glDeleteTextures(1, &previous_l);
    }
    textureLoaded_m = true;
    width_m = width_l;
    height_m = height_l;
    textureID_m = name_l;
    textureRectangle_m = RectangleQRV{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    loadError_m.clear();
    return true;
}
