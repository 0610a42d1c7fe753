// What the batched view asks of OpenGL and of the heap in a running program, counted by
// link-time wrappers around the real functions (this executable is linked with --wrap for
// them), and how a game switches to it.
#include "BatchRender2D.h"
#include "FontQRV.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "Render2D.h"
#include "SpriteManager.h"
#include "SpriteScene.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace
{
// Plain counters: counting must not allocate, since allocations are counted too.
struct Calls
{
    int flushes;
    int begins;
    int binds;
    int pushes;
    int mallocs;
    int draws;
    int drawnVertices[16];
    int colours;
    int alphaFunctions;
};
Calls calls_s{};
} // namespace

extern "C"
{
    void __real_glFlush();
    void __real_glBegin(GLenum mode_p);
    void __real_glBindTexture(GLenum target_p, GLuint texture_p);
    void __real_glPushMatrix();
    void __real_glDrawArrays(GLenum mode_p, GLint first_p, GLsizei count_p);
    void* __real_malloc(std::size_t size_p);
    void __real_glColor4f(GLfloat red_p, GLfloat green_p, GLfloat blue_p, GLfloat alpha_p);
    void __real_glAlphaFunc(GLenum function_p, GLclampf reference_p);

    void __wrap_glColor4f(GLfloat red_p, GLfloat green_p, GLfloat blue_p, GLfloat alpha_p)
    {
        ++calls_s.colours;
        __real_glColor4f(red_p, green_p, blue_p, alpha_p);
    }
    void __wrap_glAlphaFunc(GLenum function_p, GLclampf reference_p)
    {
        ++calls_s.alphaFunctions;
        __real_glAlphaFunc(function_p, reference_p);
    }

    void __wrap_glFlush()
    {
        ++calls_s.flushes;
        __real_glFlush();
    }
    void __wrap_glBegin(GLenum mode_p)
    {
        ++calls_s.begins;
        __real_glBegin(mode_p);
    }
    void __wrap_glBindTexture(GLenum target_p, GLuint texture_p)
    {
        ++calls_s.binds;
        __real_glBindTexture(target_p, texture_p);
    }
    void __wrap_glPushMatrix()
    {
        ++calls_s.pushes;
        __real_glPushMatrix();
    }
    void __wrap_glDrawArrays(GLenum mode_p, GLint first_p, GLsizei count_p)
    {
        if (mode_p == GL_QUADS && calls_s.draws < 16)
        {
            calls_s.drawnVertices[calls_s.draws] = count_p;
        }
        ++calls_s.draws;
        __real_glDrawArrays(mode_p, first_p, count_p);
    }
    void* __wrap_malloc(std::size_t size_p)
    {
        ++calls_s.mallocs;
        return __real_malloc(size_p);
    }
}

namespace
{
int Count(const std::string& text_p, const std::string& part_p)
{
    int count_l = 0;
    for (std::size_t at_l = text_p.find(part_p); at_l != std::string::npos;
         at_l = text_p.find(part_p, at_l + 1))
    {
        ++count_l;
    }
    return count_l;
}

std::vector<int> DrawnVertices()
{
    return std::vector<int>(calls_s.drawnVertices,
                            calls_s.drawnVertices + std::min(calls_s.draws, 16));
}

SpriteDescription Square(float x_p, int texture_p, bool visible_p = true, bool hookDraws_p = false)
{
    return SpriteDescription{{{x_p, 10, 0}, {x_p + 20, 30, 0}},
                             {x_p + 10, 20, 0},
                             15.0f,
                             texture_p,
                             visible_p,
                             hookDraws_p};
}

const TextureDescription texture_c{2, 2, {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFF00}};

class BatchRender2DCallTest : public FreshDirectory
{
protected:
    // Loads the scene, then runs check_p once, in the first frame, with the batched view's
    // Display called directly on the sprite manager.
    void InFirstFrame(SpriteScene& scene_p, const std::function<void()>& check_p)
    {
        bool ran_l = false;
        GameHooks game_l;
        game_l.initialize = [&] { scene_p.Load(); };
        game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
            if (!ran_l)
            {
                ran_l = true;
                check_p();
                QuitGame();
            }
        };
        game_l.destroy = [] { BatchRender2D::batchRender2D_i()->DestroyBatchRender(); };
        RunGame(game_l);
        ASSERT_TRUE(ran_l);
    }

    static void Display()
    {
        calls_s = Calls{};
        BatchRender2D::batchRender2D_i()->Display(SpriteManager::spriteManager_i());
    }
};

TEST_F(BatchRender2DCallTest, SpritesOfEveryTextureInTheAtlasAreOneDrawWithoutAFlush)
{
    // In drawing order (the reverse of initialisation): 0, 0, none, 0, 1, hidden 1, 1,
    // unloaded, 0. Sprites without a quad, and hidden ones, do not break the run, and the two
    // textures share it through the atlas.
    SpriteScene scene_l(SceneDescription{
        {texture_c, texture_c},
        {Square(400, 0), Square(350, unloadedTexture_c), Square(300, 1), Square(250, 1, false),
         Square(200, 1), Square(150, 0), Square(100, noTexture_c), Square(50, 0), Square(0, 0)}});
    // Another kind of thing in the middle of a run is passed over as well.
    Thing camera_l(99, CAMERA_T);
    InFirstFrame(scene_l, [&] {
        SpriteManager::spriteManager_i()->RemoveThing(scene_l.Sprite(9));
        SpriteManager::spriteManager_i()->AddThing(&camera_l);
        SpriteManager::spriteManager_i()->AddThing(scene_l.Sprite(9));
        // The first frame copies the textures into the atlas; the next ones only draw.
        Display();
        scene_l.HookCalls().clear();
        Display();
        EXPECT_EQ(DrawnVertices(), (std::vector<int>{24}));
        EXPECT_EQ(calls_s.binds, 1);
        EXPECT_EQ(calls_s.flushes, 0);
        EXPECT_EQ(calls_s.begins, 0);
        EXPECT_EQ(calls_s.pushes, 1) << "one matrix for the frame";
        EXPECT_EQ(scene_l.HookCalls(), scene_l.ExpectedHookCalls());
    });
}

// A texture too large for the atlas is drawn from its own name: its run costs a bind, the
// threshold of its own texels and a draw, and the runs around it go on in the atlas without
// setting the arrays again.
TEST_F(BatchRender2DCallTest, ATextureTooLargeForTheAtlasCostsABindAndADraw)
{
    const TextureDescription wide_l{1025, 1, std::vector<std::uint32_t>(1025, 0xFF0000FF)};
    SpriteScene scene_l(SceneDescription{
        {texture_c, wide_l}, {Square(300, 0), Square(200, 1), Square(100, 1), Square(0, 0)}});
    InFirstFrame(scene_l, [&] {
        Display();
        Display();
        EXPECT_EQ(DrawnVertices(), (std::vector<int>{4, 8, 4}));
        EXPECT_EQ(calls_s.binds, 3);
        EXPECT_EQ(calls_s.pushes, 1);
        // One half for it, none for the atlas after it, and one half again for the frame.
        EXPECT_EQ(calls_s.alphaFunctions, 4);
    });
}

struct TintCase
{
    const char* name;
    std::array<float, 4> color;
    // A sheet cell of its own changes no call.
    bool ownCell;
    int colours;
    int alphaFunctions;
};

void PrintTo(const TintCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class Render2DTintCallTest : public BatchRender2DCallTest,
                             public ::testing::WithParamInterface<TintCase>
{
};

// The renderer: an untinted sprite makes exactly the calls it always made; a tint sets the
// colour and puts white back, and an alpha below 1 scales the alpha test and puts it back.
TEST_P(Render2DTintCallTest, RendererTintCostsCallsOnlyWhenThereIsOne)
{
    SpriteDescription sprite_l = Square(0, 0);
    sprite_l.color = GetParam().color;
    sprite_l.ownTextureRectangle = GetParam().ownCell;
    sprite_l.textureRectangle = RectangleQRV{{0.5f, 0, 0}, {1, 1, 0}};
    SpriteScene scene_l(SceneDescription{{texture_c}, {sprite_l}});
    InFirstFrame(scene_l, [&] {
        calls_s = Calls{};
        Render2D::render2D_i()->Display(SpriteManager::spriteManager_i());
        EXPECT_EQ(calls_s.colours, GetParam().colours);
        EXPECT_EQ(calls_s.alphaFunctions, GetParam().alphaFunctions);
        EXPECT_EQ(calls_s.begins, 1);
        EXPECT_EQ(calls_s.flushes, 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Tints, Render2DTintCallTest,
                         ::testing::Values(TintCase{"none", {1, 1, 1, 1}, false, 0, 0},
                                           TintCase{"ownCellOnly", {1, 1, 1, 1}, true, 0, 0},
                                           TintCase{"opaqueRed", {1, 0, 0, 1}, false, 2, 0},
                                           TintCase{"halfAlpha", {1, 1, 1, 0.5f}, false, 2, 2}),
                         [](const ::testing::TestParamInfo<TintCase>& info_p) {
                             return info_p.param.name;
                         });

// Cells of one sheet, tints and alphas keep a run together: the atlas's copy has its cut
// texels fully transparent, so one threshold serves every alpha.
TEST_F(BatchRender2DCallTest, SheetCellsTintsAndAlphasShareOneDraw)
{
    auto cell_l = [](float x_p, float from_p, std::array<float, 4> color_p) {
        SpriteDescription sprite_l = Square(x_p, 0);
        sprite_l.ownTextureRectangle = true;
        sprite_l.textureRectangle = RectangleQRV{{from_p, 0, 0}, {from_p + 0.5f, 1, 0}};
        sprite_l.color = color_p;
        return sprite_l;
    };
    SpriteScene scene_l(
        SceneDescription{{texture_c},
                         {cell_l(0, 0.0f, {1, 1, 1, 0.5f}), cell_l(50, 0.5f, {1, 1, 1, 1}),
                          cell_l(100, 0.0f, {1, 0, 0, 1}), cell_l(150, 0.5f, {0, 1, 0, 1})}});
    InFirstFrame(scene_l, [&] {
        Display();
        EXPECT_EQ(DrawnVertices(), (std::vector<int>{16}));
        EXPECT_EQ(calls_s.flushes, 0);
        EXPECT_EQ(calls_s.begins, 0);
    });
}

TEST_F(BatchRender2DCallTest, HookThatDrawsEndsTheBatchAndGetsTheSpriteAlone)
{
    // Drawn: 0, 0, 0 whose hook draws, 0.
    SpriteScene scene_l(SceneDescription{
        {texture_c}, {Square(150, 0), Square(100, 0, true, true), Square(50, 0), Square(0, 0)}});
    InFirstFrame(scene_l, [&] {
        Display();
        EXPECT_EQ(DrawnVertices(), (std::vector<int>{8, 4}));
        // The sprite's own quad, then the hook's quad.
        EXPECT_EQ(calls_s.begins, 2);
        EXPECT_EQ(calls_s.pushes, 3);
        EXPECT_EQ(calls_s.flushes, 0);
        EXPECT_EQ(scene_l.HookCalls(), scene_l.ExpectedHookCalls());
    });
}

TEST_F(BatchRender2DCallTest, NullModelDrawsNothing)
{
    SpriteScene scene_l(SceneDescription{{texture_c}, {Square(0, 0)}});
    InFirstFrame(scene_l, [&] {
        calls_s = Calls{};
        BatchRender2D::batchRender2D_i()->Display(nullptr);
        EXPECT_EQ(calls_s.draws, 0);
        EXPECT_TRUE(scene_l.HookCalls().empty());
    });
}

TEST_F(BatchRender2DCallTest, SteadyFramesAllocateNothing)
{
    SpriteScene scene_l(SpriteScene::Random(4, 1000, true));
    InFirstFrame(scene_l, [&] {
        scene_l.HookCalls().reserve(2000);
        Display();
        int grown_l = calls_s.mallocs;
        int mallocs_l = 0;
        for (int frame_l = 0; frame_l < 10; ++frame_l)
        {
            scene_l.HookCalls().clear();
            Display();
            mallocs_l += calls_s.mallocs;
        }
        EXPECT_GT(grown_l, 0) << "the first frame grows the vertex buffer";
        EXPECT_EQ(mallocs_l, 0);
    });
}

// Labels set every frame to new strings of glyphs the atlas holds: each change is laid out
// and its glyphs drawn from the atlas in the one run of the sprites around them, with no heap
// allocation, and no bind but the page's (the labels' own pixels are never made or read).
// Labels that stay are drawn as sprites are, a quad each.
TEST_F(BatchRender2DCallTest, LabelsChangingToGlyphsInTheAtlasAllocateNothing)
{
    SpriteScene scene_l(SceneDescription{{texture_c}, {Square(0, 0), Square(400, 0)}});
    const int labels_c = 20;
    FontQRV font_l;
    std::vector<std::unique_ptr<TextureQRV>> textures_l;
    std::vector<std::unique_ptr<Sprite>> labels_l;
    std::string text_l;
    text_l.reserve(32);
    char value_l[32];
    auto change_l = [&](int frame_p) {
        for (int label_l = 0; label_l < labels_c; ++label_l)
        {
            std::snprintf(value_l, sizeof value_l, "Score %05d",
                          (frame_p * 7919 + label_l) % 99991);
            text_l.assign(value_l);
            ASSERT_TRUE(textures_l[label_l]->LoadText(&font_l, text_l));
        }
    };
    InFirstFrame(scene_l, [&] {
        scene_l.HookCalls().reserve(64);
        ASSERT_TRUE(font_l.LoadDefaultFont(18));
        for (int label_l = 0; label_l < labels_c; ++label_l)
        {
            textures_l.push_back(std::make_unique<TextureQRV>());
            ASSERT_TRUE(textures_l.back()->LoadText(&font_l, "Score 00000"));
            labels_l.push_back(std::make_unique<Sprite>(100 + label_l));
            labels_l.back()->SetTexture(textures_l.back().get());
            const float y_l = 40.0f + 25.0f * label_l;
            labels_l.back()->SetSpriteRectangle({{50, y_l, 0}, {170, y_l + 22, 0}});
            SpriteManager::spriteManager_i()->AddThing(labels_l.back().get());
        }
        // Every digit's glyph into the atlas, every vector grown; llvmpipe compiles a variant
        // of its own for the frame in the fifth (through our operator new), once.
        for (int frame_l = 0; frame_l < 8; ++frame_l)
        {
            change_l(frame_l);
            Display();
        }
        int mallocs_l = 0;
        for (int frame_l = 8; frame_l < 28; ++frame_l)
        {
            scene_l.HookCalls().clear();
            calls_s = Calls{};
            change_l(frame_l);
            BatchRender2D::batchRender2D_i()->Display(SpriteManager::spriteManager_i());
            mallocs_l += calls_s.mallocs;
            EXPECT_EQ(calls_s.binds, 1);
            EXPECT_EQ(calls_s.draws, 1);
        }
        EXPECT_EQ(mallocs_l, 0);
        // Left alone for a frame, each label is drawn as one quad from a cell of its own.
        Display();
        scene_l.HookCalls().clear();
        Display();
        EXPECT_EQ(DrawnVertices(), (std::vector<int>{4 * (labels_c + 2)}));
        EXPECT_EQ(calls_s.binds, 1);
        for (const std::unique_ptr<Sprite>& label_l : labels_l)
        {
            SpriteManager::spriteManager_i()->RemoveThing(label_l.get());
        }
    });
}

// How a game chooses the batched view: not at all, with the one call, or by hand in two hooks.
enum class Switch
{
    None,
    Attach,
    ByHand
};

struct SwitchCase
{
    const char* name;
    Switch how;
    int flushesPerSprite;
};

void PrintTo(const SwitchCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class BatchRender2DSwitchTest : public FreshDirectory,
                                public ::testing::WithParamInterface<SwitchCase>
{
};

// The loop's own redraws: the renderer flushes once a sprite, the batched view never.
TEST_P(BatchRender2DSwitchTest, GameChoosesTheViewInItsHooks)
{
    SpriteScene scene_l(
        SceneDescription{{texture_c}, {Square(0, 0), Square(50, 0), Square(100, 0)}});
    scene_l.HookCalls().reserve(100);
    int frames_l = 0;
    Calls counted_l{};
    std::vector<int> hooks_l;
    GameHooks game_l;
    game_l.initialize = [&] {
        scene_l.Load();
        if (GetParam().how == Switch::Attach)
        {
            BatchRender2D::Attach();
            BatchRender2D::Attach();
        }
        else if (GetParam().how == Switch::ByHand)
        {
            WindowManager::winManager_i()->DetachView(Render2D::render2D_i());
            WindowManager::winManager_i()->AtachView(BatchRender2D::batchRender2D_i());
        }
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        if (++frames_l == 1)
        {
            calls_s = Calls{};
            scene_l.HookCalls().clear();
        }
        else if (frames_l == 4)
        {
            QuitGame();
        }
    };
    game_l.destroy = [&] {
        counted_l = calls_s;
        hooks_l = scene_l.HookCalls();
        if (GetParam().how == Switch::ByHand)
        {
            WindowManager::winManager_i()->DetachView(BatchRender2D::batchRender2D_i());
            WindowManager::winManager_i()->AtachView(Render2D::render2D_i());
            BatchRender2D::batchRender2D_i()->DestroyBatchRender();
        }
    };
    RunGame(game_l);
    // At least the four frames' redraws, each calling every hook once.
    EXPECT_GE(hooks_l.size(), 4u * 3u);
    EXPECT_EQ(hooks_l.size() % 3, 0u);
    EXPECT_EQ(counted_l.flushes, GetParam().flushesPerSprite * static_cast<int>(hooks_l.size()));
    // The renderer destroyed once, with its report closed; the batched view writes no report.
    EXPECT_EQ(Count(ReadFile("Render2D-Report.html"), "</html>"), 1);
    EXPECT_FALSE(std::filesystem::exists("BatchRender2D-Report.html"));
}

INSTANTIATE_TEST_SUITE_P(Views, BatchRender2DSwitchTest,
                         ::testing::Values(SwitchCase{"rendererByDefault", Switch::None, 1},
                                           SwitchCase{"batchedByOneCall", Switch::Attach, 0},
                                           SwitchCase{"batchedByHand", Switch::ByHand, 0}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info_p) {
                             return info_p.param.name;
                         });

// Attached, the view draws only in the frame's own redraw: sprites initialised and destroyed
// in a hook cost no drawing, and the next frame shows them, calling each hook once.
TEST_F(BatchRender2DCallTest, AttachedSpawningDrawsNothingUntilTheFrame)
{
    SpriteScene scene_l(SceneDescription{
        {texture_c}, {Square(0, 0), Square(50, 0), Square(100, 0), Square(150, 0)}});
    scene_l.HookCalls().reserve(100);
    int frames_l = 0;
    Calls spawning_l{};
    Calls nextFrame_l{};
    std::vector<int> nextHooks_l;
    GameHooks game_l;
    game_l.initialize = [&] {
        scene_l.Load();
        BatchRender2D::Attach();
        // The scene's sprites are in the list already: take two out to spawn them again.
        SpriteManager::spriteManager_i()->RemoveThing(scene_l.Sprite(3));
        SpriteManager::spriteManager_i()->RemoveThing(scene_l.Sprite(4));
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        ++frames_l;
        if (frames_l == 2)
        {
            calls_s = Calls{};
            scene_l.HookCalls().clear();
            SpriteManager* sprites_l = SpriteManager::spriteManager_i();
            sprites_l->InitializeSprite(scene_l.Sprite(3));
            sprites_l->InitializeSprite(scene_l.Sprite(4));
            sprites_l->DestorySprite(scene_l.Sprite(1));
            spawning_l = calls_s;
            EXPECT_TRUE(scene_l.HookCalls().empty()) << "a spawn called a draw hook";
        }
        else if (frames_l == 3)
        {
            nextFrame_l = calls_s;
            nextHooks_l = scene_l.HookCalls();
            QuitGame();
        }
    };
    RunGame(game_l);
    EXPECT_EQ(spawning_l.draws + spawning_l.begins + spawning_l.pushes + spawning_l.flushes, 0);
    // Frame 2's redraw, after the spawns: one batch of the three sprites, one hook each.
    EXPECT_EQ(nextFrame_l.draws, 1);
    EXPECT_EQ(nextFrame_l.drawnVertices[0], 12);
    EXPECT_EQ(nextHooks_l, (std::vector<int>{4, 3, 2}));
}
} // namespace
