// Frame time of shapes in the batched view: 1,000 textured rotated 32 × 32 sprites with 1,000
// shapes of the same size in the other 1,000 sprites' places, beside those 2,000 sprites, in
// interleaved rounds in one process, every frame followed by the swap. Each kind of shape is
// measured alone and in a mix; the shapes come as a layer of their own after the sprites (a
// HUD, debug drawing, a game drawn in shapes) and each right after a sprite (an object with a
// health bar), where they share the sprites' run through the atlas.
#include "BenchSupport.h"

#include "BatchRender2D.h"
#include "CircleShape.h"
#include "LineShape.h"
#include "QRV.h"
#include "RectangleShape.h"
#include "Render2D.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
const int half_c = 1000;

struct Bench
{
    TextureQRV texture_m;
    // The first half always drawn; the second half drawn in the all-sprite scene only.
    std::vector<std::unique_ptr<Sprite>> sprites_m;
    // One for each sprite of the second half, in its place.
    std::vector<std::unique_ptr<Shape>> shapes_m;
};

Bench* bench_s = nullptr;

bool WriteTexture(const char* file_p)
{
    SDL_Surface* surface_l = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_l == nullptr)
    {
        return false;
    }
    SDL_FillRect(surface_l, nullptr, SDL_MapRGBA(surface_l->format, 200, 120, 40, 255));
    bool saved_l = IMG_SavePNG(surface_l, file_p) == 0;
    SDL_FreeSurface(surface_l);
    return saved_l;
}

// Rectangles, circles of 16 segments and lines 3 pixels thick, in turn, each turned.
std::unique_ptr<Shape> MakeShape(int id_p, int kind_p, float x_p, float y_p, float z_p,
                                 float angle_p)
{
    std::unique_ptr<Shape> shape_l;
    if (kind_p == 0)
    {
        auto rectangle_l = std::make_unique<RectangleShape>(id_p);
        rectangle_l->SetRectangle({{x_p, y_p, z_p}, {x_p + 32, y_p + 32, z_p}});
        shape_l = std::move(rectangle_l);
    }
    else if (kind_p == 1)
    {
        auto circle_l = std::make_unique<CircleShape>(id_p, 16);
        circle_l->SetCircle({x_p + 16, y_p + 16, z_p}, 16);
        shape_l = std::move(circle_l);
    }
    else
    {
        auto line_l = std::make_unique<LineShape>(id_p);
        line_l->SetLine({x_p, y_p + 16, z_p}, {x_p + 32, y_p + 16, z_p}, 3);
        shape_l = std::move(line_l);
    }
    shape_l->SetAngle(angle_p);
    shape_l->SetColor(0.2f + 0.6f * static_cast<float>(id_p % 5) / 4, 0.8f, 0.3f, 1.0f);
    return shape_l;
}

void MakeScene(std::mt19937& random_p)
{
    std::uniform_real_distribution<float> x_l(0.0f, 768.0f);
    std::uniform_real_distribution<float> y_l(0.0f, 568.0f);
    std::uniform_real_distribution<float> depth_l(-0.9f, 0.0f);
    std::uniform_real_distribution<float> angle_l(0.0f, 360.0f);
    for (int i_l = 0; i_l < 2 * half_c; ++i_l)
    {
        float x1_l = x_l(random_p);
        float y1_l = y_l(random_p);
        float z_l = depth_l(random_p);
        float turn_l = angle_l(random_p);
        bench_s->sprites_m.push_back(std::make_unique<Sprite>(i_l + 1));
        Sprite& sprite_l = *bench_s->sprites_m.back();
        sprite_l.SetSpriteRectangle(RectangleQRV{{x1_l, y1_l, z_l}, {x1_l + 32, y1_l + 32, 0}});
        sprite_l.SetCenterPoint(PointQRV{x1_l + 16, y1_l + 16, z_l});
        sprite_l.SetAngle(turn_l);
        sprite_l.SetTexture(&bench_s->texture_m);
    }
}

// One shape for each sprite of the second half, in its place; kind_p gives the i-th's kind.
void MakeShapes(int (*kind_p)(int))
{
    SpriteManager* sprites_l = SpriteManager::spriteManager_i();
    for (const auto& shape_l : bench_s->shapes_m)
    {
        sprites_l->RemoveThing(shape_l.get());
    }
    bench_s->shapes_m.clear();
    for (int i_l = 0; i_l < half_c; ++i_l)
    {
        Sprite& sprite_l = *bench_s->sprites_m[half_c + i_l];
        const PointQRV& at_l = sprite_l.GetSpriteRectangle().topLeft_m;
        bench_s->shapes_m.push_back(MakeShape(3 * half_c + i_l + 1, kind_p(i_l), at_l.xCor_m,
                                              at_l.yCor_m, at_l.zCor_m, sprite_l.GetAngle()));
    }
}

// Into the list in the layout's order, straight: no redraw per sprite.
void Register(bool interleaved_p)
{
    SpriteManager* sprites_l = SpriteManager::spriteManager_i();
    for (const auto& sprite_l : bench_s->sprites_m)
    {
        sprites_l->RemoveThing(sprite_l.get());
    }
    for (const auto& shape_l : bench_s->shapes_m)
    {
        sprites_l->RemoveThing(shape_l.get());
    }
    for (int i_l = 0; i_l < half_c; ++i_l)
    {
        sprites_l->AddThing(bench_s->sprites_m[i_l].get());
        sprites_l->AddThing(bench_s->sprites_m[half_c + i_l].get());
        if (interleaved_p)
        {
            sprites_l->AddThing(bench_s->shapes_m[i_l].get());
        }
    }
    for (int i_l = 0; i_l < half_c && !interleaved_p; ++i_l)
    {
        sprites_l->AddThing(bench_s->shapes_m[i_l].get());
    }
}

// The second half as sprites or as shapes.
void ShowShapes(bool shapes_p)
{
    for (int i_l = 0; i_l < half_c; ++i_l)
    {
        bench_s->sprites_m[half_c + i_l]->SetVisible(!shapes_p);
        bench_s->shapes_m[i_l]->SetVisible(shapes_p);
    }
}

double Frame(bool shapes_p)
{
    ShowShapes(shapes_p);
    auto start_l = std::chrono::steady_clock::now();
    SpriteManager::spriteManager_i()->UpdateSprite();
    wglSwapLayerBuffers(WindowManager::winManager_i()->GetOpenGLDeviceContext(),
                        WGL_SWAP_MAIN_PLANE);
    // Nothing of this frame is left in the pipeline for the next one.
    glFinish();
    std::chrono::duration<double, std::milli> took_l = std::chrono::steady_clock::now() - start_l;
    return took_l.count();
}

// Alternating frames of the two scenes; the first round warms up and is not counted.
void Measure(const char* shapes_p, int (*kind_p)(int), bool interleaved_p)
{
    MakeShapes(kind_p);
    Register(interleaved_p);
    std::vector<double> sprites_l;
    std::vector<double> shapes_l;
    for (int round_l = 0; round_l <= 40; ++round_l)
    {
        double spritesFrame_l = Frame(false);
        double shapesFrame_l = Frame(true);
        if (round_l > 0)
        {
            sprites_l.push_back(spritesFrame_l);
            shapes_l.push_back(shapesFrame_l);
        }
    }
    double spritesMedian_l = Median(sprites_l);
    double shapesMedian_l = Median(shapes_l);
    std::printf("%-38s %14.2f %29.2f %7.3f\n", shapes_p, spritesMedian_l, shapesMedian_l,
                shapesMedian_l / spritesMedian_l);
    std::fflush(stdout);
}

void RunBench()
{
    const char* threads_l = std::getenv("LP_NUM_THREADS");
    std::printf("Shapes in BatchRender2D: median ms a frame, %d x %d; 2,000 textured rotated "
                "32 x 32 sprites beside 1,000 of them and 1,000 shapes of the same size in the "
                "others' places\n",
                QRV::qrv_i()->GetWindowWidth(), QRV::qrv_i()->GetWindowHeight());
    std::printf("machine: %u cores (std::thread::hardware_concurrency), LP_NUM_THREADS %s\n",
                std::thread::hardware_concurrency(), threads_l != nullptr ? threads_l : "unset");
    if (!WriteTexture("bench-square.png") || !bench_s->texture_m.LoadTexture("bench-square.png"))
    {
        std::fprintf(stderr, "could not make the texture: %s\n",
                     bench_s->texture_m.GetLoadError().c_str());
        std::exit(1);
    }
    std::mt19937 random_l(7);
    MakeScene(random_l);
    WindowManager* windows_l = WindowManager::winManager_i();
    windows_l->DetachView(Render2D::render2D_i());
    windows_l->AtachView(BatchRender2D::batchRender2D_i());
    std::printf("%-38s %14s %29s %7s\n", "shapes", "2,000 sprites", "1,000 sprites + 1,000 shapes",
                "ratio");
    Measure(
        "rectangles, as a layer", [](int) { return 0; }, false);
    Measure(
        "3-pixel lines, as a layer", [](int) { return 2; }, false);
    Measure(
        "16-segment circles, as a layer", [](int) { return 1; }, false);
    Measure(
        "a third of each, as a layer", [](int i_p) { return i_p % 3; }, false);
    Measure(
        "a third of each, each after a sprite", [](int i_p) { return i_p % 3; }, true);
    windows_l->DetachView(BatchRender2D::batchRender2D_i());
    windows_l->AtachView(Render2D::render2D_i());
    std::printf("goal: ratio <= 1.1 for shapes of as many quads as sprites (rectangles, lines); "
                "a circle is half as many quads as its segments\n");
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    BenchFolder folder_l("orrivane-shape-bench");
    Bench bench_l;
    bench_s = &bench_l;
    QRV::qrv_i()->LoadQRV(hInstance);
    bench_s = nullptr;
    return 0;
}

void QRV::Initialize() {}

void QRV::Update(TimeQRV*, InputEngine*) {}

// Everything is measured in the first frame; then the program quits.
void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    static bool measured_s = false;
    if (!measured_s)
    {
        measured_s = true;
        RunBench();
        PostQuitMessage(0);
    }
}

void QRV::Destroy()
{
    BatchRender2D::batchRender2D_i()->DestroyBatchRender();
}
