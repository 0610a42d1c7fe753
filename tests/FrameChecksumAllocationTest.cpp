// What the checksum of a frame takes from the heap, counted by a link-time wrapper around
// malloc (this executable is linked with --wrap=malloc).
#include "FrameChecksum.h"
#include "FreshDirectory.h"
#include "GameHooks.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstddef>
#include <functional>

namespace
{
int mallocs_s = 0;
} // namespace

extern "C"
{
    void* __real_malloc(std::size_t size_p);
    void* __wrap_malloc(std::size_t size_p)
    {
        ++mallocs_s;
        return __real_malloc(size_p);
    }
}

namespace
{
class FrameChecksumAllocationTest : public FreshDirectory
{
protected:
    // Runs the program for one frame, check_p called from IndepedentUpdate before its swap.
    static void InFirstFrame(const std::function<void()>& check_p)
    {
        bool ran_l = false;
        GameHooks game_l;
        game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
            if (!ran_l)
            {
                ran_l = true;
                check_p();
                QuitGame();
            }
        };
        RunGame(game_l);
        ASSERT_TRUE(ran_l);
    }

    FrameChecksum checksum_m;
};
} // namespace

// Once its buffer holds a viewport, a sum of that viewport or a smaller one takes no memory.
TEST_F(FrameChecksumAllocationTest, ASumAfterTheFirstAllocatesNothing)
{
    int first_l = -1;
    int again_l = -1;
    int smaller_l = -1;
    InFirstFrame([&] {
        GLint viewport_l[4];
        glGetIntegerv(GL_VIEWPORT, viewport_l);
        int before_l = mallocs_s;
        checksum_m.OfBackBuffer();
        first_l = mallocs_s - before_l;
        before_l = mallocs_s;
        checksum_m.OfBackBuffer();
        again_l = mallocs_s - before_l;
        glViewport(0, 0, viewport_l[2] / 2, viewport_l[3] / 2);
        before_l = mallocs_s;
        checksum_m.OfBackBuffer();
        smaller_l = mallocs_s - before_l;
        glViewport(viewport_l[0], viewport_l[1], viewport_l[2], viewport_l[3]);
    });
    EXPECT_GE(first_l, 1);
    EXPECT_EQ(again_l, 0);
    EXPECT_EQ(smaller_l, 0);
}
