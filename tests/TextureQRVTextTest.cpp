// Text in textures, on real OpenGL with the default font: the texture's size is the text's
// extent, its texels white with the glyphs' coverage in alpha, each script shaped in its own
// direction, accents placed alike whether precomposed or combining, and a sprite's colour
// tinting the text.
#include "BatchRender2D.h"
#include "FontQRV.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "QRV.h"
#include "ReferenceText.h"
#include "Render2D.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TestFrames.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{
const int size_c = 24;

class TextureQRVTextTest : public FreshDirectory
{
};

struct Shaped
{
    const char* name;
    const char* text;
    // What the text must be laid out as: an ISO 15924 script and a direction.
    const char* script;
    bool rightToLeft;
};

void PrintTo(const Shaped& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

const Shaped shaped_c[] = {
    {"Latin", "Score 123456", "Latn", false},
    {"Digits", "000120", "Zzzz", false},
    {"PrecomposedAccent", "Caf\u00E9 cr\u00E8me", "Latn", false},
    {"CombiningAccent", "Cafe\u0301 cre\u0300me", "Latn", false},
    {"Greek", "\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1", "Grek", false},
    {"Cyrillic", "\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440", "Cyrl", false},
    {"Arabic", "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", "Arab",
     true},
    {"Hebrew", "\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", "Hebr", true},
    {"ArabicAfterDigits", "2024 \u0633\u0644\u0627\u0645", "Arab", true},
};

class ShapedTextTest : public FreshDirectory, public ::testing::WithParamInterface<Shaped>
{
};

// The texture holds exactly what SDL2_ttf draws when told the script and direction: its size
// is the extent TTF_SizeUTF8 gives the text, and its texels are the same.
TEST_P(ShapedTextTest, TextureHoldsTheTextShapedInItsScriptAndDirection)
{
    const Shaped& case_l = GetParam();
    TextImage reference_l =
        DrawReferenceText(case_l.text, size_c, case_l.script, case_l.rightToLeft);
    ASSERT_GT(reference_l.width, 0);
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(size_c));
        TextureQRV texture_l;
        ASSERT_TRUE(texture_l.LoadText(&font_l, case_l.text)) << texture_l.GetLoadError();
        EXPECT_TRUE(texture_l.TextureLoaded());
        EXPECT_EQ(texture_l.GetLoadError(), "");
        EXPECT_EQ(texture_l.GetWidth(), reference_l.extentWidth);
        EXPECT_EQ(texture_l.GetHeight(), reference_l.extentHeight);
        TextImage texels_l = TextureImage(texture_l);
        EXPECT_EQ(texels_l.rgba, reference_l.rgba);
        EXPECT_GT(texels_l.Covered(), 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Scripts, ShapedTextTest, ::testing::ValuesIn(shaped_c),
                         [](const ::testing::TestParamInfo<Shaped>& info_p) {
                             return std::string(info_p.param.name);
                         });

TEST_F(TextureQRVTextTest, TexelsAreWhiteWithTheGlyphsCoverageInAlpha)
{
    WithRenderingContext([] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(size_c));
        int previous_l = 0;
        for (const char* text_l : {".", "A", "AB", "ABW"})
        {
            SCOPED_TRACE(text_l);
            TextureQRV texture_l;
            ASSERT_TRUE(texture_l.LoadText(&font_l, text_l));
            TextImage texels_l = TextureImage(texture_l);
            int opaque_l = 0;
            int partial_l = 0;
            for (std::size_t at_l = 0; at_l < texels_l.rgba.size(); at_l += 4)
            {
                ASSERT_EQ(texels_l.rgba[at_l], 255) << "texel " << at_l / 4;
                ASSERT_EQ(texels_l.rgba[at_l + 1], 255) << "texel " << at_l / 4;
                ASSERT_EQ(texels_l.rgba[at_l + 2], 255) << "texel " << at_l / 4;
                opaque_l += texels_l.rgba[at_l + 3] == 255 ? 1 : 0;
                partial_l += texels_l.rgba[at_l + 3] > 0 && texels_l.rgba[at_l + 3] < 255 ? 1 : 0;
            }
            EXPECT_GT(opaque_l, 0);
            EXPECT_GT(partial_l, 0) << "the edges are smoothed";
            EXPECT_LT(texels_l.Covered(), texels_l.width * texels_l.height) << "the rest is clear";
            EXPECT_GT(texels_l.Covered(), previous_l) << "more glyphs cover more";
            previous_l = texels_l.Covered();
        }
    });
}

// Text's pixels are made when a game first asks for the texture's name, perhaps in the middle
// of its own OpenGL: its binding and unpacking are left as they were, and the name shows the
// text, also when its font is gone by then.
TEST_F(TextureQRVTextTest, PixelsMadeWhenAskedForLeaveTheGamesOpenGlAsItWas)
{
    WithRenderingContext([] {
        TextureQRV texture_l;
        {
            FontQRV font_l;
            ASSERT_TRUE(font_l.LoadDefaultFont(size_c));
            ASSERT_TRUE(texture_l.LoadText(&font_l, "Score 42"));
        }
        GLuint own_l = 0;
        glGenTextures(1, &own_l);
        glBindTexture(GL_TEXTURE_2D, own_l);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLuint name_l = static_cast<GLuint>(texture_l.GetLoadedTextureID());
        GLint bound_l = 0;
        GLint alignment_l = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound_l);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment_l);
        EXPECT_EQ(static_cast<GLuint>(bound_l), own_l);
        EXPECT_EQ(alignment_l, 1);
        EXPECT_NE(name_l, own_l);
        EXPECT_EQ(glIsTexture(name_l), GL_TRUE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(1, &own_l);
        EXPECT_EQ(TextureImage(texture_l).rgba,
                  DrawReferenceText("Score 42", size_c, "Latn", false).rgba);
    });
}

// A shared texture on a sprite in either view: tinted, the text takes the tint's colour; a
// texel is drawn where its alpha is above a half, blended by its alpha.
TEST_F(TextureQRVTextTest, SpriteColourTintsTheTextInBothViews)
{
    FontQRV font_l;
    TextureQRV texture_l;
    Sprite plain_l(1);
    Sprite tinted_l(2);
    Frame frames_l[2];
    int drawnTexels_l = 0;
    bool drawn_l = false;
    GameHooks game_l;
    game_l.initialize = [&] {
        ASSERT_TRUE(font_l.LoadDefaultFont(40));
        ASSERT_TRUE(texture_l.LoadText(&font_l, "Score 42"));
        drawnTexels_l = TextureImage(texture_l).Covered(128);
        float width_l = static_cast<float>(texture_l.GetWidth());
        float height_l = static_cast<float>(texture_l.GetHeight());
        float y_l = 0;
        for (Sprite* sprite_l : {&plain_l, &tinted_l})
        {
            y_l += 100;
            sprite_l->SetTexture(&texture_l);
            sprite_l->SetSpriteRectangle({{100, y_l, 0}, {100 + width_l, y_l + height_l, 0}});
            sprite_l->SetCenterPoint({100 + width_l / 2, y_l + height_l / 2, 0});
            SpriteManager::spriteManager_i()->InitializeSprite(sprite_l);
        }
        tinted_l.SetColor(1.0f, 0.5f, 0.0f, 1.0f);
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        if (drawn_l)
        {
            return;
        }
        drawn_l = true;
        WindowManager* windows_l = WindowManager::winManager_i();
        for (Frame& frame_l : frames_l)
        {
            SpriteManager::spriteManager_i()->UpdateSprite();
            frame_l = Frame::ReadBackBuffer(QRV::qrv_i()->GetWindowWidth(),
                                            QRV::qrv_i()->GetWindowHeight());
            windows_l->DetachView(Render2D::render2D_i());
            windows_l->AtachView(BatchRender2D::batchRender2D_i());
        }
        windows_l->DetachView(BatchRender2D::batchRender2D_i());
        windows_l->AtachView(Render2D::render2D_i());
        QuitGame();
    };
    game_l.destroy = [&] {
        SpriteManager::spriteManager_i()->DestorySprite(&plain_l);
        SpriteManager::spriteManager_i()->DestorySprite(&tinted_l);
        BatchRender2D::batchRender2D_i()->DestroyBatchRender();
    };
    RunGame(game_l);
    ASSERT_TRUE(drawn_l);
    ASSERT_GT(drawnTexels_l, 0);
    for (const Frame& frame_l : frames_l)
    {
        SCOPED_TRACE(&frame_l == &frames_l[0] ? "Render2D" : "BatchRender2D");
        int plain_l = 0;
        int tinted_l = 0;
        for (int y_l = 0; y_l < frame_l.Height(); ++y_l)
        {
            for (int x_l = 0; x_l < frame_l.Width(); ++x_l)
            {
                Colour colour_l = frame_l.ColourAt(x_l, y_l);
                if (colour_l == black_c)
                {
                    continue;
                }
                // The plain text is grey where blended, the tinted orange.
                bool inTinted_l = y_l >= 200;
                (inTinted_l ? tinted_l : plain_l) += 1;
                if (inTinted_l)
                {
                    ASSERT_NEAR(colour_l.green, colour_l.red / 2, 1)
                        << x_l << ", " << y_l << ": " << colour_l;
                    ASSERT_EQ(colour_l.blue, 0) << x_l << ", " << y_l << ": " << colour_l;
                }
                else
                {
                    ASSERT_EQ(colour_l.red, colour_l.green)
                        << x_l << ", " << y_l << ": " << colour_l;
                    ASSERT_EQ(colour_l.red, colour_l.blue)
                        << x_l << ", " << y_l << ": " << colour_l;
                }
            }
        }
        EXPECT_EQ(plain_l, drawnTexels_l);
        EXPECT_EQ(tinted_l, drawnTexels_l);
        // Opaque texels show the colour itself.
        int fullyTinted_l = 0;
        for (int y_l = 200; y_l < frame_l.Height(); ++y_l)
        {
            for (int x_l = 0; x_l < frame_l.Width(); ++x_l)
            {
                fullyTinted_l += frame_l.ColourAt(x_l, y_l).red == 255 ? 1 : 0;
            }
        }
        EXPECT_GT(fullyTinted_l, 0);
        EXPECT_EQ(fullyTinted_l, frame_l.Count(white_c, 0, 0, frame_l.Width(), 200));
    }
}
TextImage TextOf(FontQRV& font_p, const std::string& text_p)
{
    TextureQRV texture_l;
    EXPECT_TRUE(texture_l.LoadText(&font_p, text_p)) << texture_l.GetLoadError();
    return TextureImage(texture_l);
}

// A word, a space and a row of slender letters at least as wide: the word is first, so nearly
// all of its ink lies in the last columns of a right-to-left text (as many as the word alone
// is wide), where laid out left to right it would lie in the first.
TEST_F(TextureQRVTextTest, RightToLeftTextPutsItsFirstWordAtTheRight)
{
    struct Case
    {
        const char* name;
        std::string first;
        std::string slender;
        const char* script;
    };
    const Case cases_l[] = {{"Hebrew", "\u05E9\u05DC\u05D5\u05DD", "\u05D5", "Hebr"},
                            {"Arabic", "\u0634\u0645\u0633", "\u0627", "Arab"}};
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(size_c));
        for (const Case& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            TextImage word_l = TextOf(font_l, case_l.first);
            const long ink_l = word_l.AlphaInColumns(0, word_l.width);
            std::string text_l = case_l.first + " ";
            for (int letter_l = 0; letter_l < 12; ++letter_l)
            {
                text_l += case_l.slender;
            }
            TextImage shaped_l = TextOf(font_l, text_l);
            ASSERT_GE(shaped_l.width, 2 * word_l.width) << "the halves do not overlap";
            EXPECT_GT(shaped_l.AlphaInColumns(shaped_l.width - word_l.width, shaped_l.width),
                      ink_l * 95 / 100);
            TextImage leftToRight_l = DrawReferenceText(text_l, size_c, case_l.script, false);
            EXPECT_GT(leftToRight_l.AlphaInColumns(0, word_l.width), ink_l * 95 / 100);
        }
    });
}

// The longest run of covered texels along any row.
int LongestRun(const TextImage& image_p)
{
    int longest_l = 0;
    for (int y_l = 0; y_l < image_p.height; ++y_l)
    {
        int run_l = 0;
        for (int x_l = 0; x_l < image_p.width; ++x_l)
        {
            bool covered_l =
                image_p.rgba[(static_cast<std::size_t>(y_l) * image_p.width + x_l) * 4 + 3] > 0;
            run_l = covered_l ? run_l + 1 : 0;
            longest_l = std::max(longest_l, run_l);
        }
    }
    return longest_l;
}

// Three seens joined are one stroke along the baseline, narrower than three seens apart, each
// with its tail, as they come out with no script and no direction.
TEST_F(TextureQRVTextTest, ArabicLettersTakeTheirJoinedForms)
{
    const std::string seens_l = "\u0633\u0633\u0633";
    TextImage apart_l = DrawReferenceText(seens_l, size_c, "Zzzz", false);
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(size_c));
        TextImage joined_l = TextOf(font_l, seens_l);
        TextImage one_l = TextOf(font_l, "\u0633");
        EXPECT_NE(joined_l.rgba, apart_l.rgba);
        EXPECT_LT(joined_l.width, apart_l.width);
        EXPECT_LT(joined_l.width, 3 * one_l.width);
        EXPECT_GT(LongestRun(joined_l), joined_l.width * 3 / 4) << "one stroke";
        EXPECT_LT(LongestRun(apart_l), apart_l.width / 2) << "three letters apart";
    });
}

// A combining accent after its letter is drawn as the precomposed letter is.
TEST_F(TextureQRVTextTest, CombiningAccentsLookLikePrecomposedLetters)
{
    struct Pair
    {
        const char* combining;
        const char* precomposed;
        const char* bare;
    };
    const Pair pairs_l[] = {
        {"e\u0301", "\u00E9", "e"},           {"a\u0300", "\u00E0", "a"},
        {"n\u0303", "\u00F1", "n"},           {"Cafe\u0301", "Caf\u00E9", "Cafe"},
        {"\u03B1\u0301", "\u03AC", "\u03B1"}, {"\u0438\u0306", "\u0439", "\u0438"}};
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(size_c));
        for (const Pair& pair_l : pairs_l)
        {
            SCOPED_TRACE(pair_l.precomposed);
            TextImage combining_l = TextOf(font_l, pair_l.combining);
            TextImage precomposed_l = TextOf(font_l, pair_l.precomposed);
            ASSERT_EQ(combining_l.width, precomposed_l.width);
            ASSERT_EQ(combining_l.height, precomposed_l.height);
            int differing_l = 0;
            for (std::size_t at_l = 3; at_l < combining_l.rgba.size(); at_l += 4)
            {
                differing_l += std::abs(combining_l.rgba[at_l] - precomposed_l.rgba[at_l]) > 32;
            }
            EXPECT_LE(differing_l * 100, combining_l.width * combining_l.height)
                << "at most 1 % of the texels may differ";
            EXPECT_GT(combining_l.Covered(), TextOf(font_l, pair_l.bare).Covered())
                << "the accent is drawn";
        }
    });
}

// Text at the limits is drawn: a letter with eight accents, and at one pixel, where a letter
// advances one, a line of 8192 letters of eight marks each, as many code points as may be.
TEST_F(TextureQRVTextTest, TextAtTheLimitsIsDrawn)
{
    const std::string marks_l = "\u0300\u0301\u0302\u0303\u0304\u0306\u0307\u0308";
    std::string line_l;
    for (int letter_l = 0; letter_l < 8192; ++letter_l)
    {
        line_l += "a" + marks_l;
    }
    ASSERT_EQ(line_l.size(), 8192u * 17);
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadDefaultFont(size_c));
        TextureQRV accented_l;
        ASSERT_TRUE(accented_l.LoadText(&font_l, "a" + marks_l)) << accented_l.GetLoadError();
        EXPECT_GT(TextureImage(accented_l).Covered(), TextOf(font_l, "a").Covered());
        FontQRV smallest_l;
        ASSERT_TRUE(smallest_l.LoadDefaultFont(1));
        TextureQRV wide_l;
        ASSERT_TRUE(wide_l.LoadText(&smallest_l, line_l)) << wide_l.GetLoadError();
        EXPECT_EQ(wide_l.GetWidth(), 8192);
        EXPECT_FALSE(wide_l.LoadText(&smallest_l, line_l + "a"));
        EXPECT_NE(wide_l.GetLoadError().find("more than 73728 code points"), std::string::npos)
            << wide_l.GetLoadError();
    });
}
} // namespace
