// What text costs the texture: text is laid out, and its pixels are made and uploaded only when
// the texture's name is asked for; the same text in the same font is not laid out again, new
// text reuses the texture's OpenGL name (into the storage it has when the size is the same),
// and refused text is neither drawn nor uploaded. This executable is linked with --wrap for
// glTexImage2D, glTexSubImage2D, glGenTextures and dlsym: uploads, new texture names and texts
// drawn are counted (the framework looks SDL2_ttf's drawing up by name when it loads its first
// font). Wrapping reaches no call into a DLL, so this file is left to Linux; what refusals keep
// is in TextureQRVTextRefusalTest.cpp.
#include "FontQRV.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "ReferenceText.h"
#include "RefusedTexts.h"
#include "TestFrames.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL2/SDL_ttf.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Uploads of whole textures, and of texels into the storage a texture has.
int uploads_s = 0;
int subUploads_s = 0;
int newNames_s = 0;
int drawn_s = 0;

SDL_Surface* CountedRender(TTF_Font* font_p, const char* text_p, SDL_Color colour_p)
{
    ++drawn_s;
    return TTF_RenderUTF8_Blended(font_p, text_p, colour_p);
}
} // namespace

extern "C"
{
    void __real_glTexImage2D(GLenum target_p, GLint level_p, GLint internalFormat_p,
                             GLsizei width_p, GLsizei height_p, GLint border_p, GLenum format_p,
                             GLenum type_p, const void* pixels_p);
    void __real_glTexSubImage2D(GLenum target_p, GLint level_p, GLint x_p, GLint y_p,
                                GLsizei width_p, GLsizei height_p, GLenum format_p, GLenum type_p,
                                const void* pixels_p);
    void __real_glGenTextures(GLsizei count_p, GLuint* names_p);

    // Each wrapper counts, then passes its arguments on unchanged, so the texture really gets its
    // texels and the tests can read them back.
    void __wrap_glTexSubImage2D(GLenum target_p, GLint level_p, GLint x_p, GLint y_p,
                                GLsizei width_p, GLsizei height_p, GLenum format_p, GLenum type_p,
                                const void* pixels_p)
    {
        ++subUploads_s;
        __real_glTexSubImage2D(target_p, level_p, x_p, y_p, width_p, height_p, format_p, type_p,
                               pixels_p);
    }

    void __wrap_glTexImage2D(GLenum target_p, GLint level_p, GLint internalFormat_p,
                             GLsizei width_p, GLsizei height_p, GLint border_p, GLenum format_p,
                             GLenum type_p, const void* pixels_p)
    {
        ++uploads_s;
        __real_glTexImage2D(target_p, level_p, internalFormat_p, width_p, height_p, border_p,
                            format_p, type_p, pixels_p);
    }
    void __wrap_glGenTextures(GLsizei count_p, GLuint* names_p)
    {
        newNames_s += count_p;
        __real_glGenTextures(count_p, names_p);
    }

    void* __real_dlsym(void* library_p, const char* name_p);
    void* __wrap_dlsym(void* library_p, const char* name_p)
    {
        if (std::strcmp(name_p, "TTF_RenderUTF8_Blended") == 0)
        {
            return reinterpret_cast<void*>(&CountedRender);
        }
        return __real_dlsym(library_p, name_p);
    }
}

namespace
{
class TextureQRVTextUploadTest : public FreshDirectory
{
};

// One action on the shared texture with the exact number of OpenGL calls it may cost.
struct Step
{
    const char* what;
    // Returns true when the step went as expected, so a step that expects a refusal negates the
    // result of LoadText.
    std::function<bool()> run;
    int uploads;
    int subUploads;
    int newNames;
};

// Each step's uploads and new names are counted, with the texture's name asked for after it;
// the texture keeps one name throughout but for the image, which LoadTexture loads under a new
// one.
TEST_F(TextureQRVTextUploadTest, SameTextInTheSameFontIsNotDrawnAgain)
{
    WriteTexturePng("picture.png", 3, 2, std::vector<std::uint32_t>(6, 0x336699FF));
    WithRenderingContext([] {
        FontQRV font_l;
        FontQRV sameFile_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(24));
        ASSERT_TRUE(sameFile_l.LoadDefaultFont(24));
        TextureQRV texture_l;
        auto text_l = [&texture_l](FontQRV& font_p, const char* text_p) {
            return [&texture_l, &font_p, text_p] { return texture_l.LoadText(&font_p, text_p); };
        };
        const std::vector<Step> steps_l = {
            {"first text", text_l(font_l, "Score 000010"), 1, 0, 1},
            {"same text", text_l(font_l, "Score 000010"), 0, 0, 0},
            {"same text again", text_l(font_l, "Score 000010"), 0, 0, 0},
            {"new text of the same size", text_l(font_l, "Score 000020"), 0, 1, 0},
            {"same text, another font", text_l(sameFile_l, "Score 000020"), 0, 1, 0},
            {"back to the first font", text_l(font_l, "Score 000020"), 0, 1, 0},
            {"longer text", text_l(font_l, "Score 0000200"), 1, 0, 0},
            {"font loaded anew", [&] { return font_l.LoadDefaultFont(30); }, 0, 0, 0},
            {"same text, font loaded anew", text_l(font_l, "Score 0000200"), 1, 0, 0},
            {"refused text", [&] { return !texture_l.LoadText(&font_l, ""); }, 0, 0, 0},
            {"same text after a refusal", text_l(font_l, "Score 0000200"), 0, 0, 0},
            {"an image", [&] { return texture_l.LoadTexture("picture.png"); }, 1, 0, 1},
            {"text over the image", text_l(font_l, "Score 0000200"), 1, 0, 0},
        };
        int name_l = 0;
        for (const Step& step_l : steps_l)
        {
            SCOPED_TRACE(step_l.what);
            uploads_s = 0;
            subUploads_s = 0;
            newNames_s = 0;
            ASSERT_TRUE(step_l.run()) << texture_l.GetLoadError() << font_l.GetLoadError();
            const int nameNow_l = texture_l.GetLoadedTextureID();
            EXPECT_EQ(uploads_s, step_l.uploads);
            EXPECT_EQ(subUploads_s, step_l.subUploads);
            EXPECT_EQ(newNames_s, step_l.newNames);
            if (name_l != 0 && step_l.newNames == 0)
            {
                EXPECT_EQ(nameNow_l, name_l);
            }
            name_l = nameNow_l;
            EXPECT_EQ(glIsTexture(static_cast<GLuint>(name_l)), GL_TRUE);
        }
        EXPECT_EQ(TextureImage(texture_l).rgba,
                  DrawReferenceText("Score 0000200", 30, "Latn", false).rgba);
    });
}

// A score set to a new value on each of a thousand ticks, its name asked for each time, takes
// no new name, is uploaded whole only when its size changes, and leaves the texture holding the
// last value. Set a thousand times more with nothing asking for its pixels, it is neither
// drawn nor uploaded, and the one read after them makes the last value's pixels once.
TEST_F(TextureQRVTextUploadTest, NewTextReusesTheTextureName)
{
    WithRenderingContext([] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(24));
        TextureQRV texture_l;
        ASSERT_TRUE(texture_l.LoadText(&font_l, "0"));
        int name_l = texture_l.GetLoadedTextureID();
        newNames_s = 0;
        uploads_s = 0;
        subUploads_s = 0;
        int resized_l = 0;
        for (int score_l = 1; score_l <= 1000; ++score_l)
        {
            int width_l = texture_l.GetWidth();
            ASSERT_TRUE(texture_l.LoadText(&font_l, std::to_string(score_l * 7)));
            EXPECT_EQ(texture_l.GetLoadedTextureID(), name_l);
            resized_l += texture_l.GetWidth() != width_l ? 1 : 0;
        }
        EXPECT_EQ(newNames_s, 0);
        EXPECT_EQ(uploads_s, resized_l);
        EXPECT_EQ(subUploads_s, 1000 - resized_l);
        EXPECT_GT(resized_l, 0);
        EXPECT_EQ(TextureImage(texture_l).rgba, DrawReferenceText("7000", 24, "Zzzz", false).rgba);

        uploads_s = 0;
        subUploads_s = 0;
        drawn_s = 0;
        for (int score_l = 1; score_l <= 1000; ++score_l)
        {
            ASSERT_TRUE(texture_l.LoadText(&font_l, std::to_string(score_l * 13)));
        }
        EXPECT_EQ(uploads_s + subUploads_s + drawn_s + newNames_s, 0);
        EXPECT_EQ(texture_l.GetLoadedTextureID(), name_l);
        EXPECT_EQ(uploads_s + subUploads_s, 1);
        EXPECT_EQ(TextureImage(texture_l).rgba, DrawReferenceText("13000", 24, "Zzzz", false).rgba);
    });
}

// Refused text is not drawn, nothing is uploaded, and the texture that held text still knows
// it holds it: no upload to have it again.
TEST_F(TextureQRVTextUploadTest, RefusedTextIsNeitherDrawnNorUploaded)
{
    std::vector<RefusedText> cases_l = refusedTexts_c;
    for (RefusedText& case_l : TextsFarPastTheLimits())
    {
        cases_l.push_back(std::move(case_l));
    }
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(24));
        TextureQRV texture_l;
        ASSERT_TRUE(texture_l.LoadText(&font_l, "Kept"));
        for (const RefusedText& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            uploads_s = 0;
            subUploads_s = 0;
            drawn_s = 0;
            EXPECT_FALSE(texture_l.LoadText(&font_l, case_l.text));
            EXPECT_EQ(uploads_s + subUploads_s, 0);
            EXPECT_EQ(drawn_s, 0) << "refused text is not drawn";
            EXPECT_TRUE(texture_l.LoadText(&font_l, "Kept"));
            EXPECT_EQ(uploads_s + subUploads_s, 0);
            EXPECT_EQ(drawn_s, 0);
        }
    });
}

// Measured first, text wider than a texture is never drawn: with the damaged font it took half
// a gigabyte before the surface was refused. What fits is laid out and its pixels composed
// from its glyphs: SDL2_ttf draws none of it.
TEST_F(TextureQRVTextUploadTest, TextWiderThanATextureIsRefusedBeforeItIsDrawn)
{
    WithRenderingContext([] {
        FontQRV damaged_l;
        ASSERT_TRUE(damaged_l.LoadFont(fontOfGlyphsWiderThanAnyTexture_c, 20))
            << damaged_l.GetLoadError();
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(24));
        for (FontQRV* of_l : {&damaged_l, &font_l})
        {
            TextureQRV texture_l;
            drawn_s = 0;
            EXPECT_FALSE(texture_l.LoadText(of_l, of_l == &font_l ? std::string(800, 'W')
                                                                  : "Score 0123456789"));
            EXPECT_EQ(drawn_s, 0);
        }
        TextureQRV drawn_l;
        EXPECT_TRUE(drawn_l.LoadText(&font_l, "Score"));
        EXPECT_EQ(TextureImage(drawn_l).rgba, DrawReferenceText("Score", 24, "Latn", false).rgba);
        // The test's reference is drawn by SDL2_ttf directly, which is not counted: what is
        // counted is the framework's drawing, found by name, and laid-out text needs none.
        EXPECT_EQ(drawn_s, 0) << "laid-out text is not drawn by SDL2_ttf";
    });
}
} // namespace
