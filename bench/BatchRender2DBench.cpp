// Frame time of the batched view beside the renderer and a hand-written reference: N textured
// rotated 32 × 32 sprites with transparent texels, drawn in interleaved rounds in one process,
// every frame followed by the swap. The reference turns the same sprites on the processor into
// one client-side vertex array of the view's own vertex (its colours unsent) and draws it with
// one call, the texture bound once.
#include "BenchSupport.h"

#include "BatchRender2D.h"
#include "BatchVertex.h"
#include "QRV.h"
#include "Render2D.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
struct Bench
{
    TextureQRV texture_m;
    // Sixteen more, each tinted differently, for the scenes of many textures.
    TextureQRV textures_m[16];
    std::vector<std::unique_ptr<Sprite>> sprites_m;
    std::vector<BatchVertex> reference_m;
};

Bench* bench_s = nullptr;

// A disc on a transparent square, with a half-transparent ring: cut, blended and opaque texels.
bool WriteDiscTexture(const char* file_p, std::uint8_t blue_p = 200)
{
    SDL_Surface* surface_l = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_l == nullptr)
    {
        return false;
    }
    for (int y_l = 0; y_l < 32; ++y_l)
    {
        std::uint8_t* row_l =
            static_cast<std::uint8_t*>(surface_l->pixels) + y_l * surface_l->pitch;
        for (int x_l = 0; x_l < 32; ++x_l)
        {
            double r_l = std::hypot(x_l - 15.5, y_l - 15.5);
            std::uint8_t texel_l[4] = {
                static_cast<std::uint8_t>(x_l * 8), static_cast<std::uint8_t>(y_l * 8), blue_p,
                static_cast<std::uint8_t>(r_l < 12 ? 255 : (r_l < 15 ? 200 : 0))};
            std::memcpy(row_l + x_l * 4, texel_l, 4);
        }
    }
    bool saved_l = IMG_SavePNG(surface_l, file_p) == 0;
    SDL_FreeSurface(surface_l);
    return saved_l;
}

void AddSprites(int count_p, std::mt19937& random_p)
{
    std::uniform_real_distribution<float> x_l(0.0f, 768.0f);
    std::uniform_real_distribution<float> y_l(0.0f, 568.0f);
    std::uniform_real_distribution<float> depth_l(-0.9f, 0.0f);
    std::uniform_real_distribution<float> angle_l(0.0f, 360.0f);
    for (int i_l = 0; i_l < count_p; ++i_l)
    {
        int id_l = static_cast<int>(bench_s->sprites_m.size()) + 1;
        bench_s->sprites_m.push_back(std::make_unique<Sprite>(id_l));
        Sprite& sprite_l = *bench_s->sprites_m.back();
        float x1_l = x_l(random_p);
        float y1_l = y_l(random_p);
        float z_l = depth_l(random_p);
        sprite_l.SetSpriteRectangle(RectangleQRV{{x1_l, y1_l, z_l}, {x1_l + 32, y1_l + 32, 0}});
        sprite_l.SetCenterPoint(PointQRV{x1_l + 16, y1_l + 16, z_l});
        sprite_l.SetAngle(angle_l(random_p));
        sprite_l.SetTexture(&bench_s->texture_m);
        // Straight into the list: no redraw per sprite.
        SpriteManager::spriteManager_i()->AddThing(&sprite_l);
    }
}

void Swap()
{
    wglSwapLayerBuffers(WindowManager::winManager_i()->GetOpenGLDeviceContext(),
                        WGL_SWAP_MAIN_PLANE);
}

void FrameThroughView(View* view_p)
{
    WindowManager* windows_l = WindowManager::winManager_i();
    windows_l->DetachView(Render2D::render2D_i());
    windows_l->DetachView(BatchRender2D::batchRender2D_i());
    windows_l->AtachView(view_p);
    SpriteManager::spriteManager_i()->UpdateSprite();
    Swap();
}

// The same sprites, in the list's order, turned on the processor each frame.
void ReferenceFrame()
{
    const double toRadians_l = 3.14159265358979323846 / 180.0;
    std::vector<BatchVertex>& vertices_l = bench_s->reference_m;
    vertices_l.clear();
    for (std::size_t i_l = bench_s->sprites_m.size(); i_l-- > 0;)
    {
        Sprite& sprite_l = *bench_s->sprites_m[i_l];
        const RectangleQRV& s_l = sprite_l.GetSpriteRectangle();
        const PointQRV& c_l = sprite_l.GetCenterPoint();
        double radians_l = sprite_l.GetAngle() * toRadians_l;
        float cos_l = static_cast<float>(std::cos(radians_l));
        float sin_l = static_cast<float>(std::sin(radians_l));
        float z_l = s_l.topLeft_m.zCor_m;
        const float corners_l[4][4] = {{s_l.topLeft_m.xCor_m, s_l.lowerRight_m.yCor_m, 0, 1},
                                       {s_l.lowerRight_m.xCor_m, s_l.lowerRight_m.yCor_m, 1, 1},
                                       {s_l.lowerRight_m.xCor_m, s_l.topLeft_m.yCor_m, 1, 0},
                                       {s_l.topLeft_m.xCor_m, s_l.topLeft_m.yCor_m, 0, 0}};
        for (const float* corner_l : corners_l)
        {
            float dx_l = corner_l[0] - c_l.xCor_m;
            float dy_l = corner_l[1] - c_l.yCor_m;
            vertices_l.push_back(BatchVertex{c_l.xCor_m + cos_l * dx_l - sin_l * dy_l,
                                             c_l.yCor_m + sin_l * dx_l + cos_l * dy_l, z_l,
                                             corner_l[2], corner_l[3], 1, 1, 1, 1});
        }
    }
    glClearColor(0, 0, 0, 0);
    glClearDepth(100.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bench_s->texture_m.GetLoadedTextureID()));
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(BatchVertex), &vertices_l.front().xCor_m);
    glTexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &vertices_l.front().sCor_m);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices_l.size()));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_TEXTURE_2D);
    Swap();
}

double Milliseconds(const std::function<void()>& frame_p)
{
    auto start_l = std::chrono::steady_clock::now();
    frame_p();
    // Nothing of this frame is left in the pipeline for the next one.
    glFinish();
    std::chrono::duration<double, std::milli> took_l = std::chrono::steady_clock::now() - start_l;
    return took_l.count();
}

double Median(std::vector<double> samples_p)
{
    std::sort(samples_p.begin(), samples_p.end());
    std::size_t half_l = samples_p.size() / 2;
    return samples_p.size() % 2 == 1 ? samples_p[half_l]
                                     : (samples_p[half_l - 1] + samples_p[half_l]) / 2;
}

// Rounds of one renderer frame and then frames of the batched view and the reference,
// alternating; a first round of the two fast ones warms up and is not counted. The renderer
// gets fewer samples because its frames are slow.
void Measure(int rounds_p, int pairsPerRound_p)
{
    std::vector<double> render2D_l;
    std::vector<double> batch_l;
    std::vector<double> reference_l;
    for (int round_l = 0; round_l <= rounds_p; ++round_l)
    {
        bool counted_l = round_l > 0;
        if (counted_l)
        {
            render2D_l.push_back(Milliseconds([] { FrameThroughView(Render2D::render2D_i()); }));
        }
        for (int i_l = 0; i_l < pairsPerRound_p; ++i_l)
        {
            double batchFrame_l =
                Milliseconds([] { FrameThroughView(BatchRender2D::batchRender2D_i()); });
            double referenceFrame_l = Milliseconds(ReferenceFrame);
            if (counted_l)
            {
                batch_l.push_back(batchFrame_l);
                reference_l.push_back(referenceFrame_l);
            }
        }
    }
    FrameThroughView(Render2D::render2D_i());
    double batchMedian_l = Median(batch_l);
    double referenceMedian_l = Median(reference_l);
    std::printf("%7zu %13.2f %18.2f %14.2f %17.3f\n", bench_s->sprites_m.size(), Median(render2D_l),
                batchMedian_l, referenceMedian_l, batchMedian_l / referenceMedian_l);
    std::fflush(stdout);
}

// The same sprites of one texture, of 16 textures each in a block of its own, and of 16
// textures in turn, in alternating frames of the batched view.
void MeasureTextures(int rounds_p)
{
    const std::size_t count_l = bench_s->sprites_m.size();
    auto use_l = [count_l](const std::function<TextureQRV*(std::size_t)>& texture_p) {
        for (std::size_t i_l = 0; i_l < count_l; ++i_l)
        {
            bench_s->sprites_m[i_l]->SetTexture(texture_p(i_l));
        }
    };
    const std::function<TextureQRV*(std::size_t)> layouts_l[3] = {
        [](std::size_t) { return &bench_s->texture_m; },
        [count_l](std::size_t i_p) { return &bench_s->textures_m[i_p * 16 / count_l]; },
        [](std::size_t i_p) { return &bench_s->textures_m[i_p % 16]; }};
    std::vector<double> times_l[3];
    for (int round_l = 0; round_l <= rounds_p; ++round_l)
    {
        for (int layout_l = 0; layout_l < 3; ++layout_l)
        {
            use_l(layouts_l[layout_l]);
            double frame_l =
                Milliseconds([] { FrameThroughView(BatchRender2D::batchRender2D_i()); });
            if (round_l > 0)
            {
                times_l[layout_l].push_back(frame_l);
            }
        }
    }
    use_l(layouts_l[0]);
    FrameThroughView(Render2D::render2D_i());
    std::printf("%7zu %14.2f %18.2f %18.2f %22.3f\n", count_l, Median(times_l[0]),
                Median(times_l[1]), Median(times_l[2]), Median(times_l[2]) / Median(times_l[0]));
    std::fflush(stdout);
}

// The same sprites solid and fading, each at an alpha of its own, in alternating frames.
void MeasureFading(int rounds_p)
{
    auto fade_l = [](bool faded_p) {
        for (std::size_t i_l = 0; i_l < bench_s->sprites_m.size(); ++i_l)
        {
            float alpha_l = faded_p ? static_cast<float>(i_l % 97 + 3) / 100.0f : 1.0f;
            bench_s->sprites_m[i_l]->SetColor(1.0f, 1.0f, 1.0f, alpha_l);
        }
    };
    std::vector<double> times_l[2];
    for (int round_l = 0; round_l <= rounds_p; ++round_l)
    {
        for (int faded_l = 0; faded_l < 2; ++faded_l)
        {
            fade_l(faded_l == 1);
            double frame_l =
                Milliseconds([] { FrameThroughView(BatchRender2D::batchRender2D_i()); });
            if (round_l > 0)
            {
                times_l[faded_l].push_back(frame_l);
            }
        }
    }
    fade_l(false);
    FrameThroughView(Render2D::render2D_i());
    std::printf("%7zu %14.2f %18.2f %22.3f\n", bench_s->sprites_m.size(), Median(times_l[0]),
                Median(times_l[1]), Median(times_l[1]) / Median(times_l[0]));
    std::fflush(stdout);
}

void RunBench()
{
    const char* threads_l = std::getenv("LP_NUM_THREADS");
    std::printf("BatchRender2D frame time: median ms a frame, %d x %d, textured rotated 32 x 32 "
                "sprites with transparent texels\n",
                QRV::qrv_i()->GetWindowWidth(), QRV::qrv_i()->GetWindowHeight());
    std::printf("machine: %u cores (std::thread::hardware_concurrency), LP_NUM_THREADS %s\n",
                std::thread::hardware_concurrency(), threads_l != nullptr ? threads_l : "unset");
    std::printf("%7s %13s %18s %14s %17s\n", "N", "Render2D", "BatchRender2D", "reference",
                "batch/reference");
    if (!WriteDiscTexture("bench-disc.png") || !bench_s->texture_m.LoadTexture("bench-disc.png"))
    {
        std::fprintf(stderr, "could not make the texture: %s\n",
                     bench_s->texture_m.GetLoadError().c_str());
        std::exit(1);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bench_s->texture_m.GetLoadedTextureID()));
    std::mt19937 random_l(6);
    AddSprites(1000, random_l);
    Measure(21, 3);
    AddSprites(9000, random_l);
    Measure(5, 6);
    std::printf("goal: batch/reference <= 1.1\n\n");
    for (int i_l = 0; i_l < 16; ++i_l)
    {
        std::string file_l = "bench-disc-" + std::to_string(i_l) + ".png";
        if (!WriteDiscTexture(file_l.c_str(), static_cast<std::uint8_t>(i_l * 16)) ||
            !bench_s->textures_m[i_l].LoadTexture(file_l))
        {
            std::fprintf(stderr, "could not make the textures\n");
            std::exit(1);
        }
    }
    std::printf("BatchRender2D, the same sprites of 1 texture and of 16: median ms a frame\n");
    std::printf("%7s %14s %18s %18s %22s\n", "N", "1 texture", "16 in blocks", "16 in turn",
                "in turn/1 texture");
    MeasureTextures(15);
    std::printf("goal: in turn/1 texture <= 1.05\n\n");
    std::printf("BatchRender2D, the same sprites solid and each at an alpha of its own: median "
                "ms a frame\n");
    std::printf("%7s %14s %18s %22s\n", "N", "solid", "fading", "fading/solid");
    MeasureFading(15);
    std::printf("goal: fading/solid <= 1.1\n");
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    BenchFolder folder_l("orrivane-batch-bench");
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

// The last measured frame left the renderer attached, as the framework's shut-down expects.
void QRV::Destroy()
{
    WindowManager::winManager_i()->DetachView(BatchRender2D::batchRender2D_i());
    BatchRender2D::batchRender2D_i()->DestroyBatchRender();
}
