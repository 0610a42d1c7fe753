// The batched view's atlas in a running program: textures that change are drawn as they are
// now, a game still finds its own texels under a texture's name, and more large textures than
// the pages hold are all drawn.
#include "TextureAtlas.h"
#include "FreshDirectory.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TestFrames.h"
#include "TextureQRV.h"
#include "ViewFrames.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace
{
class TextureAtlasTest : public FreshDirectory
{
protected:
    // Runs steps_p in the first frames, one a frame, with the batched view as the view, and
    // gives each the frame it drew.
    static void InFrames(const std::function<void()>& initialize_p,
                         const std::vector<std::function<void(const Frame&)>>& steps_p)
    {
        DrawFrames(true, initialize_p, steps_p);
    }

    static void Show(Sprite& sprite_p, TextureQRV& texture_p, float x_p, float y_p, float side_p)
    {
        sprite_p.SetTexture(&texture_p);
        sprite_p.SetSpriteRectangle({{x_p, y_p, -0.5f}, {x_p + side_p, y_p + side_p, -0.5f}});
        SpriteManager::spriteManager_i()->InitializeSprite(&sprite_p);
    }

    static void Load(TextureQRV& texture_p, const std::string& file_p, int side_p,
                     std::uint32_t rgba_p)
    {
        WriteTexturePng(
            file_p, side_p, side_p,
            std::vector<std::uint32_t>(static_cast<std::size_t>(side_p) * side_p, rgba_p));
        ASSERT_TRUE(texture_p.LoadTexture(file_p)) << texture_p.GetLoadError();
    }
};

// A reload of the same size goes where the old texels were, one of another size elsewhere;
// either way the next frame shows it, and the other texture's sprite is untouched.
TEST_F(TextureAtlasTest, ATextureLoadedAgainIsDrawnAsItIsNow)
{
    TextureQRV changing_l;
    TextureQRV other_l;
    Sprite changingSprite_l(1);
    Sprite otherSprite_l(2);
    InFrames(
        [&] {
            Load(changing_l, "red.png", 4, 0xFF0000FFu);
            Load(other_l, "blue.png", 4, 0x0000FFFFu);
            Show(changingSprite_l, changing_l, 100, 100, 40);
            Show(otherSprite_l, other_l, 200, 100, 40);
        },
        {[&](const Frame& frame_p) {
             EXPECT_EQ(frame_p.Count(red_c, 100, 100, 140, 140), 1600);
             EXPECT_EQ(frame_p.Count(blue_c, 200, 100, 240, 140), 1600);
             Load(changing_l, "green.png", 4, 0x00FF00FFu);
         },
         [&](const Frame& frame_p) {
             EXPECT_EQ(frame_p.Count(green_c, 100, 100, 140, 140), 1600);
             EXPECT_EQ(frame_p.Count(blue_c, 200, 100, 240, 140), 1600);
             Load(changing_l, "white.png", 8, 0xFFFFFFFFu);
         },
         [&](const Frame& frame_p) {
             EXPECT_EQ(frame_p.Count(white_c, 100, 100, 140, 140), 1600);
             EXPECT_EQ(frame_p.Count(blue_c, 200, 100, 240, 140), 1600);
         }});
}

// The atlas's copy has the cut texels made fully transparent; the texture itself keeps them.
TEST_F(TextureAtlasTest, AGameStillFindsItsOwnTexelsUnderTheTexturesName)
{
    TextureQRV texture_l;
    Sprite sprite_l(1);
    const std::vector<std::uint32_t> texels_l = {0xFF00007Fu, 0x00FF0080u, 0x0000FF01u,
                                                 0xFFFFFFFFu};
    InFrames(
        [&] {
            WriteTexturePng("texels.png", 2, 2, texels_l);
            ASSERT_TRUE(texture_l.LoadTexture("texels.png")) << texture_l.GetLoadError();
            Show(sprite_l, texture_l, 100, 100, 40);
        },
        {[&](const Frame& frame_p) {
            EXPECT_EQ(frame_p.Count(white_c, 100, 100, 140, 140), 400);
            std::vector<std::uint8_t> read_l = Texels(texture_l);
            ASSERT_EQ(read_l.size(), 16u);
            for (std::size_t texel_l = 0; texel_l < 4; ++texel_l)
            {
                EXPECT_EQ(read_l[texel_l * 4 + 3], texels_l[texel_l] & 0xFFu) << texel_l;
            }
            EXPECT_EQ(read_l[0], 0xFF);
        }});
}

// Ten textures of 1,000 × 1,000: one to a page, more than the pages there may be. Those
// without room are drawn from their own names, and the frame after, which starts the pages
// afresh, draws them all again.
TEST_F(TextureAtlasTest, MoreLargeTexturesThanThePagesHoldAreAllDrawn)
{
    const int count_c = TextureAtlas::mostPages_c + 2;
    std::deque<TextureQRV> textures_l(count_c);
    std::deque<Sprite> sprites_l;
    const Colour colours_l[3] = {red_c, green_c, blue_c};
    auto check_l = [&](const Frame& frame_p) {
        for (int index_l = 0; index_l < count_c; ++index_l)
        {
            EXPECT_EQ(frame_p.Count(colours_l[index_l % 3], 20 + 70 * index_l, 100,
                                    80 + 70 * index_l, 160),
                      3600)
                << index_l;
        }
    };
    InFrames(
        [&] {
            for (int index_l = 0; index_l < count_c; ++index_l)
            {
                Load(textures_l[index_l], "large" + std::to_string(index_l) + ".png", 1000,
                     (colours_l[index_l % 3].Rgb() << 8) | 0xFFu);
                sprites_l.emplace_back(index_l + 1);
                Show(sprites_l.back(), textures_l[index_l], 20.0f + 70 * index_l, 100, 60);
            }
        },
        {check_l, check_l});
}
} // namespace
