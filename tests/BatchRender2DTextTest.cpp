// Text drawn by the batched view, a quad of each glyph from its atlas in the frame it changed
// and its composed pixels afterwards, against the renderer's drawing of the same text
// texture's pixels: one label a case, drawn through both views in one running program and
// compared pixel by pixel. Where glyphs overlap, the texture holds their
// coverages or-ed into one texel, cut once, where the glyphs' quads are each cut and blended:
// only those texels may differ, and the test says how many pixels did.
#include "BatchRender2D.h"
#include "FontQRV.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "GlyphFace.h"
#include "QRV.h"
#include "Render2D.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TestFrames.h"
#include "TextLayout.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <iostream>
#include <vector>

namespace
{
struct TextCase
{
    const char* name;
    const char* text;
    int pixelSize;
    // As the font tells SDL2_ttf, for the test's own layout of the text.
    const char* script;
    bool rightToLeft;
    // Whole pixels a texel unless turned: a texel's edges then never meet a pixel's middle.
    float scale;
    float angle;
    std::array<float, 4> color;
    // The sprite shows the left half of the texture: it is drawn from the texture's pixels.
    bool leftHalf;
};

void PrintTo(const TextCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

const float labelX_c = 100.0f;
const float labelY_c = 120.0f;

class BatchRender2DTextTest : public FreshDirectory, public ::testing::WithParamInterface<TextCase>
{
protected:
    // The label over a grey square, drawn by the renderer and then by the batched view.
    void DrawBothWays()
    {
        const TextCase& case_l = GetParam();
        FontQRV font_l;
        TextureQRV texture_l;
        Sprite label_l(1);
        bool drawn_l = false;
        GameHooks game_l;
        game_l.initialize = [&] {
            ASSERT_TRUE(font_l.LoadDefaultFont(case_l.pixelSize)) << font_l.GetLoadError();
            ASSERT_TRUE(texture_l.LoadText(&font_l, case_l.text)) << texture_l.GetLoadError();
            width_m = texture_l.GetWidth();
            height_m = texture_l.GetHeight();
            label_l.SetTexture(&texture_l);
            const float right_l = labelX_c + case_l.scale * width_m * (case_l.leftHalf ? 0.5f : 1);
            const float bottom_l = labelY_c + case_l.scale * height_m;
            label_l.SetSpriteRectangle({{labelX_c, labelY_c, -0.5f}, {right_l, bottom_l, -0.5f}});
            label_l.SetCenterPoint({(labelX_c + right_l) / 2, (labelY_c + bottom_l) / 2, -0.5f});
            label_l.SetAngle(case_l.angle);
            label_l.SetColor(case_l.color[0], case_l.color[1], case_l.color[2], case_l.color[3]);
            if (case_l.leftHalf)
            {
                RectangleQRV half_l{{0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f}};
                label_l.SetTextureRectangle(half_l);
            }
            SpriteManager::spriteManager_i()->InitializeSprite(&label_l);
        };
        game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
            if (drawn_l)
            {
                return;
            }
            drawn_l = true;
            WindowManager* windows_l = WindowManager::winManager_i();
            render2DFrame_m = Redraw();
            windows_l->DetachView(Render2D::render2D_i());
            windows_l->AtachView(BatchRender2D::batchRender2D_i());
            batchFrame_m = Redraw();
            settledFrame_m = Redraw();
            windows_l->DetachView(BatchRender2D::batchRender2D_i());
            windows_l->AtachView(Render2D::render2D_i());
            SpriteManager::spriteManager_i()->DestorySprite(&label_l);
            QuitGame();
        };
        game_l.destroy = [] { BatchRender2D::batchRender2D_i()->DestroyBatchRender(); };
        RunGame(game_l);
        ASSERT_TRUE(drawn_l);
    }

    static Frame Redraw()
    {
        Render2D::render2D_i()->SetClearColor(0.3f, 0.3f, 0.3f, 1.0f);
        SpriteManager::spriteManager_i()->UpdateSprite();
        return Frame::ReadBackBuffer(QRV::qrv_i()->GetWindowWidth(),
                                     QRV::qrv_i()->GetWindowHeight());
    }

    // The texels where two glyphs both have coverage, from the text laid out again here.
    std::vector<bool> Overlaps() const
    {
        const TextCase& case_l = GetParam();
        std::vector<bool> overlaps_l(static_cast<std::size_t>(width_m) * height_m, false);
        std::vector<int> covering_l(overlaps_l.size(), 0);
        std::shared_ptr<GlyphFace> face_l =
            GlyphFace::Open(FontQRV::DefaultFontFile(), case_l.pixelSize, 0);
        TextLayout layout_l;
        EXPECT_EQ(layout_l.Lay(face_l, case_l.text, case_l.script, case_l.rightToLeft),
                  TextLayout::Outcome::laid);
        EXPECT_EQ(layout_l.Width(), width_m);
        EXPECT_EQ(layout_l.Height(), height_m);
        for (const PlacedGlyph& placed_l : layout_l.Glyphs())
        {
            for (int row_l = 0; row_l < placed_l.glyph_m->rows_m; ++row_l)
            {
                for (int column_l = 0; column_l < placed_l.glyph_m->width_m; ++column_l)
                {
                    const int x_l = placed_l.x_m + column_l;
                    const int y_l = placed_l.y_m + row_l;
                    if (x_l >= 0 && y_l >= 0 && x_l < width_m && y_l < height_m &&
                        placed_l.glyph_m->coverage_m[row_l * placed_l.glyph_m->width_m + column_l])
                    {
                        const std::size_t at_l = static_cast<std::size_t>(y_l) * width_m + x_l;
                        overlaps_l[at_l] = ++covering_l[at_l] > 1;
                    }
                }
            }
        }
        return overlaps_l;
    }

    Frame render2DFrame_m;
    // The text's first frame in the batched view, and the next, where it has stayed.
    Frame batchFrame_m;
    Frame settledFrame_m;
    int width_m = 0;
    int height_m = 0;
};

// Unturned, a pixel that differs shows a texel where glyphs overlap; turned, a few more may
// differ at the glyphs' edges, by rounding, as turned sprites do.
TEST_P(BatchRender2DTextTest, GlyphsLandWhereTheTexturesPixelsPutThem)
{
    DrawBothWays();
    const TextCase& case_l = GetParam();
    ASSERT_GT(width_m, 0);
    const std::vector<bool> overlaps_l = Overlaps();
    const int frameWidth_l = batchFrame_m.Width();
    const int frameHeight_l = batchFrame_m.Height();
    const Colour clear_l = render2DFrame_m.ColourAt(5, 5);
    int differing_l = 0;
    int elsewhere_l = 0;
    int lit_l = 0;
    for (int y_l = 0; y_l < frameHeight_l; ++y_l)
    {
        for (int x_l = 0; x_l < frameWidth_l; ++x_l)
        {
            const Colour drawn_l = render2DFrame_m.ColourAt(x_l, y_l);
            lit_l += drawn_l == clear_l ? 0 : 1;
            if (batchFrame_m.ColourAt(x_l, y_l) == drawn_l)
            {
                continue;
            }
            ++differing_l;
            const int column_l =
                static_cast<int>(std::floor((x_l + 0.5f - labelX_c) / case_l.scale));
            const int row_l = static_cast<int>(std::floor((y_l + 0.5f - labelY_c) / case_l.scale));
            const bool overlap_l = column_l >= 0 && row_l >= 0 && column_l < width_m &&
                                   row_l < height_m &&
                                   overlaps_l[static_cast<std::size_t>(row_l) * width_m + column_l];
            if (!overlap_l && case_l.angle == 0.0f && ++elsewhere_l <= 10)
            {
                ADD_FAILURE() << "pixel (" << x_l << ", " << y_l << ") differs, texel (" << column_l
                              << ", " << row_l
                              << ") of no overlap: " << batchFrame_m.ColourAt(x_l, y_l)
                              << " against " << drawn_l;
            }
        }
    }
    RecordProperty("differingPixels", differing_l);
    std::cout << case_l.name << ": " << differing_l << " of " << lit_l << " lit pixels differ"
              << std::endl;
    EXPECT_GT(lit_l, 20 * case_l.scale * case_l.scale);
    if (case_l.leftHalf)
    {
        EXPECT_EQ(differing_l, 0) << "drawn from the texture's pixels";
    }
    if (case_l.angle != 0.0f)
    {
        EXPECT_LE(differing_l * 100, lit_l) << "at most 1 % of what is drawn";
    }
    KeepFramesOfAFailure(render2DFrame_m, batchFrame_m);
}

// Text that stays is drawn as one quad of its pixels, composed from its glyphs in the atlas:
// the renderer's frame, but for a turned label's edges.
TEST_P(BatchRender2DTextTest, TextThatStaysIsDrawnAsItsPixels)
{
    DrawBothWays();
    const TextCase& case_l = GetParam();
    const int differing_l = settledFrame_m.CountDifferences(render2DFrame_m);
    std::cout << case_l.name << ": " << differing_l << " pixels differ" << std::endl;
    if (case_l.angle == 0.0f)
    {
        EXPECT_EQ(differing_l, 0);
    }
    else
    {
        EXPECT_LE(differing_l * 100, settledFrame_m.Width() * settledFrame_m.Height() / 100);
    }
    KeepFramesOfAFailure(render2DFrame_m, settledFrame_m);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, BatchRender2DTextTest,
    ::testing::Values(
        TextCase{"score", "Score 0123456789", 24, "Latn", false, 1.0f, 0.0f, {1, 1, 1, 1}, false},
        TextCase{"kernedAndTinted",
                 "AVAWAY Tofu ffi",
                 40,
                 "Latn",
                 false,
                 2.0f,
                 0.0f,
                 {1.0f, 0.5f, 0.25f, 1.0f},
                 false},
        TextCase{"arabicFaded",
                 "\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627"
                 "\u0644\u0645",
                 32,
                 "Arab",
                 true,
                 1.0f,
                 0.0f,
                 {1, 1, 1, 0.5f},
                 false},
        TextCase{"combiningMarks",
                 "e\u0301\u0302\u0323 a\u0308 Q\u0327",
                 36,
                 "Latn",
                 false,
                 3.0f,
                 0.0f,
                 {0.5f, 1.0f, 1.0f, 1.0f},
                 false},
        TextCase{"turned", "Turned 123", 24, "Latn", false, 1.5f, 30.0f, {1, 1, 0, 0.75f}, false},
        TextCase{"leftHalf", "Half of it", 24, "Latn", false, 2.0f, 0.0f, {1, 1, 1, 1}, true}),
    [](const ::testing::TestParamInfo<TextCase>& info_p) { return info_p.param.name; });
} // namespace
