// What spawning costs, measured on the real loop, frame by frame, in one process: registering
// sprites with InitializeSprite beside drawing one frame of them, with the renderer and with
// the batched view attached; and a shooter's scene (2,000 textured rotated sprites, 100 spawned
// and 100 destroyed in every frame) beside the same scene left alone, in interleaved blocks of
// frames. A frame's time is the time from one IndepedentUpdate to the next: ticks, the
// redraw, the swap and whatever the game did.
#include "BenchSupport.h"
#include "FramePlan.h"

#include "BatchRender2D.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
struct Scene
{
    TextureQRV texture_m;
    std::vector<std::unique_ptr<Sprite>> pool_m;
    std::deque<Sprite*> live_m;
    std::size_t nextFree_m = 0;
    std::mt19937 random_m{9};
};

Scene* scene_s = nullptr;

// A step runs in the frames' IndepedentUpdate until it says it is done.

// A square with a transparent border and a half-transparent ring.
bool MakeTexture()
{
    SDL_Surface* surface_l = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_l == nullptr)
    {
        return false;
    }
    SDL_Rect ring_l{2, 2, 28, 28};
    SDL_Rect middle_l{5, 5, 22, 22};
    SDL_FillRect(surface_l, nullptr, SDL_MapRGBA(surface_l->format, 0, 0, 0, 0));
    SDL_FillRect(surface_l, &ring_l, SDL_MapRGBA(surface_l->format, 40, 200, 90, 200));
    SDL_FillRect(surface_l, &middle_l, SDL_MapRGBA(surface_l->format, 220, 120, 40, 255));
    bool saved_l = IMG_SavePNG(surface_l, "spawn-bench.png") == 0;
    SDL_FreeSurface(surface_l);
    return saved_l && scene_s->texture_m.LoadTexture("spawn-bench.png");
}

// The next sprite of the pool, placed anew, as a game places what it spawns.
Sprite* Spawnable()
{
    Scene& scene_l = *scene_s;
    if (scene_l.nextFree_m == scene_l.pool_m.size())
    {
        scene_l.nextFree_m = 0;
    }
    Sprite* sprite_l = scene_l.pool_m[scene_l.nextFree_m++].get();
    std::uniform_real_distribution<float> x_l(0.0f, 768.0f);
    std::uniform_real_distribution<float> y_l(0.0f, 568.0f);
    std::uniform_real_distribution<float> angle_l(0.0f, 360.0f);
    float x1_l = x_l(scene_l.random_m);
    float y1_l = y_l(scene_l.random_m);
    sprite_l->SetSpriteRectangle(RectangleQRV{{x1_l, y1_l, -0.5f}, {x1_l + 32, y1_l + 32, 0}});
    sprite_l->SetCenterPoint(PointQRV{x1_l + 16, y1_l + 16, -0.5f});
    sprite_l->SetAngle(angle_l(scene_l.random_m));
    sprite_l->SetTexture(&scene_l.texture_m);
    return sprite_l;
}

void Spawn(int count_p)
{
    for (int i_l = 0; i_l < count_p; ++i_l)
    {
        Sprite* sprite_l = Spawnable();
        SpriteManager::spriteManager_i()->InitializeSprite(sprite_l);
        scene_s->live_m.push_back(sprite_l);
    }
}

// The oldest first, as a shooter's shots run out.
void Remove(std::size_t count_p)
{
    for (std::size_t i_l = 0; i_l < count_p && !scene_s->live_m.empty(); ++i_l)
    {
        SpriteManager::spriteManager_i()->DestorySprite(scene_s->live_m.front());
        scene_s->live_m.pop_front();
    }
}

double MillisecondsOf(const std::function<void()>& work_p)
{
    double start_l = MonotonicSeconds();
    work_p();
    return (MonotonicSeconds() - start_l) * 1000.0;
}

// Frames run untouched until count_p of them are timed; the first is passed over, since it
// may still carry the work done before it.
std::function<bool()> TimeFrames(
    int count_p, std::vector<double>& times_p, const std::function<void()>& eachFrame_p = [] {})
{
    auto seen_l = std::make_shared<int>(-1);
    return [count_p, &times_p, eachFrame_p, seen_l] {
        if (++*seen_l > 0)
        {
            times_p.push_back(FramePlan::LastFrameSeconds() * 1000.0);
        }
        if (*seen_l == count_p)
        {
            return true;
        }
        eachFrame_p();
        return false;
    };
}

struct Registration
{
    std::vector<double> register_m;
    std::vector<double> frame_m;
    std::vector<double> remove_m;
};

// Rounds of: register the sprites one by one, time frames of them, destroy them one by one.
void PlanRegistration(int count_p, int rounds_p, Registration& result_p)
{
    for (int round_l = 0; round_l < rounds_p; ++round_l)
    {
        FramePlan::Once([count_p, &result_p] {
            result_p.register_m.push_back(MillisecondsOf([count_p] { Spawn(count_p); }));
        });
        FramePlan::Add(TimeFrames(5, result_p.frame_m));
        FramePlan::Once([&result_p] {
            result_p.remove_m.push_back(MillisecondsOf([] { Remove(scene_s->live_m.size()); }));
        });
    }
}

void PrintRegistration(const char* view_p, int count_p, const Registration& result_p)
{
    std::printf("%-14s %7d %14.2f %14.2f %14.2f %10.3f\n", view_p, count_p,
                Median(result_p.register_m), Median(result_p.frame_m), Median(result_p.remove_m),
                Median(result_p.register_m) / Median(result_p.frame_m));
}

struct Shooter
{
    std::vector<double> still_m;
    std::vector<double> spawning_m;
};

double Mean(const std::vector<double>& values_p)
{
    double sum_l = 0;
    for (double value_l : values_p)
    {
        sum_l += value_l;
    }
    return values_p.empty() ? 0 : sum_l / static_cast<double>(values_p.size());
}

// Blocks of frames, still and spawning in turn; each block gives its mean frame time.
void PlanShooter(int blocks_p, int framesPerBlock_p, Shooter& result_p)
{
    FramePlan::Once([] { Spawn(2000); });
    auto block_l = std::make_shared<std::vector<double>>();
    for (int b_l = 0; b_l < blocks_p; ++b_l)
    {
        bool spawning_l = b_l % 2 == 1;
        FramePlan::Once([block_l] { block_l->clear(); });
        FramePlan::Add(TimeFrames(framesPerBlock_p, *block_l, [spawning_l] {
            if (spawning_l)
            {
                Remove(100);
                Spawn(100);
            }
        }));
        FramePlan::Once([block_l, spawning_l, &result_p] {
            (spawning_l ? result_p.spawning_m : result_p.still_m).push_back(Mean(*block_l));
        });
    }
    FramePlan::Once([] { Remove(scene_s->live_m.size()); });
}

Registration render2D_s;
Registration batch100_s;
Registration batch_s;
Shooter shooter_s;

void Plan()
{
    FramePlan::Once([] {
        if (!MakeTexture())
        {
            std::fprintf(stderr, "could not make the texture: %s\n",
                         scene_s->texture_m.GetLoadError().c_str());
            std::exit(1);
        }
        for (int i_l = 0; i_l < 21000; ++i_l)
        {
            scene_s->pool_m.push_back(std::make_unique<Sprite>(i_l + 1));
        }
    });
    PlanRegistration(100, 3, render2D_s);
    FramePlan::Once([] { BatchRender2D::Attach(); });
    PlanRegistration(100, 3, batch100_s);
    PlanRegistration(20000, 3, batch_s);
    PlanShooter(20, 40, shooter_s);
    FramePlan::Once([] {
        std::printf("%-14s %7s %14s %14s %14s %10s\n", "view", "sprites", "register ms", "frame ms",
                    "destroy ms", "reg/frame");
        PrintRegistration("Render2D", 100, render2D_s);
        PrintRegistration("BatchRender2D", 100, batch100_s);
        PrintRegistration("BatchRender2D", 20000, batch_s);
        std::printf("goal: registering 20000 with BatchRender2D attached takes less than one "
                    "frame of them (reg/frame < 1)\n\n");
        double still_l = Median(shooter_s.still_m);
        double spawning_l = Median(shooter_s.spawning_m);
        std::printf("shooter, BatchRender2D, 2000 sprites: mean frame ms still %.3f, with 100 "
                    "spawned and 100 destroyed every frame %.3f, ratio %.3f\n",
                    still_l, spawning_l, spawning_l / still_l);
        std::printf("goal: ratio <= 1.05\n");
        std::fflush(stdout);
        PostQuitMessage(0);
    });
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    BenchFolder folder_l("orrivane-spawn-bench");
    std::printf("Spawning: median ms, 800 x 600, textured rotated 32 x 32 sprites; %s\n",
                FramePlan::Machine().c_str());
    Scene scene_l;
    scene_s = &scene_l;
    Plan();
    QRV::qrv_i()->LoadQRV(hInstance);
    scene_s = nullptr;
    return 0;
}
