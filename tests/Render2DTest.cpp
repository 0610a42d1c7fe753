// What the renderer draws, read back from a real rendering context of the running program.
#include "Render2D.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TestFrames.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
RectangleQRV Rectangle(float x1_p, float y1_p, float x2_p, float y2_p, float z_p = 0.0f)
{
    return RectangleQRV{{x1_p, y1_p, z_p}, {x2_p, y2_p, 0.0f}};
}

// A sprite that counts its Draw calls.
class CountingSprite : public Sprite
{
public:
    explicit CountingSprite(int id_p) : Sprite(id_p) {}
    void Draw() override { ++draws_m; }
    int draws_m = 0;
};

// A sprite shown with a solid texture of one colour.
struct SolidSprite
{
    SolidSprite(int id_p, std::uint32_t rgba_p, const RectangleQRV& rectangle_p)
        : sprite_m(id_p), rgba_m(rgba_p)
    {
        sprite_m.SetSpriteRectangle(rectangle_p);
        sprite_m.SetCenterPoint(
            PointQRV{(rectangle_p.topLeft_m.xCor_m + rectangle_p.lowerRight_m.xCor_m) / 2,
                     (rectangle_p.topLeft_m.yCor_m + rectangle_p.lowerRight_m.yCor_m) / 2,
                     rectangle_p.topLeft_m.zCor_m});
    }
    // Needs the rendering context, so it runs from the Initialize hook.
    void Load()
    {
        std::string file_l = "solid-" + std::to_string(sprite_m.GetID()) + ".png";
        WriteTexturePng(file_l, 2, 2, std::vector<std::uint32_t>(4, rgba_m));
        ASSERT_TRUE(texture_m.LoadTexture(file_l)) << texture_m.GetLoadError();
        sprite_m.SetTexture(&texture_m);
    }
    CountingSprite sprite_m;
    TextureQRV texture_m;
    std::uint32_t rgba_m;
    int drawsInRedraw_m = -1;
};

class Render2DTest : public FreshDirectory
{
protected:
    // Runs the program: setup from Initialize; in the first frame drawFrame (by default one
    // redraw through the sprite manager), a read-back before the swap, and quit.
    void Draw(
        const std::function<void()>& setup_p, const std::function<void()>& drawFrame_p = [] {
            SpriteManager::spriteManager_i()->UpdateSprite();
        })
    {
        GameHooks game_l;
        game_l.initialize = setup_p;
        game_l.indepedentUpdate = [this, drawFrame_p](TimeQRV*, InputEngine*) {
            if (frameDrawn_m)
            {
                return;
            }
            frameDrawn_m = true;
            drawFrame_p();
            frame_m = Frame::ReadBackBuffer(QRV::qrv_i()->GetWindowWidth(),
                                            QRV::qrv_i()->GetWindowHeight());
            QuitGame();
        };
        RunGame(game_l);
        ASSERT_TRUE(frameDrawn_m);
    }

    void Show(std::initializer_list<SolidSprite*> sprites_p)
    {
        for (SolidSprite* sprite_l : sprites_p)
        {
            sprite_l->Load();
            SpriteManager::spriteManager_i()->InitializeSprite(&sprite_l->sprite_m);
        }
    }

    // One redraw, counting only its own Draw calls: initialising a sprite redraws as well,
    // and so does the rest of the frame.
    static void RedrawCounting(std::initializer_list<SolidSprite*> sprites_p)
    {
        for (SolidSprite* sprite_l : sprites_p)
        {
            sprite_l->sprite_m.draws_m = 0;
        }
        SpriteManager::spriteManager_i()->UpdateSprite();
        for (SolidSprite* sprite_l : sprites_p)
        {
            sprite_l->drawsInRedraw_m = sprite_l->sprite_m.draws_m;
        }
    }

    Frame frame_m;
    bool frameDrawn_m = false;
};

TEST_F(Render2DTest, EmptySpriteListClearsToBlack)
{
    Draw([] {},
         [] {
             // Something other than black first, so the redraw is what makes it black.
             glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
             glClear(GL_COLOR_BUFFER_BIT);
             SpriteManager::spriteManager_i()->UpdateSprite();
         });
    EXPECT_EQ(frame_m.Count(black_c, 0, 0, frame_m.Width(), frame_m.Height()),
              frame_m.Width() * frame_m.Height());
}

TEST_F(Render2DTest, QuadOfTextureNameZeroIsOpaqueWhite)
{
    Draw([] {},
         [] {
             SpriteManager::spriteManager_i()->UpdateSprite();
             glLoadIdentity();
             Render2D::render2D_i()->DrawQuad(Rectangle(10, 20, 50, 40), Rectangle(0, 0, 1, 1), 0);
         });
    EXPECT_EQ(frame_m.Count(white_c, 10, 20, 50, 40), 40 * 20);
    EXPECT_EQ(frame_m.Count(black_c, 0, 0, 100, 20), 100 * 20);
    EXPECT_EQ(frame_m.ColourAt(9, 30), black_c);
    EXPECT_EQ(frame_m.ColourAt(50, 30), black_c);
}

TEST_F(Render2DTest, TexturedSpriteShowsItsTexelsAndCutsThoseOfHalfAlphaOrLess)
{
    CountingSprite sprite_l(1);
    TextureQRV texture_l;
    Draw([&] {
        // Four texels across, two down, each shown as a 20 × 20 block.
        WriteTexturePng("texels.png", 4, 2,
                        {0xFF0000FF, 0x00FF00FF, 0xFFFFFF7F, 0xFFFFFFC8, //
                         0x0000FFFF, 0x0000FFFF, 0xFFFFFF81, 0x0000FFFF});
        ASSERT_TRUE(texture_l.LoadTexture("texels.png")) << texture_l.GetLoadError();
        EXPECT_EQ(texture_l.GetWidth(), 4);
        EXPECT_EQ(texture_l.GetHeight(), 2);
        sprite_l.SetSpriteRectangle(Rectangle(100, 100, 180, 140));
        sprite_l.SetTexture(&texture_l);
        SpriteManager::spriteManager_i()->InitializeSprite(&sprite_l);
    });
    EXPECT_EQ(frame_m.ColourAt(110, 110), red_c);
    EXPECT_EQ(frame_m.ColourAt(130, 110), green_c);
    EXPECT_EQ(frame_m.ColourAt(150, 110), black_c) << "alpha 127 of 255 is cut";
    Colour blended_l = frame_m.ColourAt(170, 110);
    EXPECT_NEAR(blended_l.red, 200, 1) << "alpha 200 of 255 is blended over black";
    EXPECT_EQ(frame_m.ColourAt(110, 130), blue_c);
    EXPECT_NEAR(frame_m.ColourAt(150, 130).red, 129, 1) << "alpha 129 of 255 is above a half";
    EXPECT_EQ(frame_m.Count(blue_c, 100, 120, 140, 140), 40 * 20);
    EXPECT_EQ(frame_m.ColourAt(99, 110), black_c);
    EXPECT_EQ(frame_m.ColourAt(180, 110), black_c);
}

struct TurnCase
{
    const char* name;
    PointQRV centre;
    // A point that must be covered after the turn, and one that must not.
    int coveredX, coveredY, clearX, clearY;
};

void PrintTo(const TurnCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class Render2DTurnTest : public Render2DTest, public ::testing::WithParamInterface<TurnCase>
{
};

// A 100 × 20 bar from (100, 100) to (200, 120), turned by 90 degrees.
TEST_P(Render2DTurnTest, NinetyDegreesIsAQuarterTurnClockwiseAboutTheCentrePoint)
{
    SolidSprite bar_l(1, 0xFFFFFFFF, Rectangle(100, 100, 200, 120));
    Draw([&] {
        bar_l.sprite_m.SetCenterPoint(GetParam().centre);
        bar_l.sprite_m.SetAngle(90.0f);
        Show({&bar_l});
    });
    EXPECT_EQ(frame_m.ColourAt(GetParam().coveredX, GetParam().coveredY), white_c);
    EXPECT_EQ(frame_m.ColourAt(GetParam().clearX, GetParam().clearY), black_c);
    // A quarter turn keeps the bar's area.
    EXPECT_NEAR(frame_m.Count(white_c, 0, 0, 400, 300), 100 * 20, 100 * 2);
}

INSTANTIATE_TEST_SUITE_P(
    Centres, Render2DTurnTest,
    ::testing::Values(
        // About its middle it stands upright from y 60 to 160 at x 140 to 160.
        TurnCase{"middle", PointQRV{150, 110, 0}, 150, 65, 105, 110},
        TurnCase{"middleLowEnd", PointQRV{150, 110, 0}, 150, 155, 195, 110},
        // About its top-left corner the far end swings down: x 80 to 100, y 100 to 200.
        TurnCase{"topLeft", PointQRV{100, 100, 0}, 90, 190, 150, 110}));

// The bar of the turn cases, turned about its middle, then placed in one call and moved in
// another: it is drawn upright about its moved centre, at its depth, and nowhere else.
TEST_F(Render2DTest, SetPositionAndMoveByCarryTheCentreAndKeepTheDepth)
{
    SolidSprite bar_l(1, 0xFFFFFFFF, Rectangle(100, 100, 200, 120, -0.5f));
    SolidSprite front_l(2, 0xFF0000FF, Rectangle(245, 280, 255, 290, -0.3f));
    Draw([&] {
        bar_l.sprite_m.SetAngle(90.0f);
        bar_l.sprite_m.SetPosition(300, 200);
        bar_l.sprite_m.MoveBy(-100, 50);
        Show({&bar_l, &front_l});
    });
    Sprite& moved_l = bar_l.sprite_m;
    EXPECT_EQ(moved_l.GetSpriteRectangle().topLeft_m.xCor_m, 200.0f);
    EXPECT_EQ(moved_l.GetSpriteRectangle().topLeft_m.yCor_m, 250.0f);
    EXPECT_EQ(moved_l.GetSpriteRectangle().lowerRight_m.xCor_m, 300.0f);
    EXPECT_EQ(moved_l.GetSpriteRectangle().lowerRight_m.yCor_m, 270.0f);
    EXPECT_EQ(moved_l.GetSpriteRectangle().topLeft_m.zCor_m, -0.5f);
    EXPECT_EQ(moved_l.GetCenterPoint().xCor_m, 250.0f);
    EXPECT_EQ(moved_l.GetCenterPoint().yCor_m, 260.0f);
    EXPECT_EQ(moved_l.GetCenterPoint().zCor_m, -0.5f);
    // Upright from y 210 to 310 at x 240 to 260; the nearer red square covers part of it.
    EXPECT_EQ(frame_m.ColourAt(250, 215), white_c);
    EXPECT_EQ(frame_m.ColourAt(250, 305), white_c);
    EXPECT_EQ(frame_m.ColourAt(250, 285), red_c);
    EXPECT_EQ(frame_m.ColourAt(290, 262), black_c);
    EXPECT_EQ(frame_m.ColourAt(150, 65), black_c);
    EXPECT_NEAR(frame_m.Count(white_c, 0, 0, 400, 400), 100 * 20 - 10 * 10, 100 * 2);
}

struct DepthCase
{
    const char* name;
    float depthA;
    float depthB;
    Colour overlap;
};

void PrintTo(const DepthCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class Render2DDepthTest : public Render2DTest, public ::testing::WithParamInterface<DepthCase>
{
};

// A (red) is initialised before B (green), so B is drawn first and A last.
TEST_P(Render2DDepthTest, OverlapShowsTheNearerOrAtOneDepthTheOlderSprite)
{
    SolidSprite a_l(1, 0xFF0000FF, Rectangle(300, 300, 340, 340, GetParam().depthA));
    SolidSprite b_l(2, 0x00FF00FF, Rectangle(320, 320, 360, 360, GetParam().depthB));
    Draw([&] { Show({&a_l, &b_l}); });
    EXPECT_EQ(frame_m.ColourAt(330, 330), GetParam().overlap);
    EXPECT_EQ(frame_m.ColourAt(310, 310), red_c);
    EXPECT_EQ(frame_m.ColourAt(350, 350), green_c);
}

INSTANTIATE_TEST_SUITE_P(Depths, Render2DDepthTest,
                         ::testing::Values(DepthCase{"sameDepth", 0.0f, 0.0f, red_c},
                                           DepthCase{"aNearer", -0.1f, -0.5f, red_c},
                                           DepthCase{"bNearer", -0.5f, -0.1f, green_c}));

TEST_F(Render2DTest, SpriteOutsideTheDepthRangeIsNotSeen)
{
    SolidSprite behind_l(1, 0xFF0000FF, Rectangle(300, 300, 340, 340, 0.5f));
    SolidSprite tooFar_l(2, 0xFF0000FF, Rectangle(400, 300, 440, 340, -1.5f));
    Draw([&] { Show({&behind_l, &tooFar_l}); }, [&] { RedrawCounting({&behind_l}); });
    EXPECT_EQ(frame_m.Count(black_c, 290, 290, 450, 350), 160 * 60);
    EXPECT_EQ(behind_l.drawsInRedraw_m, 1);
}

TEST_F(Render2DTest, MirroredRectangleIsCulledButItsDrawHookRuns)
{
    // The lower-right corner lies left of the top-left one: the corners run clockwise.
    SolidSprite mirrored_l(1, 0xFFFFFFFF, Rectangle(400, 100, 360, 140));
    Draw([&] { Show({&mirrored_l}); }, [&] { RedrawCounting({&mirrored_l}); });
    EXPECT_EQ(frame_m.Count(black_c, 350, 90, 410, 150), 60 * 60);
    EXPECT_EQ(mirrored_l.drawsInRedraw_m, 1);
}

TEST_F(Render2DTest, InvisibleSpriteIsNotDrawnAndItsHookNotCalled)
{
    SolidSprite hidden_l(1, 0xFFFFFFFF, Rectangle(10, 10, 50, 50));
    Draw([&] {
        hidden_l.sprite_m.SetVisible(false);
        Show({&hidden_l});
    });
    EXPECT_EQ(frame_m.Count(black_c, 0, 0, 60, 60), 60 * 60);
    EXPECT_EQ(hidden_l.sprite_m.draws_m, 0);
}
} // namespace
