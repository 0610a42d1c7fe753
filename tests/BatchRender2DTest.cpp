// The batched view against the renderer: each scene drawn through both views in one running
// program, read back from the real rendering context and compared pixel by pixel.
#include "BatchRender2D.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "QRV.h"
#include "Render2D.h"
#include "SpriteManager.h"
#include "SpriteScene.h"
#include "TestFrames.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <iostream>

namespace
{
// The depth goes into the top-left corner alone; the lower-right corner's z stays 0. Middle reads
// z from the top-left corner too, so a scene sets a sprite's depth in this one place.
RectangleQRV Rectangle(float x1_p, float y1_p, float x2_p, float y2_p, float z_p = 0.0f)
{
    return RectangleQRV{{x1_p, y1_p, z_p}, {x2_p, y2_p, 0.0f}};
}

// Half-way between the two corners, at the top-left corner's depth: (100, 100) to (200, 120) gives
// (150, 110), the centre that the quarter turn about the middle passes in.
PointQRV Middle(const RectangleQRV& rectangle_p)
{
    return PointQRV{(rectangle_p.topLeft_m.xCor_m + rectangle_p.lowerRight_m.xCor_m) / 2,
                    (rectangle_p.topLeft_m.yCor_m + rectangle_p.lowerRight_m.yCor_m) / 2,
                    rectangle_p.topLeft_m.zCor_m};
}

// A visible sprite that turns about its own middle. texture_p is an index into the scene's
// textures, or noTexture_c or unloadedTexture_c. A scene that wants another centre, or a hidden
// sprite, changes the result afterwards.
SpriteDescription Solid(const RectangleQRV& rectangle_p, int texture_p, float angle_p = 0.0f,
                        bool hookDraws_p = false)
{
    return SpriteDescription{rectangle_p, Middle(rectangle_p), angle_p, texture_p,
                             true,        hookDraws_p};
}

// All four texels are equal, so neither filtering nor the texture coordinates can change the
// colour drawn. The vector needs round brackets: in braces, 4 and the colour would become two
// elements.
TextureDescription OneColour(std::uint32_t rgba_p)
{
    return TextureDescription{2, 2, std::vector<std::uint32_t>(4, rgba_p)};
}

// Colours are written as red, green, blue, alpha from the highest byte down, so 0xFF0000FF is
// opaque red.
const TextureDescription white_c = OneColour(0xFFFFFFFF);
const TextureDescription redTexture_c = OneColour(0xFF0000FF);
const TextureDescription greenTexture_c = OneColour(0x00FF00FF);

// Two 40 × 40 squares that share a 20 × 20 corner: 1600 + 1600 - 400 = 2800 lit pixels whichever
// lies on top. The count is therefore the same at every depth, and only the pixel comparison tells
// which one won the overlap.
SceneDescription DepthScene(float depthA_p, float depthB_p)
{
    // A (red) is initialised first, so it is drawn last.
    return SceneDescription{{redTexture_c, greenTexture_c},
                            {Solid(Rectangle(300, 300, 340, 340, depthA_p), 0),
                             Solid(Rectangle(320, 320, 360, 360, depthB_p), 1)}};
}

// A bar of 100 × 20, so about 2000 lit pixels once turned; the cases allow 1900 to 2100 for
// rounding at the edges. The centre that Solid worked out is replaced by the one given.
SceneDescription QuarterTurn(PointQRV centre_p)
{
    SpriteDescription bar_l = Solid(Rectangle(100, 100, 200, 120), 0, 90.0f);
    bar_l.centre = centre_p;
    return SceneDescription{{white_c}, {bar_l}};
}

// Three overlapping sprites at one depth; the middle one's hook draws, and the one drawn
// after it covers part of what the hook drew. Runs of other textures around it.
SceneDescription HookScene(float angle_p)
{
    // Drawing runs from the last entry to the first. The three 80 × 80 sprites cover 14200 pixels
    // together and the three small ones 4800, so the sprites alone light 19000 when unturned,
    // within the case's 15000 to 20000.
    return SceneDescription{{redTexture_c, greenTexture_c, white_c},
                            {Solid(Rectangle(500, 200, 540, 240), 2, angle_p),
                             Solid(Rectangle(220, 200, 300, 280), 0, angle_p),
                             Solid(Rectangle(250, 230, 330, 310), 1, angle_p, true),
                             Solid(Rectangle(280, 260, 360, 340), 0, angle_p),
                             Solid(Rectangle(100, 400, 140, 440), 2, angle_p),
                             Solid(Rectangle(600, 400, 640, 440), 0, angle_p, true)}};
}

// Takes the description by value and returns the changed copy, so Solid, Cell and Tinted can be
// nested in one expression.
SpriteDescription Tinted(SpriteDescription sprite_p, std::array<float, 4> color_p)
{
    sprite_p.color = color_p;
    return sprite_p;
}

// from_p and to_p are fractions of the sheet's width, and the cell takes its full height. On the
// four-texel sheet, 0.25 to 0.5 is the second texel.
SpriteDescription Cell(SpriteDescription sprite_p, float from_p, float to_p)
{
    sprite_p.ownTextureRectangle = true;
    sprite_p.textureRectangle = Rectangle(from_p, 0, to_p, 1);
    return sprite_p;
}

// Four texels across: red, green, blue, and white at alpha 200.
const TextureDescription sheet_c{4, 1, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFC8}};

// Each 40 × 40, left to right: white tinted red; white at half alpha; the sheet's second
// cell (green); its third (blue) tinted at half alpha; its fourth tinted at half alpha (its
// texels' alpha 200 × 0.5 is above the halved threshold); the second cell again, which
// shares the run.
SceneDescription TintAndSheetScene()
{
    // The squares stand 50 apart and are 40 wide, so none overlap and the lit count is exactly 6 ×
    // 1600. The positions matter: the test of tints and cells reads pixels at fixed places inside
    // them.
    return SceneDescription{
        {white_c, sheet_c},
        {Tinted(Solid(Rectangle(100, 100, 140, 140), 0), {1, 0, 0, 1}),
         Tinted(Solid(Rectangle(150, 100, 190, 140), 0), {1, 1, 1, 0.5f}),
         Cell(Solid(Rectangle(200, 100, 240, 140), 1), 0.25f, 0.5f),
         Tinted(Cell(Solid(Rectangle(250, 100, 290, 140), 1), 0.5f, 0.75f), {1, 1, 1, 0.5f}),
         Tinted(Cell(Solid(Rectangle(300, 100, 340, 140), 1), 0.75f, 1.0f), {1, 1, 1, 0.5f}),
         Cell(Solid(Rectangle(350, 100, 390, 140), 1), 0.25f, 0.5f)}};
}

// Five texels across, of alpha 0, 127, 129, 200 and 255, under sprites of alpha 1, 0.5 and
// 0.1, 20 × 20 pixels a texel.
SceneDescription FadedOverCutTexels()
{
    const TextureDescription texels_l{
        5, 1, {0xFF000000, 0x00FF007F, 0x0000FF81, 0xFFFF00C8, 0x00FFFFFF}};
    SceneDescription scene_l{{texels_l}, {}};
    const float alphas_l[3] = {1.0f, 0.5f, 0.1f};
    for (int row_l = 0; row_l < 3; ++row_l)
    {
        float y_l = 100.0f + 30.0f * row_l;
        scene_l.sprites.push_back(
            Tinted(Solid(Rectangle(100, y_l, 200, y_l + 20), 0), {1, 1, 1, alphas_l[row_l]}));
    }
    return scene_l;
}

// Sixteen textures of a colour each, a sprite of each in turn, overlapping at differing
// depths: in the atlas they are one run, and the frame is the renderer's.
SceneDescription SixteenTexturesInterleaved(float angle_p)
{
    SceneDescription scene_l;
    for (std::uint32_t texture_l = 0; texture_l < 16; ++texture_l)
    {
        scene_l.textures.push_back(OneColour(((0x11u * texture_l) << 24) |
                                             ((0xF0u - 0x0Du * texture_l) << 16) |
                                             ((0x40u + 0x0Bu * texture_l) << 8) | 0xFFu));
    }
    for (int i_l = 0; i_l < 96; ++i_l)
    {
        float x_l = 40.0f + 45.0f * (i_l % 16);
        float y_l = 40.0f + 35.0f * (i_l / 16);
        scene_l.sprites.push_back(Solid(
            Rectangle(x_l, y_l, x_l + 60, y_l + 50, -0.01f * static_cast<float>((i_l * 7) % 13)),
            i_l % 16, angle_p));
    }
    return scene_l;
}

struct ComparisonCase
{
    const char* name;
    // A plain function pointer, so the scene is built when its test runs and not when the cases
    // are registered. Named functions and lambdas without captures both fit; a lambda that
    // captures does not.
    SceneDescription (*scene)();
    // Rotated scenes may differ at edges; the others must come out identical.
    bool rotated;
    // Bounds on the pixels that are not black, and the least of the hooks' colour.
    int minLit;
    // Equal bounds demand an exact count, and 0 with 0 demands a wholly black frame.
    int maxLit;
    // Counted in the batched view's frame only; 0 asks for nothing.
    int minHookPixels;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const ComparisonCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

// DrawBothWays runs a whole game and leaves two frames and two lists of hook calls in the members.
// The tests call it first and compare those afterwards, when the game has ended.
class BatchRender2DComparisonTest : public FreshDirectory,
                                    public ::testing::WithParamInterface<ComparisonCase>
{
protected:
    // One frame, drawn through the renderer and then through the batched view.
    void DrawBothWays(SpriteScene& scene_p)
    {
        // Keeps the drawing to one call of the update hook however often the loop calls it, and
        // shows after RunGame that the hook ran at all.
        bool drawn_l = false;
        GameHooks game_l;
        game_l.initialize = [&] { scene_p.Load(); };
        game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
            if (drawn_l)
            {
                return;
            }
            drawn_l = true;
            WindowManager* windows_l = WindowManager::winManager_i();
            // The renderer is the view attached from the start, so the first redraw needs no
            // switch.
            render2DFrame_m = Redraw(scene_p, render2DHooks_m);
            // One view has to leave before the other joins. With both attached, a single update
            // would draw through both, and neither the frame nor the hook calls would belong to
            // one view.
            windows_l->DetachView(Render2D::render2D_i());
            windows_l->AtachView(BatchRender2D::batchRender2D_i());
            batchFrame_m = Redraw(scene_p, batchHooks_m);
            // Puts the views back as the game had them before it ends.
            windows_l->DetachView(BatchRender2D::batchRender2D_i());
            windows_l->AtachView(Render2D::render2D_i());
            QuitGame();
        };
        // The batched view was attached by hand and is detached again by now, so the game destroys
        // it itself, in its own hook.
        game_l.destroy = [] { BatchRender2D::batchRender2D_i()->DestroyBatchRender(); };
        RunGame(game_l);
        ASSERT_TRUE(drawn_l);
    }

    // Anything but black first, so the view's own clear is what the frame shows.
    static Frame Redraw(SpriteScene& scene_p, std::vector<int>& hooks_p)
    {
        // Both clears are chosen to show up a view that skips its own. This colour is in no scene,
        // and depth 0 is the nearest there is, so under the usual less-than depth test nothing
        // could be drawn over it.
        glClearColor(0.25f, 0.75f, 0.75f, 1.0f);
        glClearDepth(0.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The list gathers calls across redraws, loading included, so it is emptied to hold those
        // of this redraw alone.
        scene_p.HookCalls().clear();
        SpriteManager::spriteManager_i()->UpdateSprite();
        hooks_p = scene_p.HookCalls();
        // Read straight after the update: once the buffers are swapped, the back buffer's contents
        // are undefined.
        return Frame::ReadBackBuffer(QRV::qrv_i()->GetWindowWidth(),
                                     QRV::qrv_i()->GetWindowHeight());
    }

    // Filled by DrawBothWays; empty until it has run.
    Frame render2DFrame_m;
    Frame batchFrame_m;
    std::vector<int> render2DHooks_m;
    std::vector<int> batchHooks_m;
};

TEST_P(BatchRender2DComparisonTest, DrawsTheFrameTheRendererDraws)
{
    SpriteScene scene_l(GetParam().scene());
    DrawBothWays(scene_l);
    // The loop below takes its bounds from the batched frame and reads both frames with them, so
    // unequal sizes have to stop the test here.
    ASSERT_EQ(batchFrame_m.Width(), render2DFrame_m.Width());
    ASSERT_EQ(batchFrame_m.Height(), render2DFrame_m.Height());
    // Each view is held to the scene's own list and not to the other view, so a mistake that both
    // make still fails.
    EXPECT_EQ(render2DHooks_m, scene_l.ExpectedHookCalls());
    EXPECT_EQ(batchHooks_m, scene_l.ExpectedHookCalls());

    const int width_l = batchFrame_m.Width();
    const int height_l = batchFrame_m.Height();
    // Every pixel that is not black counts as lit. Without these bounds, two frames that were
    // equally empty would pass as identical.
    const int lit_l = width_l * height_l - batchFrame_m.Count(black_c, 0, 0, width_l, height_l);
    EXPECT_GE(lit_l, GetParam().minLit);
    EXPECT_LE(lit_l, GetParam().maxLit);
    EXPECT_GE(
        batchFrame_m.Count(Colour{hookRed_c, hookGreen_c, hookBlue_c}, 0, 0, width_l, height_l),
        GetParam().minHookPixels);

    int differing_l = 0;
    // Counted apart from the total: rounding may move a turned sprite's outline by a pixel, but a
    // difference inside a sprite or on the background is a failure in every scene.
    int awayFromEdges_l = 0;
    for (int y_l = 0; y_l < height_l; ++y_l)
    {
        for (int x_l = 0; x_l < width_l; ++x_l)
        {
            if (batchFrame_m.ColourAt(x_l, y_l) == render2DFrame_m.ColourAt(x_l, y_l))
            {
                continue;
            }
            ++differing_l;
            // The half moves from the pixel's corner to its centre, where OpenGL samples it.
            // Differences within one pixel of an edge are counted but not reported.
            if (scene_l.DistanceToAnEdge(x_l + 0.5, y_l + 0.5) > 1.0)
            {
                // A few are enough to see what went wrong.
                if (++awayFromEdges_l <= 10)
                {
                    ADD_FAILURE() << "pixel (" << x_l << ", " << y_l
                                  << ") differs away from edges: "
                                  << batchFrame_m.ColourAt(x_l, y_l) << " against "
                                  << render2DFrame_m.ColourAt(x_l, y_l);
                }
            }
        }
    }
    // These go into GoogleTest's XML report as well as to the console, so a passing run also shows
    // how close the two views were.
    RecordProperty("differingPixels", differing_l);
    RecordProperty("litPixels", lit_l);
    std::cout << GetParam().name << ": " << differing_l << " of " << width_l * height_l
              << " pixels differ, " << lit_l << " lit" << std::endl;
    EXPECT_EQ(awayFromEdges_l, 0);
    if (GetParam().rotated)
    {
        // Multiplied out to stay in whole numbers: of 800 × 600 = 480000 pixels, 47 may differ and
        // 48 fail.
        EXPECT_LT(differing_l * 10000, width_l * height_l) << "less than 0.01 % may differ";
    }
    else
    {
        EXPECT_EQ(differing_l, 0);
    }
    KeepFramesOfAFailure(render2DFrame_m, batchFrame_m);
}

// What each view draws of tints and sheet cells, pixel by pixel, and the clear colour the
// game chose.
TEST_F(BatchRender2DComparisonTest, TintsSheetCellsAndTheClearColourShowInBothViews)
{
    // As a TEST_F on a parameterised fixture, this runs once and has no parameter, so GetParam
    // must not be called here.
    SpriteScene scene_l(TintAndSheetScene());
    // Set on the renderer alone and before the game runs, yet both frames are expected to show it.
    Render2D::render2D_i()->SetClearColor(0.0f, 0.0f, 0.2f, 1.0f);
    DrawBothWays(scene_l);
    // 0.2 × 255 = 51.
    const Colour clear_l{0, 0, 51};
    for (const Frame* frame_l : {&render2DFrame_m, &batchFrame_m})
    {
        const char* view_l = frame_l == &render2DFrame_m ? "Render2D" : "BatchRender2D";
        EXPECT_EQ(frame_l->ColourAt(10, 10), clear_l) << view_l;
        EXPECT_EQ(frame_l->ColourAt(120, 120), red_c) << view_l << ": white tinted red";
        // Half of white over the clear colour: red is 255 × 0.5 = 127.5, and blue is 255 × 0.5 +
        // 51 × 0.5 = 153. The tolerance of 2 takes up rounding in the blend.
        Colour half_l = frame_l->ColourAt(170, 120);
        EXPECT_NEAR(half_l.red, 128, 2) << view_l << ": half alpha over the clear colour";
        EXPECT_NEAR(half_l.blue, 153, 2) << view_l;
        EXPECT_EQ(frame_l->ColourAt(220, 120), green_c) << view_l << ": the second cell";
        // All 40 × 40 pixels must be pure green, so not even the border columns may pick up the
        // red or blue texel next to the cell.
        EXPECT_EQ(frame_l->Count(green_c, 200, 100, 240, 140), 1600) << view_l;
        Colour blue_l = frame_l->ColourAt(270, 120);
        EXPECT_NEAR(blue_l.blue, 153, 2) << view_l << ": the third cell at half alpha";
        EXPECT_EQ(blue_l.red, 0) << view_l;
        // Texel alpha 200 halved is 100, and 255 × 100 / 255 over a clear colour without red gives
        // 100. If the alpha test kept its full threshold, near 128, the texel would be dropped and
        // red would be 0.
        Colour fourth_l = frame_l->ColourAt(320, 120);
        EXPECT_NEAR(fourth_l.red, 100, 2) << view_l << ": alpha 200 at half is blended";
        EXPECT_EQ(frame_l->Count(green_c, 350, 100, 390, 140), 1600) << view_l;
    }
}

// The texels cut stay cut and the others are drawn whatever the sprite's alpha, each blended
// by its alpha times the sprite's. The renderer scales its threshold by the sprite's alpha,
// and a driver comparing in 8 bits cannot tell 127 from 129 at a small alpha (both are 13 at
// 0.1): there only the opaque row, and the cut texels of every row, are the same.
TEST_F(BatchRender2DComparisonTest, FadedSpritesCutTheSameTexelsAtEveryAlpha)
{
    SpriteScene scene_l(FadedOverCutTexels());
    DrawBothWays(scene_l);
    const std::uint32_t colours_l[5] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};
    const int alphas_l[5] = {0, 127, 129, 200, 255};
    const float spriteAlphas_l[3] = {1.0f, 0.5f, 0.1f};
    for (int row_l = 0; row_l < 3; ++row_l)
    {
        const int y_l = 110 + 30 * row_l;
        for (int texel_l = 0; texel_l < 5; ++texel_l)
        {
            const int x_l = 110 + 20 * texel_l;
            const double share_l =
                alphas_l[texel_l] > 128 ? alphas_l[texel_l] / 255.0 * spriteAlphas_l[row_l] : 0.0;
            const Colour seen_l = batchFrame_m.ColourAt(x_l, y_l);
            const Colour full_l = Colour::Of(colours_l[texel_l]);
            const std::string where_l = "texel " + std::to_string(texel_l) + " at alpha " +
                                        std::to_string(spriteAlphas_l[row_l]);
            EXPECT_NEAR(seen_l.red, full_l.red * share_l, 2) << where_l;
            EXPECT_NEAR(seen_l.green, full_l.green * share_l, 2) << where_l;
            EXPECT_NEAR(seen_l.blue, full_l.blue * share_l, 2) << where_l;
            if (row_l == 0 || share_l == 0.0)
            {
                EXPECT_EQ(seen_l, render2DFrame_m.ColourAt(x_l, y_l)) << where_l;
            }
        }
    }
    EXPECT_EQ(batchFrame_m.Count(black_c, 0, 0, batchFrame_m.Width(), batchFrame_m.Height()),
              batchFrame_m.Width() * batchFrame_m.Height() - 3 * 3 * 400);
}

// The pixels of the whole window; the random scenes must light at least a quarter of them.
const int frame_c = 800 * 600;

INSTANTIATE_TEST_SUITE_P(
    Scenes, BatchRender2DComparisonTest,
    ::testing::Values(
        ComparisonCase{"blackClear", [] { return SceneDescription{}; }, false, 0, 0, 0},
        // Red, green, cut, blended over black; blue, blue, blended, blue: 20 × 20 each.
        ComparisonCase{"texelsCutAndBlended",
                       [] {
                           SpriteDescription sprite_l = Solid(Rectangle(100, 100, 180, 140), 0);
                           sprite_l.centre = PointQRV{0, 0, 0};
                           return SceneDescription{
                               {TextureDescription{4,
                                                   2,
                                                   {0xFF0000FF, 0x00FF00FF, 0xFFFFFF7F, 0xFFFFFFC8,
                                                    0x0000FFFF, 0x0000FFFF, 0xFFFFFF81,
                                                    0x0000FFFF}}},
                               {sprite_l}};
                       },
                       false, 7 * 400, 7 * 400, 0},
        ComparisonCase{"quarterTurnAboutTheMiddle",
                       [] {
                           return QuarterTurn(PointQRV{150, 110, 0});
                       },
                       true, 1900, 2100, 0},
        ComparisonCase{"quarterTurnAboutTheTopLeft",
                       [] {
                           return QuarterTurn(PointQRV{100, 100, 0});
                       },
                       true, 1900, 2100, 0},
        ComparisonCase{"tintsAndSheetCells", TintAndSheetScene, false, 6 * 1600, 6 * 1600, 0},
        ComparisonCase{"sixteenTexturesInterleaved", [] { return SixteenTexturesInterleaved(0); },
                       false, 100000, 300000, 0},
        ComparisonCase{"sixteenTexturesInterleavedTurned",
                       [] { return SixteenTexturesInterleaved(20); }, true, 100000, 300000, 0},
        ComparisonCase{"sameDepth", [] { return DepthScene(0.0f, 0.0f); }, false, 2800, 2800, 0},
        ComparisonCase{"aNearer", [] { return DepthScene(-0.1f, -0.5f); }, false, 2800, 2800, 0},
        ComparisonCase{"bNearer", [] { return DepthScene(-0.5f, -0.1f); }, false, 2800, 2800, 0},
        ComparisonCase{"depthOutOfRange",
                       [] {
                           return SceneDescription{
                               {redTexture_c},
                               {Solid(Rectangle(300, 300, 340, 340, 0.5f), 0),
                                Solid(Rectangle(400, 300, 440, 340, -1.5f), 0)}};
                       },
                       false, 0, 0, 0},
        // The lower-right corner lies left of the top-left one: the corners run clockwise.
        ComparisonCase{
            "mirroredRectangleCulled",
            [] {
                return SceneDescription{{white_c}, {Solid(Rectangle(400, 100, 360, 140), 0)}};
            },
            false, 0, 0, 0},
        ComparisonCase{"invisible",
                       [] {
                           SpriteDescription hidden_l = Solid(Rectangle(10, 10, 50, 50), 0);
                           hidden_l.visible = false;
                           return SceneDescription{{white_c}, {hidden_l}};
                       },
                       false, 0, 0, 0},
        // Only the textured sprite shows; the others get their hooks and no quad.
        ComparisonCase{"withoutALoadedTexture",
                       [] {
                           return SceneDescription{
                               {white_c},
                               {Solid(Rectangle(10, 10, 50, 50), noTexture_c),
                                Solid(Rectangle(60, 10, 100, 50), 0),
                                Solid(Rectangle(110, 10, 150, 50), unloadedTexture_c)}};
                       },
                       false, 1600, 1600, 0},
        ComparisonCase{"drawingHooks", [] { return HookScene(0.0f); }, false, 15000, 20000, 1000},
        ComparisonCase{"drawingHooksTurned", [] { return HookScene(33.0f); }, true, 14000, 20000,
                       1000},
        ComparisonCase{"random1000Unrotated", [] { return SpriteScene::Random(1, 1000, false); },
                       false, frame_c / 4, frame_c, 2000},
        ComparisonCase{"random1000Rotated", [] { return SpriteScene::Random(2, 1000, true); }, true,
                       frame_c / 4, frame_c, 2000},
        ComparisonCase{"random1000RotatedAgain", [] { return SpriteScene::Random(3, 1000, true); },
                       true, frame_c / 4, frame_c, 2000}),
    [](const ::testing::TestParamInfo<ComparisonCase>& info_p) { return info_p.param.name; });
} // namespace
