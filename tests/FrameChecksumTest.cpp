// The checksum of a frame, taken from the back buffer of the running program's real rendering
// context before the loop swaps it.
#include "FrameChecksum.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "LaneHash.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace
{
struct Viewport
{
    GLint x, y, width, height;
};

Viewport CurrentViewport()
{
    GLint v_l[4];
    glGetIntegerv(GL_VIEWPORT, v_l);
    return Viewport{v_l[0], v_l[1], v_l[2], v_l[3]};
}

// The sum read here, with packing of our own, of what the viewport shows.
std::uint32_t ReferenceSum(const Viewport& viewport_p)
{
    std::vector<unsigned char> pixels_l(static_cast<std::size_t>(viewport_p.width) *
                                        viewport_p.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(viewport_p.x, viewport_p.y, viewport_p.width, viewport_p.height, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels_l.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return LaneHash::Of(pixels_l.data(), pixels_l.size());
}

void Clear(float red_p, float green_p, float blue_p)
{
    glClearColor(red_p, green_p, blue_p, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// One pixel in window coordinates, counted from the bottom left as OpenGL does.
void SetPixel(GLint x_p, GLint y_p, float red_p, float green_p, float blue_p)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(x_p, y_p, 1, 1);
    glClearColor(red_p, green_p, blue_p, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

GLint Integer(GLenum name_p)
{
    GLint value_l = -1;
    glGetIntegerv(name_p, &value_l);
    return value_l;
}

class FrameChecksumTest : public FreshDirectory
{
protected:
    // Runs the program for as many frames as frames_p holds, each one's function called from
    // IndepedentUpdate, before the frame's swap.
    void RunFrames(const std::vector<std::function<void()>>& frames_p)
    {
        GameHooks game_l;
        std::size_t next_l = 0;
        game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
            if (next_l < frames_p.size())
            {
                frames_p[next_l++]();
            }
            if (next_l == frames_p.size())
            {
                QuitGame();
            }
        };
        RunGame(game_l);
        ASSERT_EQ(next_l, frames_p.size());
    }

    FrameChecksum checksum_m;
};
} // namespace

// Twice the same frame, then each corner and the middle changed by one pixel and put back,
// then a viewport that is part of the window: the sum is always that of the viewport's bytes.
TEST_F(FrameChecksumTest, TheSameFrameGivesTheSameSumAndOnePixelChangesIt)
{
    RunFrames({[this] {
        Clear(0.25f, 0.5f, 0.75f);
        Viewport viewport_l = CurrentViewport();
        ASSERT_GT(viewport_l.width, 100);
        ASSERT_GT(viewport_l.height, 100);
        std::uint32_t sum_l = checksum_m.OfBackBuffer();
        EXPECT_EQ(checksum_m.OfBackBuffer(), sum_l);
        EXPECT_EQ(ReferenceSum(viewport_l), sum_l);
        const GLint places_l[][2] = {{0, 0},
                                     {viewport_l.width - 1, 0},
                                     {0, viewport_l.height - 1},
                                     {viewport_l.width - 1, viewport_l.height - 1},
                                     {viewport_l.width / 2, viewport_l.height / 2}};
        for (const GLint* place_l : places_l)
        {
            SetPixel(place_l[0], place_l[1], 0.25f, 0.5f, 0.0f);
            EXPECT_NE(checksum_m.OfBackBuffer(), sum_l) << place_l[0] << "," << place_l[1];
            SetPixel(place_l[0], place_l[1], 0.25f, 0.5f, 0.75f);
            EXPECT_EQ(checksum_m.OfBackBuffer(), sum_l) << place_l[0] << "," << place_l[1];
        }
        Viewport part_l{10, 20, 100, 50};
        glViewport(part_l.x, part_l.y, part_l.width, part_l.height);
        SetPixel(5, 5, 1.0f, 1.0f, 1.0f);
        std::uint32_t partSum_l = checksum_m.OfBackBuffer();
        EXPECT_EQ(partSum_l, ReferenceSum(part_l));
        SetPixel(10, 20, 1.0f, 1.0f, 1.0f);
        EXPECT_NE(checksum_m.OfBackBuffer(), partSum_l);
        glViewport(viewport_l.x, viewport_l.y, viewport_l.width, viewport_l.height);
    }});
}

// The first frame, red, is swapped to the front; the second, green, is summed before its swap
// with the front buffer chosen for reading and packing that would skew the rows. The sum is the
// green frame's, and the game's choices are still in effect afterwards.
TEST_F(FrameChecksumTest, ReadsTheBackBufferAndGivesBackTheReadBufferAndPacking)
{
    std::uint32_t sum_l = 0;
    std::vector<unsigned char> green_l;
    RunFrames({[] { Clear(1.0f, 0.0f, 0.0f); },
               [&] {
                   Viewport viewport_l = CurrentViewport();
                   for (std::size_t i_l = 0;
                        i_l < static_cast<std::size_t>(viewport_l.width) * viewport_l.height; ++i_l)
                   {
                       green_l.insert(green_l.end(), {0, 255, 0, 255});
                   }
                   Clear(0.0f, 1.0f, 0.0f);
                   glReadBuffer(GL_FRONT);
                   glPixelStorei(GL_PACK_ALIGNMENT, 8);
                   glPixelStorei(GL_PACK_ROW_LENGTH, 3);
                   glPixelStorei(GL_PACK_SKIP_PIXELS, 1);
                   sum_l = checksum_m.OfBackBuffer();
                   EXPECT_EQ(Integer(GL_READ_BUFFER), GL_FRONT);
                   EXPECT_EQ(Integer(GL_PACK_ALIGNMENT), 8);
                   EXPECT_EQ(Integer(GL_PACK_ROW_LENGTH), 3);
                   EXPECT_EQ(Integer(GL_PACK_SKIP_PIXELS), 1);
                   EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
               }});
    ASSERT_FALSE(green_l.empty());
    EXPECT_EQ(sum_l, LaneHash::Of(green_l.data(), green_l.size()));
}
