// Text a texture refuses: each refusal names its fault, at once however long the text, and a
// texture that held text still holds it. What a refusal costs in uploads and drawing is
// counted in TextureQRVTextUploadTest.cpp.
#include "ExecutableFile.h"
#include "FontQRV.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "ReferenceText.h"
#include "RefusedTexts.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace
{
class TextureQRVTextRefusalTest : public FreshDirectory
{
};

// A texture that held text still holds it, under the same name, with the same size and
// texels, and still knows it holds it.
TEST_F(TextureQRVTextRefusalTest, RefusedTextKeepsWhatTheTextureHeld)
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

            EXPECT_FALSE(texture_l.LoadText(&font_l, case_l.text));
            EXPECT_EQ(texture_l.GetLoadError(), fresh_l.GetLoadError());
            EXPECT_TRUE(texture_l.TextureLoaded());
            EXPECT_EQ(texture_l.GetLoadedTextureID(), name_l);
            EXPECT_EQ(texture_l.GetWidth(), kept_l.width);
            EXPECT_EQ(texture_l.GetHeight(), kept_l.height);
            EXPECT_EQ(TextureImage(texture_l).rgba, kept_l.rgba);
            EXPECT_TRUE(texture_l.LoadText(&font_l, "Kept"));
            EXPECT_EQ(texture_l.GetLoadError(), "");
        }
    });
}

// Refused in the time a few bytes take, the byte limit without a look at the text, the run of
// accents at its ninth.
TEST_F(TextureQRVTextRefusalTest, TextPastTheLimitsIsRefusedAtOnceWhateverItsLength)
{
    const std::vector<RefusedText> cases_l = TextsFarPastTheLimits();
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(24));
        TextureQRV texture_l;
        ASSERT_TRUE(texture_l.LoadText(&font_l, "Kept"));
        const TextImage kept_l = TextureImage(texture_l);
        for (const RefusedText& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            auto start_l = std::chrono::steady_clock::now();
            EXPECT_FALSE(texture_l.LoadText(&font_l, case_l.text));
            double milliseconds_l = std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start_l)
                                        .count();
            EXPECT_NE(texture_l.GetLoadError().find(case_l.reason), std::string::npos)
                << texture_l.GetLoadError();
            // Ten times the 10 ms a refusal may take, for a loaded machine.
            EXPECT_LT(milliseconds_l, 100.0);
            EXPECT_EQ(TextureImage(texture_l).rgba, kept_l.rgba);
        }
    });
}

// Text of a damaged font whose glyphs are far too wide, and too much text of the default font,
// is refused as larger than a texture; text that fits is drawn.
TEST_F(TextureQRVTextRefusalTest, TextWiderThanATextureIsRefused)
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
            EXPECT_FALSE(texture_l.LoadText(of_l, of_l == &font_l ? std::string(800, 'W')
                                                                  : "Score 0123456789"));
            EXPECT_NE(texture_l.GetLoadError().find("textures are limited to 8192"),
                      std::string::npos)
                << texture_l.GetLoadError();
            EXPECT_FALSE(texture_l.TextureLoaded());
        }
        TextureQRV drawn_l;
        EXPECT_TRUE(drawn_l.LoadText(&font_l, "Score")) << drawn_l.GetLoadError();
    });
}

TEST_F(TextureQRVTextRefusalTest, TextNeedsALoadedFont)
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
             "the font is not loaded: cannot load the font 'missing.ttf': no such file (looked for "
             "in the working directory '" +
                 std::filesystem::current_path().string() + "' and in the program's folder '" +
                 ExecutableFile::Folder() + "')"},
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

TEST_F(TextureQRVTextRefusalTest, TextWithoutARenderingContextIsRefused)
{
    FontQRV font_l;
    ASSERT_TRUE(font_l.LoadDefaultFont(24)) << "a font needs no rendering context";
    TextureQRV texture_l;
    EXPECT_FALSE(texture_l.LoadText(&font_l, "Score"));
    EXPECT_FALSE(texture_l.TextureLoaded());
    EXPECT_NE(texture_l.GetLoadError().find("no rendering context"), std::string::npos);
}
} // namespace
