// Which OpenGL calls the renderer makes for each kind of thing, counted by link-time wrappers
// around the real functions (this executable is linked with --wrap for them).
#include "FreshDirectory.h"
#include "Render2D.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <map>
#include <string>

namespace
{
// An entry appears only once its function has been called, because ++ on a missing key starts from
// zero. Comparing the whole map therefore also checks that none of the other wrapped functions
// ran.
std::map<std::string, int> calls_s;
} // namespace

// With --wrap the linker sends calls of glX to __wrap_glX and resolves __real_glX to the library's
// function. The names must match exactly, so C linkage keeps C++ from mangling them. A further
// function needs its declaration, its wrapper and its linker option together.
extern "C"
{
    void __real_glPushMatrix();
    void __real_glPopMatrix();
    void __real_glFlush();
    void __real_glBegin(GLenum mode_p);
    void __real_glClear(GLbitfield mask_p);
    void __real_glRotatef(GLfloat angle_p, GLfloat x_p, GLfloat y_p, GLfloat z_p);
    void __real_glEnable(GLenum capability_p);

    void __wrap_glPushMatrix()
    {
        ++calls_s["glPushMatrix"];
        __real_glPushMatrix();
    }
    void __wrap_glPopMatrix()
    {
        ++calls_s["glPopMatrix"];
        __real_glPopMatrix();
    }
    void __wrap_glFlush()
    {
        ++calls_s["glFlush"];
        __real_glFlush();
    }
    void __wrap_glBegin(GLenum mode_p)
    {
        ++calls_s["glBegin"];
        __real_glBegin(mode_p);
    }
    void __wrap_glClear(GLbitfield mask_p)
    {
        ++calls_s["glClear"];
        __real_glClear(mask_p);
    }
    void __wrap_glRotatef(GLfloat angle_p, GLfloat x_p, GLfloat y_p, GLfloat z_p)
    {
        ++calls_s["glRotatef"];
        __real_glRotatef(angle_p, x_p, y_p, z_p);
    }
    void __wrap_glEnable(GLenum capability_p)
    {
        ++calls_s["glEnable"];
        __real_glEnable(capability_p);
    }
}

namespace
{
class CountingSprite final : public Sprite
{
public:
    explicit CountingSprite(int id_p) : Sprite(id_p) {}
    // Counts the hook, which the renderer calls separately from the OpenGL calls, so a test can
    // tell a skipped sprite from one that merely has no quad.
    void Draw() override { ++draws_m; }
    int draws_m = 0;
};

class Render2DCallTest : public FreshDirectory
{
protected:
    void SetUp() override
    {
        FreshDirectory::SetUp();
        // The counts are global to the process. Clearing them after the base set-up drops whatever
        // earlier tests or that set-up added.
        calls_s.clear();
    }
    // Things go straight into the list: no controller is registered, so nothing redraws.
    void Add(Thing* thing_p) { SpriteManager::spriteManager_i()->AddThing(thing_p); }
    void DisplaySprites() { Render2D::render2D_i()->Display(SpriteManager::spriteManager_i()); }
};

TEST_F(Render2DCallTest, NullModelTouchesNothing)
{
    Render2D::render2D_i()->Display(nullptr);
    // Not even glClear may appear, unlike for an empty list, which still clears once.
    EXPECT_TRUE(calls_s.empty());
}

TEST_F(Render2DCallTest, EmptyListOnlyClears)
{
    DisplaySprites();
    EXPECT_EQ(calls_s, (std::map<std::string, int>{{"glClear", 1}}));
}

TEST_F(Render2DCallTest, OtherKindsAndInvisibleSpritesCauseNoCallAndNoDrawHook)
{
    Thing camera_l(5, CAMERA_T);
    CountingSprite hidden_l(6);
    hidden_l.SetVisible(false);
    Add(&camera_l);
    Add(&hidden_l);
    DisplaySprites();
    // The same counts as for an empty list, so neither the camera nor the hidden sprite left a
    // trace.
    EXPECT_EQ(calls_s, (std::map<std::string, int>{{"glClear", 1}}));
    EXPECT_EQ(hidden_l.draws_m, 0);
}

TEST_F(Render2DCallTest, SpriteWithoutALoadedTextureGetsItsTransformAndHookButNoQuad)
{
    CountingSprite bare_l(1);
    CountingSprite unloaded_l(2);
    // Has no image loaded, so the two sprites cover both ways of lacking a texture: no object at
    // all, and an object without an image.
    TextureQRV texture_l;
    unloaded_l.SetTexture(&texture_l);
    Add(&bare_l);
    Add(&unloaded_l);
    DisplaySprites();
    // One push, rotation, pop and flush per sprite: the flush is per sprite, not per frame.
    EXPECT_EQ(calls_s, (std::map<std::string, int>{{"glClear", 1},
                                                   {"glPushMatrix", 2},
                                                   {"glRotatef", 2},
                                                   {"glPopMatrix", 2},
                                                   {"glFlush", 2}}));
    EXPECT_EQ(bare_l.draws_m, 1);
    EXPECT_EQ(unloaded_l.draws_m, 1);
}

TEST_F(Render2DCallTest, TexturedQuadEnablesTexturingAndUntexturedOneLeavesItAlone)
{
    Render2D* renderer_l = Render2D::render2D_i();
    RectangleQRV rectangle_l{{0, 0, 0}, {10, 10, 0}};
    // Calling DrawQuad directly keeps the clear and the transform out of the counts. Names 0 and
    // -3 both count as untextured.
    renderer_l->DrawQuad(rectangle_l, rectangle_l, 0);
    renderer_l->DrawQuad(rectangle_l, rectangle_l, -3);
    EXPECT_EQ(calls_s, (std::map<std::string, int>{{"glBegin", 2}}));
    renderer_l->DrawQuad(rectangle_l, rectangle_l, 7);
    // The counts run on from the check above: the third quad raises glBegin from 2 to 3, and the
    // single glEnable belongs to texture name 7.
    EXPECT_EQ(calls_s, (std::map<std::string, int>{{"glBegin", 3}, {"glEnable", 1}}));
}
} // namespace
