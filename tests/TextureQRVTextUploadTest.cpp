// What text costs the texture: the same text in the same font is not drawn again, new text
// reuses the texture's OpenGL name (into the storage it has when the size is the same), and
// refused text leaves the texture as it was. This executable is linked with --wrap for
// glTexImage2D, glTexSubImage2D, glGenTextures and TTF_RenderUTF8_Blended: uploads, new
// texture names and texts drawn are counted.
#include "FontQRV.h"
#include "FreshDirectory.h"
#include "ImageFiles.h"
#include "ReferenceText.h"
#include "TestFrames.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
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

    SDL_Surface* __real_TTF_RenderUTF8_Blended(TTF_Font* font_p, const char* text_p,
                                               SDL_Color colour_p);
    SDL_Surface* __wrap_TTF_RenderUTF8_Blended(TTF_Font* font_p, const char* text_p,
                                               SDL_Color colour_p)
    {
        ++drawn_s;
        return __real_TTF_RenderUTF8_Blended(font_p, text_p, colour_p);
    }
}

namespace
{
class TextureQRVTextUploadTest : public FreshDirectory
{
};

struct Step
{
    const char* what;
    std::function<bool()> run;
    int uploads;
    int subUploads;
    int newNames;
};

// Each step's uploads and new names are counted; the texture keeps one name throughout but for
// the image, which LoadTexture loads under a new one.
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
            EXPECT_EQ(uploads_s, step_l.uploads);
            EXPECT_EQ(subUploads_s, step_l.subUploads);
            EXPECT_EQ(newNames_s, step_l.newNames);
            if (name_l != 0 && step_l.newNames == 0)
            {
                EXPECT_EQ(texture_l.GetLoadedTextureID(), name_l);
            }
            name_l = texture_l.GetLoadedTextureID();
            EXPECT_EQ(glIsTexture(static_cast<GLuint>(name_l)), GL_TRUE);
        }
        EXPECT_EQ(TextureImage(texture_l).rgba,
                  DrawReferenceText("Score 0000200", 30, "Latn", false).rgba);
    });
}

// A score set to a new value on each of a thousand ticks takes no new name, is uploaded whole
// only when its size changes, and leaves the texture holding the last value.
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
            resized_l += texture_l.GetWidth() != width_l ? 1 : 0;
        }
        EXPECT_EQ(newNames_s, 0);
        EXPECT_EQ(uploads_s, resized_l);
        EXPECT_EQ(subUploads_s, 1000 - resized_l);
        EXPECT_GT(resized_l, 0);
        EXPECT_EQ(texture_l.GetLoadedTextureID(), name_l);
        EXPECT_EQ(TextureImage(texture_l).rgba, DrawReferenceText("7000", 24, "Zzzz", false).rgba);
    });
}

std::string Repeated(const std::string& text_p, std::size_t times_p)
{
    std::string repeated_l;
    for (std::size_t time_l = 0; time_l < times_p; ++time_l)
    {
        repeated_l += text_p;
    }
    return repeated_l;
}

struct RefusedText
{
    const char* name;
    std::string text;
    const char* reason;
};

const std::vector<RefusedText> refusedTexts_c = {
    {"empty", "", "the text is empty"},
    {"overlong slash", "a\xC0\xAF",
     "the text is not UTF-8: an overlong encoding of U+002F at byte 1"},
    {"overlong in three bytes", "\xE0\x80\xAF", "an overlong encoding of U+002F at byte 0"},
    {"overlong euro", "\xF0\x82\x82\xAC", "an overlong encoding of U+20AC at byte 0"},
    {"high surrogate", "ab\xED\xA0\x80", "a surrogate (U+D800) at byte 2"},
    {"low surrogate", "\xED\xBF\xBF", "a surrogate (U+DFFF) at byte 0"},
    {"cut at the end", "abc\xE2\x82", "a sequence of 3 bytes cut short after 2 at byte 3"},
    {"cut before a letter", "\xE2\x82x", "a sequence of 3 bytes cut short after 2 at byte 0"},
    {"four bytes cut", "\xF0\x9F\x98", "a sequence of 4 bytes cut short after 3 at byte 0"},
    {"stray continuation", "a\x80", "a continuation byte (0x80) with no lead at byte 1"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", "a code point above U+10FFFF (0x110000) at byte 0"},
    {"lead F5", "\xF5\x80\x80\x80", "a code point above U+10FFFF (0x140000) at byte 0"},
    {"byte FF", "ok\xFF", "0xFF, which never occurs in UTF-8 at byte 2"},
    {"NUL inside", std::string("a\0b", 3), "a NUL character at byte 1"},
    {"wider than a texture", std::string(800, 'W'), "textures are limited to 8192 \u00D7 8192"},
    {"nine accents on a letter", "e" + Repeated("\u0301", 9),
     "more than 8 combining marks or zero-width characters on one character (at byte 17)"},
    {"nine marks of the combining blocks",
     "x\u0300\u1AB0\u1DC0\u20D0\uFE20\u036F\u1AFF\u1DFF\u20FF", "on one character (at byte 23)"},
    {"marks and joiners", "a" + Repeated("\u0301\u200D", 4) + "\u05B0",
     "on one character (at byte 21)"},
    {"Hebrew points", "\u05E9" + Repeated("\u05B0", 9), "on one character (at byte 18)"},
    {"more code points than a line holds",
     std::string(TextureQRV::largestTextCodePoints_c + 1, 'a'),
     "the text holds more than 73728 code points, more than a line holds (at byte 73728)"},
    {"more bytes than a line holds", std::string(TextureQRV::largestTextBytes_c + 1, '.'),
     "the text is 294913 bytes long; a line holds at most 294912 bytes (73728 code points)"},
    {"past the limit before it is not UTF-8", std::string(73729, 'a') + "\xFF",
     "more than 73728 code points"},
    {"not UTF-8 before the limit", std::string(1000, 'a') + "\xFF" + std::string(80000, 'a'),
     "the text is not UTF-8: 0xFF, which never occurs in UTF-8 at byte 1000"},
};

// Each refusal names its fault; a texture that held text still holds it, under the same name,
// with the same size and texels, and still knows it holds it (no upload to have it again).
TEST_F(TextureQRVTextUploadTest, RefusedTextKeepsWhatTheTextureHeld)
{
    WithRenderingContext([] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(24));
        TextureQRV texture_l;
        ASSERT_TRUE(texture_l.LoadText(&font_l, "Kept"));
        const int name_l = texture_l.GetLoadedTextureID();
        const TextImage kept_l = TextureImage(texture_l);
        for (const RefusedText& case_l : refusedTexts_c)
        {
            SCOPED_TRACE(case_l.name);
            TextureQRV fresh_l;
            EXPECT_FALSE(fresh_l.LoadText(&font_l, case_l.text));
            EXPECT_FALSE(fresh_l.TextureLoaded());
            EXPECT_NE(fresh_l.GetLoadError().find(case_l.reason), std::string::npos)
                << fresh_l.GetLoadError();

            uploads_s = 0;
            subUploads_s = 0;
            drawn_s = 0;
            EXPECT_FALSE(texture_l.LoadText(&font_l, case_l.text));
            EXPECT_EQ(texture_l.GetLoadError(), fresh_l.GetLoadError());
            EXPECT_EQ(uploads_s + subUploads_s, 0);
            EXPECT_EQ(drawn_s, 0) << "refused text is not drawn";
            EXPECT_TRUE(texture_l.TextureLoaded());
            EXPECT_EQ(texture_l.GetLoadedTextureID(), name_l);
            EXPECT_EQ(texture_l.GetWidth(), kept_l.width);
            EXPECT_EQ(texture_l.GetHeight(), kept_l.height);
            EXPECT_EQ(TextureImage(texture_l).rgba, kept_l.rgba);
            EXPECT_TRUE(texture_l.LoadText(&font_l, "Kept"));
            EXPECT_EQ(uploads_s + subUploads_s, 0);
            EXPECT_EQ(texture_l.GetLoadError(), "");
        }
    });
}

// Text far past the limits, as long as an attacker may make it: refused in the time a few
// bytes take, the byte limit without a look at the text, the run of accents at its ninth.
TEST_F(TextureQRVTextUploadTest, TextPastTheLimitsIsRefusedAtOnceWhateverItsLength)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases_l[] = {
        {"128 MiB of 'a'", std::string(std::size_t(128) << 20, 'a'),
         "the text is 134217728 bytes long"},
        {"a million accents", "a" + Repeated("\u0301", 1000000), "the text is 2000001 bytes long"},
        {"140,000 accents", "a" + Repeated("\u0301", 140000),
         "more than 8 combining marks or zero-width characters on one character (at byte 17)"},
    };
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(24));
        TextureQRV texture_l;
        ASSERT_TRUE(texture_l.LoadText(&font_l, "Kept"));
        const TextImage kept_l = TextureImage(texture_l);
        for (const Case& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            uploads_s = 0;
            subUploads_s = 0;
            auto start_l = std::chrono::steady_clock::now();
            EXPECT_FALSE(texture_l.LoadText(&font_l, case_l.text));
            double milliseconds_l = std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start_l)
                                        .count();
            EXPECT_NE(texture_l.GetLoadError().find(case_l.reason), std::string::npos)
                << texture_l.GetLoadError();
            // Ten times the 10 ms a refusal may take, for a loaded machine.
            EXPECT_LT(milliseconds_l, 100.0);
            EXPECT_EQ(uploads_s + subUploads_s, 0);
            EXPECT_EQ(TextureImage(texture_l).rgba, kept_l.rgba);
        }
    });
}

// A damaged font whose glyphs are each wider than 7,000 pixels at 20: drawing a score with it
// took half a gigabyte before the surface was refused. Measured first, it is never drawn.
TEST_F(TextureQRVTextUploadTest, TextWiderThanATextureIsRefusedBeforeItIsDrawn)
{
    WithRenderingContext([] {
        FontQRV damaged_l;
        ASSERT_TRUE(damaged_l.LoadFont(
            ORRIVANE_FUZZ_REGRESSIONS "/fonts/cff-glyphs-wider-than-any-texture.otf", 20))
            << damaged_l.GetLoadError();
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(24));
        for (FontQRV* of_l : {&damaged_l, &font_l})
        {
            TextureQRV texture_l;
            drawn_s = 0;
            EXPECT_FALSE(texture_l.LoadText(of_l, of_l == &font_l ? std::string(800, 'W')
                                                                  : "Score 0123456789"));
            EXPECT_NE(texture_l.GetLoadError().find("textures are limited to 8192"),
                      std::string::npos)
                << texture_l.GetLoadError();
            EXPECT_EQ(drawn_s, 0);
        }
        TextureQRV drawn_l;
        EXPECT_TRUE(drawn_l.LoadText(&font_l, "Score"));
        EXPECT_EQ(drawn_s, 1) << "what fits is drawn once";
    });
}

TEST_F(TextureQRVTextUploadTest, TextNeedsALoadedFont)
{
    WithRenderingContext([] {
        FontQRV loaded_l;
        ASSERT_TRUE(loaded_l.LoadDefaultFont(24));
        FontQRV unloaded_l;
        FontQRV failed_l;
        EXPECT_FALSE(failed_l.LoadFont("missing.ttf", 24));
        struct Case
        {
            const char* name;
            FontQRV* font;
            std::string reason;
        };
        const Case cases_l[] = {
            {"no font", nullptr, "no font was given for the text"},
            {"font never loaded", &unloaded_l, "the font is not loaded"},
            {"font whose load failed", &failed_l,
             "the font is not loaded: cannot load the font 'missing.ttf': no such file"},
        };
        TextureQRV texture_l;
        ASSERT_TRUE(texture_l.LoadText(&loaded_l, "Kept"));
        const TextImage kept_l = TextureImage(texture_l);
        for (const Case& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            EXPECT_FALSE(texture_l.LoadText(case_l.font, "Kept"));
            EXPECT_EQ(texture_l.GetLoadError(), case_l.reason);
            EXPECT_EQ(TextureImage(texture_l).rgba, kept_l.rgba);
        }
    });
}

TEST_F(TextureQRVTextUploadTest, TextWithoutARenderingContextIsRefused)
{
    FontQRV font_l;
    ASSERT_TRUE(font_l.LoadDefaultFont(24)) << "a font needs no rendering context";
    TextureQRV texture_l;
    EXPECT_FALSE(texture_l.LoadText(&font_l, "Score"));
    EXPECT_FALSE(texture_l.TextureLoaded());
    EXPECT_NE(texture_l.GetLoadError().find("no rendering context"), std::string::npos);
}
} // namespace
