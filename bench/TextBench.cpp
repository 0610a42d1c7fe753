// What a score costs, measured on the real loop in one process: 100 textured rotated sprites
// and a 6-digit score in text (the digits alone, as a score beside its label is), with the
// batched view attached (the cheaper view, so the larger share), frame by frame in turn: the
// score left alone; set to the same text (which the texture knows it holds); and set to a new
// value, as a score changed every tick is in a frame that runs a tick. A frame's time is the
// time from one IndepedentUpdate to the next: ticks, the redraw, the swap and the score's
// LoadText. Last, LoadText of new values back to back, each finding the caches warm.
#include "BenchSupport.h"
#include "FramePlan.h"

#include "BatchRender2D.h"
#include "FontQRV.h"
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
#include <vector>

namespace
{
enum class Score
{
    Still,
    Same,
    New,
};
const Score kinds_c[] = {Score::Still, Score::Same, Score::New};

struct Scene
{
    TextureQRV texture_m;
    std::vector<std::unique_ptr<Sprite>> sprites_m;
    FontQRV font_m;
    TextureQRV scoreTexture_m;
    Sprite score_m{1000};
    int value_m = 0;
    // Frame times by kind, and the time of each LoadText.
    std::vector<double> frames_m[3];
    std::vector<double> loadMicroseconds_m[3];
    // New values set back to back, with nothing else between them.
    std::vector<double> backToBack_m;
};

Scene* scene_s = nullptr;

bool MakeTexture()
{
    SDL_Surface* surface_l = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_l == nullptr)
    {
        return false;
    }
    SDL_Rect ring_l{2, 2, 28, 28};
    SDL_FillRect(surface_l, nullptr, SDL_MapRGBA(surface_l->format, 0, 0, 0, 0));
    SDL_FillRect(surface_l, &ring_l, SDL_MapRGBA(surface_l->format, 40, 200, 90, 255));
    bool saved_l = IMG_SavePNG(surface_l, "text-bench.png") == 0;
    SDL_FreeSurface(surface_l);
    return saved_l && scene_s->texture_m.LoadTexture("text-bench.png");
}

std::string ScoreText(int value_p)
{
    char text_l[32];
    std::snprintf(text_l, sizeof text_l, "%06d", value_p % 1000000);
    return text_l;
}

bool SetScore(Score kind_p)
{
    Scene& scene_l = *scene_s;
    if (kind_p == Score::Still)
    {
        return true;
    }
    if (kind_p == Score::New)
    {
        scene_l.value_m += 137;
    }
    std::string text_l = ScoreText(scene_l.value_m);
    double start_l = MonotonicSeconds();
    bool loaded_l = scene_l.scoreTexture_m.LoadText(&scene_l.font_m, text_l);
    scene_l.loadMicroseconds_m[static_cast<int>(kind_p)].push_back((MonotonicSeconds() - start_l) *
                                                                   1e6);
    return loaded_l;
}

void Setup()
{
    Scene& scene_l = *scene_s;
    if (!MakeTexture() || !scene_l.font_m.LoadDefaultFont(24) ||
        !scene_l.scoreTexture_m.LoadText(&scene_l.font_m, ScoreText(0)))
    {
        std::fprintf(
            stderr, "could not set up: %s %s %s\n", scene_l.texture_m.GetLoadError().c_str(),
            scene_l.font_m.GetLoadError().c_str(), scene_l.scoreTexture_m.GetLoadError().c_str());
        std::exit(1);
    }
    BatchRender2D::Attach();
    std::mt19937 random_l(11);
    std::uniform_real_distribution<float> x_l(0.0f, 768.0f);
    std::uniform_real_distribution<float> y_l(40.0f, 568.0f);
    std::uniform_real_distribution<float> angle_l(0.0f, 360.0f);
    for (int i_l = 0; i_l < 100; ++i_l)
    {
        auto sprite_l = std::make_unique<Sprite>(i_l + 1);
        float x1_l = x_l(random_l);
        float y1_l = y_l(random_l);
        sprite_l->SetSpriteRectangle(RectangleQRV{{x1_l, y1_l, -0.5f}, {x1_l + 32, y1_l + 32, 0}});
        sprite_l->SetCenterPoint(PointQRV{x1_l + 16, y1_l + 16, -0.5f});
        sprite_l->SetAngle(angle_l(random_l));
        sprite_l->SetTexture(&scene_l.texture_m);
        SpriteManager::spriteManager_i()->InitializeSprite(sprite_l.get());
        scene_l.sprites_m.push_back(std::move(sprite_l));
    }
    // The score keeps its texture's size as it changes: every value has six digits.
    float width_l = static_cast<float>(scene_l.scoreTexture_m.GetWidth());
    float height_l = static_cast<float>(scene_l.scoreTexture_m.GetHeight());
    scene_l.score_m.SetTexture(&scene_l.scoreTexture_m);
    scene_l.score_m.SetSpriteRectangle(RectangleQRV{{8, 8, 0}, {8 + width_l, 8 + height_l, 0}});
    scene_l.score_m.SetCenterPoint(PointQRV{8 + width_l / 2, 8 + height_l / 2, 0});
    SpriteManager::spriteManager_i()->InitializeSprite(&scene_l.score_m);
}

// Frames of the three kinds in turn, so that whatever else the machine does falls on all
// three alike; the first frames are passed over, since they may still carry the set-up.
void PlanFrames(int frames_p)
{
    auto seen_l = std::make_shared<int>(-30);
    FramePlan::Add([frames_p, seen_l] {
        int frame_l = ++*seen_l;
        if (frame_l > 0)
        {
            // The frame that just ended set the score of the kind before this one.
            scene_s->frames_m[(frame_l - 1) % 3].push_back(FramePlan::LastFrameSeconds() * 1000.0);
        }
        if (frame_l == frames_p)
        {
            return true;
        }
        Score kind_l = kinds_c[((frame_l % 3) + 3) % 3];
        if (!SetScore(kind_l))
        {
            std::fprintf(stderr, "LoadText failed: %s\n",
                         scene_s->scoreTexture_m.GetLoadError().c_str());
            std::exit(1);
        }
        return false;
    });
}

void TimeBackToBack()
{
    Scene& scene_l = *scene_s;
    for (int i_l = 0; i_l < 2000; ++i_l)
    {
        scene_l.value_m += 137;
        std::string text_l = ScoreText(scene_l.value_m);
        double start_l = MonotonicSeconds();
        scene_l.scoreTexture_m.LoadText(&scene_l.font_m, text_l);
        scene_l.backToBack_m.push_back((MonotonicSeconds() - start_l) * 1e6);
    }
}

void Report()
{
    Scene& scene_l = *scene_s;
    double still_l = Median(scene_l.frames_m[static_cast<int>(Score::Still)]);
    double same_l = Median(scene_l.frames_m[static_cast<int>(Score::Same)]);
    double new_l = Median(scene_l.frames_m[static_cast<int>(Score::New)]);
    double newLoad_l = Median(scene_l.loadMicroseconds_m[static_cast<int>(Score::New)]);
    double sameLoad_l = Median(scene_l.loadMicroseconds_m[static_cast<int>(Score::Same)]);
    std::printf("%-40s %12s %12s %10s\n", "score", "frame ms", "LoadText us", "cost");
    std::printf("%-40s %12.3f %12s %10s\n", "left alone", still_l, "-", "-");
    std::printf("%-40s %12.3f %12.3f %9.2f%%\n", "same text set again", same_l, sameLoad_l,
                (same_l - still_l) / still_l * 100.0);
    std::printf("%-40s %12.3f %12.3f %9.2f%%\n", "new 6-digit value", new_l, newLoad_l,
                (new_l - still_l) / still_l * 100.0);
    std::printf("%-40s %12s %12.3f\n", "new values back to back, in one frame", "-",
                Median(scene_l.backToBack_m));
    std::printf("a new value: LoadText %.2f %% of the frame of 100 sprites, the frame %.2f %% "
                "longer; goal: both under 5 %%\n",
                newLoad_l / 1000.0 / still_l * 100.0, (new_l - still_l) / still_l * 100.0);
    std::fflush(stdout);
}

void Plan()
{
    FramePlan::Once(Setup);
    PlanFrames(9000);
    FramePlan::Once(TimeBackToBack);
    FramePlan::Add([] {
        Report();
        for (const std::unique_ptr<Sprite>& sprite_l : scene_s->sprites_m)
        {
            SpriteManager::spriteManager_i()->DestorySprite(sprite_l.get());
        }
        SpriteManager::spriteManager_i()->DestorySprite(&scene_s->score_m);
        PostQuitMessage(0);
        return true;
    });
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    BenchFolder folder_l("orrivane-text-bench");
    std::printf("A score in text: median frame times, 800 x 600, 100 textured rotated 32 x 32 "
                "sprites, BatchRender2D attached, DejaVu Sans at 24 pixels; %s\n",
                FramePlan::Machine().c_str());
    Scene scene_l;
    scene_s = &scene_l;
    Plan();
    QRV::qrv_i()->LoadQRV(hInstance);
    scene_s = nullptr;
    return 0;
}
