// Shapes: rectangles, circles and lines drawn by both views from their quads at their depth,
// turned, coloured and outlined, and the quads themselves (their winding, no overlap, no gap).
#include "CircleShape.h"
#include "FreshDirectory.h"
#include "LineShape.h"
#include "RectangleShape.h"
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
const Colour magenta_c{255, 0, 255};
const Colour yellow_c{255, 255, 0};

struct View
{
    const char* name;
    bool batched;
};

// The pixels of one colour in a part of the frame, and the rows and columns they fall in.
struct Extent
{
    int count = 0;
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = -1;
    int bottom = -1;

    int Columns() const { return right - left + 1; }
    int Rows() const { return bottom - top + 1; }
};

Extent ExtentOf(const Frame& frame_p, Colour colour_p, int x1_p, int y1_p, int x2_p, int y2_p)
{
    Extent extent_l;
    for (int y_l = y1_p; y_l < y2_p; ++y_l)
    {
        for (int x_l = x1_p; x_l < x2_p; ++x_l)
        {
            if (frame_p.ColourAt(x_l, y_l) == colour_p)
            {
                ++extent_l.count;
                extent_l.left = std::min(extent_l.left, x_l);
                extent_l.top = std::min(extent_l.top, y_l);
                extent_l.right = std::max(extent_l.right, x_l);
                extent_l.bottom = std::max(extent_l.bottom, y_l);
            }
        }
    }
    return extent_l;
}

class ShapeTest : public FreshDirectory, public testing::WithParamInterface<View>
{
protected:
    // Every shape of the scene registered in Initialize, one frame drawn and read back.
    void DrawScene()
    {
        DrawFrames(GetParam().batched, [this] { MakeScene(); },
                   {[this](const Frame& frame_p) { frame_m = frame_p; }});
    }

    void MakeScene()
    {
        SpriteManager* sprites_l = SpriteManager::spriteManager_i();
        // A red 100 × 50 rectangle in front of a white sprite registered after it.
        rectangle_m.SetRectangle({{10, 10, -0.5f}, {110, 60, -0.5f}});
        rectangle_m.SetColor(1, 0, 0, 1);
        sprites_l->InitializeSprite(&rectangle_m);
        WriteTexturePng("white.png", 2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu));
        ASSERT_TRUE(whiteTexture_m.LoadTexture("white.png")) << whiteTexture_m.GetLoadError();
        behind_m.SetTexture(&whiteTexture_m);
        behind_m.SetSpriteRectangle({{60, 30, -0.8f}, {160, 90, -0.8f}});
        sprites_l->InitializeSprite(&behind_m);

        circle_m.SetCircle({300, 100, -0.5f}, 20);
        circle_m.SetColor(0, 1, 0, 1);
        sprites_l->InitializeSprite(&circle_m);

        // One-pixel lines: across, down, across turned a quarter, and across drawn backwards.
        lines_m[0].SetLine({100, 200, -0.5f}, {190, 200, -0.5f}, 1);
        lines_m[1].SetLine({250, 150, -0.5f}, {250, 240, -0.5f}, 1);
        lines_m[2].SetLine({400, 200, -0.5f}, {490, 200, -0.5f}, 1);
        lines_m[2].SetAngle(90);
        lines_m[3].SetLine({190, 300, -0.5f}, {100, 300, -0.5f}, 1);
        for (LineShape& line_l : lines_m)
        {
            line_l.SetColor(0, 0, 1, 1);
            sprites_l->InitializeSprite(&line_l);
        }

        // Magenta inside a yellow outline 3 pixels thick, 60 × 40 in all.
        outlined_m.SetRectangle({{500, 300, -0.5f}, {560, 340, -0.5f}});
        outlined_m.SetColor(1, 0, 1, 1);
        outlined_m.SetOutline(3, 1, 1, 0, 1);
        sprites_l->InitializeSprite(&outlined_m);

        // 40 × 20 turned upright about its middle (120, 410), and a half-transparent white.
        turned_m.SetRectangle({{100, 400, -0.5f}, {140, 420, -0.5f}});
        turned_m.SetColor(0, 1, 0, 1);
        turned_m.SetAngle(90);
        sprites_l->InitializeSprite(&turned_m);
        faded_m.SetRectangle({{600, 400, -0.5f}, {640, 440, -0.5f}});
        faded_m.SetColor(1, 1, 1, 0.5f);
        sprites_l->InitializeSprite(&faded_m);
    }

    RectangleShape rectangle_m{1};
    Sprite behind_m{2};
    TextureQRV whiteTexture_m;
    CircleShape circle_m{3, 64};
    LineShape lines_m[4]{LineShape{4}, LineShape{5}, LineShape{6}, LineShape{7}};
    RectangleShape outlined_m{8};
    RectangleShape turned_m{9};
    RectangleShape faded_m{10};
    Frame frame_m;
};

TEST_P(ShapeTest, DrawsEachShapeWhereAndAsItSays)
{
    DrawScene();
    ASSERT_FALSE(frame_m.Empty());

    // Exactly its 100 × 50 pixels, in front of the sprite behind it, which shows beside it.
    Extent red_l = ExtentOf(frame_m, red_c, 0, 0, 200, 120);
    EXPECT_EQ(red_l.count, 100 * 50);
    EXPECT_EQ(red_l.left, 10);
    EXPECT_EQ(red_l.top, 10);
    EXPECT_EQ(red_l.Columns(), 100);
    EXPECT_EQ(red_l.Rows(), 50);
    EXPECT_EQ(frame_m.ColourAt(130, 70), white_c);
    EXPECT_EQ(frame_m.ColourAt(100, 40), red_c);

    // Round: everything within 19 pixels of the centre, nothing beyond 21, and about π·20².
    for (int y_l = 70; y_l < 130; ++y_l)
    {
        for (int x_l = 270; x_l < 330; ++x_l)
        {
            double distance_l = std::hypot(x_l + 0.5 - 300, y_l + 0.5 - 100);
            if (distance_l < 19.0)
            {
                ASSERT_EQ(frame_m.ColourAt(x_l, y_l), green_c) << x_l << ", " << y_l;
            }
            else if (distance_l > 21.0)
            {
                ASSERT_EQ(frame_m.ColourAt(x_l, y_l), black_c) << x_l << ", " << y_l;
            }
        }
    }
    EXPECT_NEAR(ExtentOf(frame_m, green_c, 270, 70, 330, 130).count, 3.14159 * 20 * 20, 20);

    // Each line one pixel wide, 90 long.
    struct Band
    {
        int x1, y1, x2, y2;
        bool across;
    };
    for (const Band& band_l : {Band{90, 190, 200, 210, true}, Band{240, 140, 260, 250, false},
                               Band{430, 145, 460, 255, false}, Band{90, 290, 200, 310, true}})
    {
        Extent line_l = ExtentOf(frame_m, blue_c, band_l.x1, band_l.y1, band_l.x2, band_l.y2);
        EXPECT_EQ(line_l.count, 90) << band_l.x1 << ", " << band_l.y1;
        EXPECT_EQ(band_l.across ? line_l.Rows() : line_l.Columns(), 1)
            << band_l.x1 << ", " << band_l.y1;
        EXPECT_EQ(band_l.across ? line_l.Columns() : line_l.Rows(), 90)
            << band_l.x1 << ", " << band_l.y1;
    }

    // The outline inside the shape's edge, the fill inside the outline, nothing outside.
    EXPECT_EQ(ExtentOf(frame_m, yellow_c, 490, 290, 570, 350).count, 60 * 40 - 54 * 34);
    Extent fill_l = ExtentOf(frame_m, magenta_c, 490, 290, 570, 350);
    EXPECT_EQ(fill_l.count, 54 * 34);
    EXPECT_EQ(fill_l.left, 503);
    EXPECT_EQ(fill_l.top, 303);

    Extent turned_l = ExtentOf(frame_m, green_c, 80, 370, 160, 450);
    EXPECT_EQ(turned_l.count, 20 * 40);
    EXPECT_EQ(turned_l.left, 110);
    EXPECT_EQ(turned_l.top, 390);

    // Half of white over the black clear.
    Colour faded_l = frame_m.ColourAt(620, 420);
    EXPECT_NEAR(faded_l.red, 128, 1);
    EXPECT_EQ(faded_l.red, faded_l.green);
    EXPECT_EQ(faded_l.red, faded_l.blue);
}

INSTANTIATE_TEST_SUITE_P(Views, ShapeTest,
                         testing::Values(View{"Renderer", false}, View{"Batched", true}),
                         [](const testing::TestParamInfo<View>& info_p) {
                             return std::string(info_p.param.name);
                         });

// Twice the signed area of a quad as the screen shows it (y down): negative when its corners
// go counter-clockwise to the eye, the views' front faces.
double SignedArea(const ShapeQuad& quad_p)
{
    double area_l = 0.0;
    for (int corner_l = 0; corner_l < 4; ++corner_l)
    {
        int next_l = (corner_l + 1) % 4;
        area_l += static_cast<double>(quad_p.xCor_m[corner_l]) * quad_p.yCor_m[next_l] -
                  static_cast<double>(quad_p.xCor_m[next_l]) * quad_p.yCor_m[corner_l];
    }
    return 0.5 * area_l;
}

struct Areas
{
    double fill = 0.0;
    double outline = 0.0;
};

// Every quad faces the viewer; the areas of fill and outline, apart.
Areas AreasOf(Shape& shape_p)
{
    Areas areas_l;
    for (const ShapeQuad& quad_l : shape_p.GetQuads())
    {
        double area_l = SignedArea(quad_l);
        EXPECT_LE(area_l, 0.0);
        (quad_l.outline_m ? areas_l.outline : areas_l.fill) -= area_l;
    }
    return areas_l;
}

// Fill and outline together cover the shape once: no gap, no overlap, whatever the outline.
TEST(ShapeQuadsTest, FaceTheViewerAndCoverTheShapeOnce)
{
    RectangleShape rectangle_l(1);
    rectangle_l.SetRectangle({{110, 60, 0}, {10, 10, 0}});
    for (float outline_l : {0.0f, 2.0f, 25.0f, 80.0f})
    {
        rectangle_l.SetOutline(outline_l, 0, 0, 0, 1);
        Areas areas_l = AreasOf(rectangle_l);
        EXPECT_NEAR(areas_l.fill + areas_l.outline, 100 * 50, 1e-3) << outline_l;
        EXPECT_NEAR(areas_l.outline,
                    5000 - std::max(0.0f, 100 - 2 * outline_l) * std::max(0.0f, 50 - 2 * outline_l),
                    1e-3)
            << outline_l;
    }

    const int segments_l = 12;
    const double polygon_l = 0.5 * segments_l * 20 * 20 * std::sin(2 * 3.14159265358979 / 12);
    CircleShape circle_l(2, segments_l);
    circle_l.SetCircle({50, 50, 0}, 20);
    for (float outline_l : {0.0f, 5.0f, 30.0f})
    {
        circle_l.SetOutline(outline_l, 0, 0, 0, 1);
        Areas areas_l = AreasOf(circle_l);
        EXPECT_NEAR(areas_l.fill + areas_l.outline, polygon_l, 1e-2) << outline_l;
    }

    LineShape line_l(3);
    line_l.SetLine({0, 0, 0}, {30, 40, 0}, 4);
    line_l.SetOutline(1, 0, 0, 0, 1);
    Areas areas_l = AreasOf(line_l);
    EXPECT_NEAR(areas_l.fill + areas_l.outline, 50 * 4, 1e-3);
    EXPECT_NEAR(areas_l.fill, 48 * 2, 1e-3);
}

// The quads follow the rectangle however it is moved, and a line's ends go with it.
TEST(ShapeQuadsTest, FollowTheSpriteWhenItMoves)
{
    LineShape line_l(1);
    line_l.SetLine({10, 20, 0}, {40, 20, 0}, 2);
    float before_l = line_l.GetQuads().at(0).xCor_m[0];
    line_l.MoveBy(5, 0);
    EXPECT_FLOAT_EQ(line_l.GetQuads().at(0).xCor_m[0], before_l + 5);
    line_l.GetSpriteRectangle().topLeft_m.xCor_m += 5;
    line_l.GetSpriteRectangle().lowerRight_m.xCor_m += 5;
    EXPECT_FLOAT_EQ(line_l.GetQuads().at(0).xCor_m[0], before_l + 10);
    EXPECT_FLOAT_EQ(line_l.GetCenterPoint().xCor_m, 30);
}

// A shape that cannot be drawn draws nothing rather than something wrong.
TEST(ShapeQuadsTest, LinesOfNoLengthOrThicknessAndCirclesOfFewSegments)
{
    const float nan_l = std::numeric_limits<float>::quiet_NaN();
    LineShape line_l(1);
    line_l.SetLine({10, 10, 0}, {10, 10, 0}, 1);
    EXPECT_TRUE(line_l.GetQuads().empty());
    line_l.SetLine({10, 10, 0}, {20, 10, 0}, nan_l);
    EXPECT_TRUE(line_l.GetQuads().empty());
    line_l.SetLine({10, 10, 0}, {20, 10, 0}, -1);
    EXPECT_TRUE(line_l.GetQuads().empty());
    line_l.SetLine({10, 10, 0}, {20, 10, 0}, 1);
    EXPECT_EQ(line_l.GetQuads().size(), 1u);

    CircleShape circle_l(2, 0);
    EXPECT_EQ(circle_l.GetSegments(), 3);
    circle_l.SetSegments(1 << 20);
    EXPECT_EQ(circle_l.GetSegments(), 4096);
    circle_l.SetSegments(3);
    circle_l.SetCircle({0, 0, 0}, 10);
    EXPECT_NEAR(AreasOf(circle_l).fill, 0.75 * std::sqrt(3.0) * 10 * 10, 1e-3);
    circle_l.SetOutline(nan_l, 0, 0, 0, 1);
    EXPECT_EQ(circle_l.GetOutlineThickness(), 0.0f);
}
} // namespace
