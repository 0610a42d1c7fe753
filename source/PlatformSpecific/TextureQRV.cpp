#include "TextureQRV.h"

#include "DecodedImage.h"
#include "FontQRV.h"
#include "ImageFile.h"
#include "ProgramFile.h"
#include "TextLayout.h"
#include "TextLimits.h"

#include <GL/gl.h>
// OpenGL 1.2's names, which a 1.1 gl.h leaves out.
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <algorithm>

namespace
{
// With no current context OpenGL answers nothing, which is the cheapest way to ask.
bool ContextIsCurrent()
{
    return glGetString(GL_VERSION) != nullptr;
}

// A budget per texture, whatever the driver would take: a larger image is refused before
// anything is decoded.
const GLint largestSide_c = 8192;

std::uint64_t lastLoadSerial_s = 0;

// New text is laid out here and swapped with the texture's layout once it is taken, so that
// a refused text leaves the texture's as it was; the vectors of both are reused.
TextLayout scratch_s;
// The pixels a text texture is composed into, reused unless a long line made them large.
std::vector<std::uint32_t> pixels_s;
const std::size_t keptPixels_c = 1u << 18;

} // namespace

TextureQRV::TextureQRV()
    : textureLoaded_m(false), width_m(0), height_m(0), textureID_m(0),
      loadSerial_m(0), textureRectangle_m{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}},
      textFontLoad_m(0), layout_m(std::make_unique<TextLayout>()), pixelsPending_m(false),
      storedWidth_m(0), storedHeight_m(0)
{
}

TextureQRV::~TextureQRV()
{
    if (textureID_m != 0 && ContextIsCurrent())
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
    if (pixelsPending_m)
    {
        MakePixels();
    }
    return static_cast<int>(textureID_m);
}

std::uint64_t TextureQRV::GetLoadSerial()
{
    return loadSerial_m;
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
    // Only the reason changes: an earlier texture keeps its name, size and rectangle and can still
    // be drawn.
    loadError_m = reason_p;
    return false;
}

bool TextureQRV::LoadTexture(std::string fileName_p)
{
    if (!ContextIsCurrent())
    {
        return Fail("no rendering context is current: load textures once the window is open");
    }
    GLint largest_l = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest_l);
    const ProgramFile file_l(fileName_p);
    DecodedImage image_l(file_l.Name(), std::min(largest_l, largestSide_c));
    if (!ImageFile::Decode(file_l.Name(), image_l))
    {
        return Fail(file_l.Explain(image_l.Reason()));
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
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image_l.Width(), image_l.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image_l.Pixels());
    glBindTexture(GL_TEXTURE_2D, 0);
    GLenum error_l = glGetError();
    if (error_l != GL_NO_ERROR || name_l == 0)
    {
        glDeleteTextures(1, &name_l);
        return Fail("OpenGL could not take '" + file_l.Name() + "' (error " +
                    std::to_string(error_l) + ")");
    }

    if (textureID_m != 0)
    {
        GLuint previous_l = textureID_m;
        glDeleteTextures(1, &previous_l);
    }
    textureLoaded_m = true;
    width_m = image_l.Width();
    height_m = image_l.Height();
    storedWidth_m = width_m;
    storedHeight_m = height_m;
    textureID_m = name_l;
    layout_m->Clear();
    pixelsPending_m = false;
    loadSerial_m = ++lastLoadSerial_s;
    textureRectangle_m = RectangleQRV{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    loadError_m.clear();
    textFontLoad_m = 0;
    text_m.clear();
    return true;
}

bool TextureQRV::LoadText(FontQRV* font_p, const std::string& utf8_p)
{
    if (font_p == nullptr)
    {
        return Fail("no font was given for the text");
    }
    if (!font_p->FontLoaded())
    {
        return Fail(font_p->GetLoadError().empty()
                        ? "the font is not loaded"
                        : "the font is not loaded: " + font_p->GetLoadError());
    }
    if (textureLoaded_m && textFontLoad_m == font_p->GetLoadNumber() && text_m == utf8_p)
    {
        loadError_m.clear();
        return true;
    }
    if (utf8_p.empty())
    {
        return Fail("the text is empty");
    }
    std::string fault_l;
    if (!TextLimits::Check(utf8_p, fault_l))
    {
        return Fail(fault_l);
    }
    if (!ContextIsCurrent())
    {
        return Fail("no rendering context is current: load text once the window is open");
    }
    GLint largest_l = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest_l);
    const int largestSide_l = std::min(static_cast<int>(largest_l), largestSide_c);
    if (font_p->Lay(utf8_p, scratch_s))
    {
        return TakeLayout(font_p, utf8_p, largestSide_l);
    }
    return RenderText(font_p, utf8_p, largestSide_l);
}

bool TextureQRV::TakeLayout(FontQRV* font_p, const std::string& utf8_p, int largestSide_p)
{
    std::string reason_l;
    if (!FontQRV::FitsTexture(scratch_s.Width(), scratch_s.Height(), largestSide_p, reason_l))
    {
        return Fail(reason_l);
    }
    std::swap(*layout_m, scratch_s);
    pixelsPending_m = true;
    textureLoaded_m = true;
    width_m = layout_m->Width();
    height_m = layout_m->Height();
    loadSerial_m = ++lastLoadSerial_s;
    textureRectangle_m = RectangleQRV{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    loadError_m.clear();
    textFontLoad_m = font_p->GetLoadNumber();
    text_m = utf8_p;
    return true;
}

bool TextureQRV::RenderText(FontQRV* font_p, const std::string& utf8_p, int largestSide_p)
{
    std::string reason_l;
    SDL_Surface* surface_l = font_p->Render(utf8_p, largestSide_p, reason_l);
    if (surface_l == nullptr)
    {
        return Fail(reason_l);
    }
    if (surface_l->format->format != SDL_PIXELFORMAT_ARGB8888)
    {
        reason_l = std::string("SDL2_ttf drew the text as ") +
                   SDL_GetPixelFormatName(surface_l->format->format) + ", not ARGB8888";
        SDL_FreeSurface(surface_l);
        return Fail(reason_l);
    }
    GLenum error_l =
        UploadArgb(surface_l->w, surface_l->h, surface_l->pitch / 4, surface_l->pixels);
    const int width_l = surface_l->w;
    const int height_l = surface_l->h;
    SDL_FreeSurface(surface_l);
    if (error_l != GL_NO_ERROR)
    {
        return Fail("OpenGL could not take the text (error " + std::to_string(error_l) + ")");
    }
    layout_m->Clear();
    pixelsPending_m = false;
    textureLoaded_m = true;
    width_m = width_l;
    height_m = height_l;
    loadSerial_m = ++lastLoadSerial_s;
    textureRectangle_m = RectangleQRV{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    loadError_m.clear();
    textFontLoad_m = font_p->GetLoadNumber();
    text_m = utf8_p;
    return true;
}

// The pixels SDL2_ttf would have drawn, composed from the layout; with no context they wait.
// Asked for in the middle of a game's own OpenGL, they leave its binding and unpacking as
// they were.
void TextureQRV::MakePixels()
{
    if (!ContextIsCurrent())
    {
        return;
    }
    GLint bound_l = 0;
    GLint alignment_l = 4;
    GLint rowLength_l = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound_l);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment_l);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength_l);
    layout_m->Compose(pixels_s);
    if (UploadArgb(width_m, height_m, width_m, pixels_s.data()) == GL_NO_ERROR)
    {
        pixelsPending_m = false;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound_l));
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment_l);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength_l);
    if (pixels_s.capacity() > keptPixels_c)
    {
        std::vector<std::uint32_t>().swap(pixels_s);
    }
}

const TextLayout* TextureQRV::LaidOutText() const
{
    return layout_m->Holds() ? layout_m.get() : nullptr;
}

std::uint32_t TextureQRV::UploadArgb(int width_p, int height_p, int rowTexels_p,
                                     const void* pixels_p)
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
    GLuint name_l = textureID_m;
    if (name_l == 0)
    {
        glGenTextures(1, &name_l);
    }
    glBindTexture(GL_TEXTURE_2D, name_l);
    if (textureID_m == 0)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowTexels_p);
    // A 32-bit ARGB value is BGRA in reversed order on any byte order. Left unsized, the
    // texture may keep the texels in that order (Mesa does) and copy them as they are, ten
    // times faster than turning them into RGBA. Text of the size the texture has (a score's
    // next value) goes into the storage it has.
    if (textureID_m != 0 && width_p == storedWidth_m && height_p == storedHeight_m)
    {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_p, height_p, GL_BGRA,
                        GL_UNSIGNED_INT_8_8_8_8_REV, pixels_p);
    }
    else
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_p, height_p, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels_p);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLenum error_l = glGetError();
    if (error_l != GL_NO_ERROR || name_l == 0)
    {
        // A failed glTexImage2D leaves the texture as it was.
        if (textureID_m == 0)
        {
            glDeleteTextures(1, &name_l);
        }
        return error_l != GL_NO_ERROR ? error_l : GL_INVALID_OPERATION;
    }
    textureID_m = name_l;
    storedWidth_m = width_p;
    storedHeight_m = height_p;
    return GL_NO_ERROR;
}
