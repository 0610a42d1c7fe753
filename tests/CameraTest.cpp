// The camera over both views: the world moved, scaled and turned by the projection, sprites
// fixed to the screen left where their rectangles say, and the conversions of a point between
// the window and the world.
#include "Camera2D.h"
#include "FreshDirectory.h"
#include "Render2D.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TestFrames.h"
#include "TextureQRV.h"
#include "ViewFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
struct Shown
{
    const char* name;
    bool batched;
    float angle;
};

class CameraTest : public FreshDirectory, public testing::WithParamInterface<Shown>
{
protected:
    // A red 20 × 20 sprite of the world at (410, 310) and a green one fixed to the screen at
    // (10, 10), under a camera zoomed 2× about (400, 300) and turned by the case's angle.
    void DrawScene()
    {
        DrawFrames(GetParam().batched,
                   [this] {
                       Place(world_m, worldTexture_m, "red.png", 0xFF0000FFu, 410, 310);
                       Place(fixed_m, fixedTexture_m, "green.png", 0x00FF00FFu, 10, 10);
                       fixed_m.SetFixedToScreen(true);
                       ASSERT_TRUE(Render2D::render2D_i()->SetCamera({400, 300, 0}, 2.0f,
                                                                     GetParam().angle));
                   },
                   {[this](const Frame& frame_p) {
                       for (const PointQRV& world_l : samples_c)
                       {
                           onScreen_m.push_back(Render2D::render2D_i()->WorldToScreen(world_l));
                       }
                       frame_m = frame_p;
                   }});
    }

    static void Place(Sprite& sprite_p, TextureQRV& texture_p, const std::string& file_p,
                      std::uint32_t rgba_p, float x_p, float y_p)
    {
        WriteTexturePng(file_p, 2, 2, std::vector<std::uint32_t>(4, rgba_p));
        ASSERT_TRUE(texture_p.LoadTexture(file_p)) << texture_p.GetLoadError();
        sprite_p.SetTexture(&texture_p);
        sprite_p.SetSpriteRectangle({{x_p, y_p, -0.5f}, {x_p + 20, y_p + 20, 0}});
        sprite_p.SetCenterPoint({x_p + 10, y_p + 10, -0.5f});
        SpriteManager::spriteManager_i()->InitializeSprite(&sprite_p);
    }

    // Where the camera showed each of samples_c, as the game asked it while it ran.
    Colour OnScreen(std::size_t sample_p)
    {
        const PointQRV& at_l = onScreen_m.at(sample_p);
        return frame_m.ColourAt(static_cast<int>(std::floor(at_l.xCor_m)),
                                static_cast<int>(std::floor(at_l.yCor_m)));
    }

    // The world sprite's middle, two points inside its corners, and one beyond its right edge.
    static constexpr PointQRV samples_c[4] = {
        {420, 320, 0}, {412, 312, 0}, {428, 328, 0}, {432, 320, 0}};
    std::vector<PointQRV> onScreen_m;

    Sprite world_m{1};
    Sprite fixed_m{2};
    TextureQRV worldTexture_m;
    TextureQRV fixedTexture_m;
    Frame frame_m;
};

TEST_P(CameraTest, MovesTheWorldAndLeavesSpritesFixedToTheScreen)
{
    DrawScene();
    ASSERT_FALSE(frame_m.Empty());

    // The world sprite lies where the camera puts it, and not beyond its scaled edge.
    EXPECT_EQ(OnScreen(0), red_c);
    EXPECT_EQ(OnScreen(1), red_c);
    EXPECT_EQ(OnScreen(2), red_c);
    EXPECT_EQ(OnScreen(3), black_c);
    // Twice as wide and high: 40 × 40, give or take a row of edge pixels where the middle of
    // the viewport falls between two (Win32's client area under Wine is 792 × 573).
    EXPECT_NEAR(frame_m.Count(red_c, 0, 0, frame_m.Width(), frame_m.Height()), 40 * 40, 80);
    // The fixed sprite is where its rectangle says, unscaled.
    EXPECT_EQ(frame_m.ColourAt(10, 10), green_c);
    EXPECT_EQ(frame_m.ColourAt(29, 29), green_c);
    EXPECT_EQ(frame_m.Count(green_c, 0, 0, frame_m.Width(), frame_m.Height()), 20 * 20);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CameraTest,
    testing::Values(Shown{"Renderer", false, 0.0f}, Shown{"Batched", true, 0.0f},
                    Shown{"RendererTurned", false, 90.0f}, Shown{"BatchedTurned", true, 90.0f}),
    [](const testing::TestParamInfo<Shown>& info_p) { return std::string(info_p.param.name); });

// Without a camera both conversions give the point back; with one, they undo each other and
// put the camera's centre at the middle of the viewport.
TEST(CameraConversionTest, ScreenAndWorldUndoEachOtherAndTheCentreIsTheMiddle)
{
    Camera2D camera_l;
    PointQRV point_l{123.5f, 45.25f, -0.3f};
    PointQRV same_l = camera_l.WorldToScreen(point_l, 800, 600);
    EXPECT_EQ(same_l.xCor_m, point_l.xCor_m);
    EXPECT_EQ(same_l.yCor_m, point_l.yCor_m);
    ASSERT_TRUE(camera_l.Set({1000, -50, 0}, 0.5f, 30.0f));
    PointQRV middle_l = camera_l.WorldToScreen({1000, -50, 0}, 800, 600);
    EXPECT_FLOAT_EQ(middle_l.xCor_m, 400);
    EXPECT_FLOAT_EQ(middle_l.yCor_m, 300);
    PointQRV back_l = camera_l.ScreenToWorld(camera_l.WorldToScreen(point_l, 800, 600), 800, 600);
    EXPECT_NEAR(back_l.xCor_m, point_l.xCor_m, 1e-3);
    EXPECT_NEAR(back_l.yCor_m, point_l.yCor_m, 1e-3);
    EXPECT_EQ(back_l.zCor_m, point_l.zCor_m);
    // A quarter turn clockwise: what lies right of the centre shows below the middle.
    ASSERT_TRUE(camera_l.Set({0, 0, 0}, 2.0f, 90.0f));
    PointQRV turned_l = camera_l.WorldToScreen({10, 0, 0}, 800, 600);
    EXPECT_NEAR(turned_l.xCor_m, 400, 1e-3);
    EXPECT_NEAR(turned_l.yCor_m, 320, 1e-3);
}

TEST(CameraConversionTest, ZoomNotAboveZeroOrValuesNotFiniteAreRefused)
{
    const float nan_l = std::numeric_limits<float>::quiet_NaN();
    const float infinity_l = std::numeric_limits<float>::infinity();
    Camera2D camera_l;
    ASSERT_TRUE(camera_l.Set({5, 5, 0}, 3.0f, 0.0f));
    for (float zoom_l : {0.0f, -1.0f, nan_l, infinity_l})
    {
        EXPECT_FALSE(camera_l.Set({0, 0, 0}, zoom_l, 0.0f)) << zoom_l;
    }
    EXPECT_FALSE(camera_l.Set({nan_l, 0, 0}, 1.0f, 0.0f));
    EXPECT_FALSE(camera_l.Set({0, 0, 0}, 1.0f, infinity_l));
    // The camera set before is kept.
    PointQRV middle_l = camera_l.WorldToScreen({5, 5, 0}, 800, 600);
    EXPECT_FLOAT_EQ(middle_l.xCor_m, 400);
    EXPECT_FLOAT_EQ(middle_l.yCor_m, 300);
    EXPECT_FLOAT_EQ(camera_l.WorldToScreen({6, 5, 0}, 800, 600).xCor_m, 403);
}
} // namespace
