// What labels that change cost, measured on the real loop in one process, in interleaved
// blocks of frames, with the batched view attached: 200 labels with 50 of them set to new
// text every frame; the same 200 labels left alone; 200 still sprites of an image of the
// labels' size, where the labels are; and, as a peer does it by hand, 200 SDL2_ttf textures
// with 50 drawn again every frame (TTF_RenderUTF8_Blended, glTexImage2D) and each drawn as a
// quad of its own. A frame's time is the time from one IndepedentUpdate to the next: ticks,
// the redraw, the swap and the frame's changes.
#include "BenchSupport.h"
#include "FramePlan.h"

#include "BatchRender2D.h"
#include "FontQRV.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"

#include <GL/gl.h>
// OpenGL 1.2's names, which a 1.1 gl.h leaves out.
#include <GL/glext.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int labels_c = 200;
const int changedPerFrame_c = 50;
const int pixelSize_c = 16;

enum Workload
{
    changing,
    stillLabels,
    stillSprites,
    peer,
    workloads_c
};
const char* const names_c[workloads_c] = {
    "200 labels, 50 set to new text each frame", "the 200 labels left alone",
    "200 still sprites of the labels' size", "SDL2_ttf textures by hand, 50 drawn anew each frame"};

// The peer's labels: each its own texture, drawn by a hook, one quad after another.
class PeerLabels final : public Sprite
{
public:
    PeerLabels() : Sprite(5000) { SetDrawHookDraws(true); }
    void Draw() override;
    std::vector<GLuint> names_m;
    std::vector<RectangleQRV> places_m;
};

struct Scene
{
    FontQRV font_m;
    TextureQRV image_m;
    std::vector<std::unique_ptr<TextureQRV>> texts_m;
    std::vector<std::unique_ptr<Sprite>> labels_m;
    std::vector<std::unique_ptr<Sprite>> stills_m;
    PeerLabels peer_m;
    TTF_Font* peerFont_m = nullptr;
    int value_m = 0;
    std::vector<double> blocks_m[workloads_c];
    // The microseconds a frame's 50 changes took, before the frame drew them.
    std::vector<double> changes_m[workloads_c];
};

Scene* scene_s = nullptr;

void PeerLabels::Draw()
{
    glEnable(GL_TEXTURE_2D);
    for (std::size_t index_l = 0; index_l < names_m.size(); ++index_l)
    {
        const RectangleQRV& r_l = places_m[index_l];
        glBindTexture(GL_TEXTURE_2D, names_m[index_l]);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex3f(r_l.topLeft_m.xCor_m, r_l.lowerRight_m.yCor_m, 0);
        glTexCoord2f(1, 1);
        glVertex3f(r_l.lowerRight_m.xCor_m, r_l.lowerRight_m.yCor_m, 0);
        glTexCoord2f(1, 0);
        glVertex3f(r_l.lowerRight_m.xCor_m, r_l.topLeft_m.yCor_m, 0);
        glTexCoord2f(0, 0);
        glVertex3f(r_l.topLeft_m.xCor_m, r_l.topLeft_m.yCor_m, 0);
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

std::string LabelText(int value_p)
{
    char text_l[32];
    std::snprintf(text_l, sizeof text_l, "Score %05d", value_p % 100000);
    return text_l;
}

void PeerUpload(GLuint name_p, const std::string& text_p)
{
    SDL_Surface* surface_l =
        TTF_RenderUTF8_Blended(scene_s->peerFont_m, text_p.c_str(), SDL_Color{255, 255, 255, 255});
    glBindTexture(GL_TEXTURE_2D, name_p);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, surface_l->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface_l->w, surface_l->h, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, surface_l->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    SDL_FreeSurface(surface_l);
}

// The labels' sprites, and an image of their size for the still sprites: white, a third of
// it transparent, as text is mostly.
bool MakeLabels()
{
    Scene& scene_l = *scene_s;
    for (int index_l = 0; index_l < labels_c; ++index_l)
    {
        scene_l.texts_m.push_back(std::make_unique<TextureQRV>());
        if (!scene_l.texts_m.back()->LoadText(&scene_l.font_m, LabelText(index_l)))
        {
            return false;
        }
        const float x_l = 2.0f + 100.0f * static_cast<float>(index_l % 8);
        const float y_l = 2.0f + 24.0f * static_cast<float>(index_l / 8);
        const float width_l = static_cast<float>(scene_l.texts_m.back()->GetWidth());
        const float height_l = static_cast<float>(scene_l.texts_m.back()->GetHeight());
        const RectangleQRV place_l{{x_l, y_l, 0}, {x_l + width_l, y_l + height_l, 0}};
        for (auto* sprites_l : {&scene_l.labels_m, &scene_l.stills_m})
        {
            sprites_l->push_back(std::make_unique<Sprite>(index_l + 1));
            sprites_l->back()->SetSpriteRectangle(place_l);
            sprites_l->back()->SetTexture(
                sprites_l == &scene_l.labels_m ? scene_l.texts_m.back().get() : &scene_l.image_m);
            SpriteManager::spriteManager_i()->InitializeSprite(sprites_l->back().get());
        }
        scene_l.peer_m.places_m.push_back(place_l);
    }
    return true;
}

bool MakeImage(int width_p, int height_p)
{
    SDL_Surface* surface_l =
        SDL_CreateRGBSurfaceWithFormat(0, width_p, height_p, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface_l, nullptr, SDL_MapRGBA(surface_l->format, 255, 255, 255, 255));
    for (int x_l = 0; x_l < width_p; x_l += 3)
    {
        SDL_Rect gap_l{x_l, 0, 1, height_p};
        SDL_FillRect(surface_l, &gap_l, SDL_MapRGBA(surface_l->format, 255, 255, 255, 0));
    }
    bool saved_l = IMG_SavePNG(surface_l, "label-bench.png") == 0;
    SDL_FreeSurface(surface_l);
    return saved_l && scene_s->image_m.LoadTexture("label-bench.png");
}

void Setup()
{
    Scene& scene_l = *scene_s;
    if (!scene_l.font_m.LoadDefaultFont(pixelSize_c) || TTF_Init() != 0 ||
        (scene_l.peerFont_m = TTF_OpenFont(FontQRV::DefaultFontFile().c_str(), pixelSize_c)) ==
            nullptr)
    {
        std::fprintf(stderr, "could not load the font: %s\n",
                     scene_l.font_m.GetLoadError().c_str());
        std::exit(1);
    }
    TextureQRV probe_l;
    if (!probe_l.LoadText(&scene_l.font_m, LabelText(0)) ||
        !MakeImage(probe_l.GetWidth(), probe_l.GetHeight()) || !MakeLabels())
    {
        std::fprintf(stderr, "could not set up the labels\n");
        std::exit(1);
    }
    BatchRender2D::Attach();
    scene_l.peer_m.names_m.resize(labels_c);
    glGenTextures(labels_c, scene_l.peer_m.names_m.data());
    for (int index_l = 0; index_l < labels_c; ++index_l)
    {
        PeerUpload(scene_l.peer_m.names_m[index_l], LabelText(index_l));
    }
    SpriteManager::spriteManager_i()->InitializeSprite(&scene_l.peer_m);
}

void Show(int workload_p)
{
    Scene& scene_l = *scene_s;
    const bool labels_l = workload_p == changing || workload_p == stillLabels;
    for (int index_l = 0; index_l < labels_c; ++index_l)
    {
        scene_l.labels_m[index_l]->SetVisible(labels_l);
        scene_l.stills_m[index_l]->SetVisible(workload_p == stillSprites);
    }
    scene_l.peer_m.SetVisible(workload_p == peer);
}

// The next 50 labels, in turn, to new values.
void Change(int workload_p)
{
    Scene& scene_l = *scene_s;
    if (workload_p != changing && workload_p != peer)
    {
        return;
    }
    const double start_l = MonotonicSeconds();
    for (int count_l = 0; count_l < changedPerFrame_c; ++count_l)
    {
        const int index_l = scene_l.value_m % labels_c;
        const std::string text_l = LabelText(scene_l.value_m++);
        if (workload_p == peer)
        {
            PeerUpload(scene_l.peer_m.names_m[index_l], text_l);
        }
        else if (!scene_l.texts_m[index_l]->LoadText(&scene_l.font_m, text_l))
        {
            std::fprintf(stderr, "LoadText failed: %s\n",
                         scene_l.texts_m[index_l]->GetLoadError().c_str());
            std::exit(1);
        }
    }
    scene_l.changes_m[workload_p].push_back((MonotonicSeconds() - start_l) * 1e6);
}

// Blocks of frames of each workload in turn; each block's first frames are passed over, since
// they carry the switch, and the rest give the block's median.
void PlanBlocks(int rounds_p, int framesPerBlock_p)
{
    for (int block_l = 0; block_l < rounds_p * workloads_c; ++block_l)
    {
        const int workload_l = block_l % workloads_c;
        auto times_l = std::make_shared<std::vector<double>>();
        auto seen_l = std::make_shared<int>(-3);
        FramePlan::Once([workload_l] { Show(workload_l); });
        FramePlan::Add([workload_l, times_l, seen_l, framesPerBlock_p] {
            if (++*seen_l > 0)
            {
                times_l->push_back(FramePlan::LastFrameSeconds() * 1000.0);
            }
            if (*seen_l == framesPerBlock_p)
            {
                scene_s->blocks_m[workload_l].push_back(Median(*times_l));
                return true;
            }
            Change(workload_l);
            return false;
        });
    }
}

void Report()
{
    Scene& scene_l = *scene_s;
    double medians_l[workloads_c];
    std::printf("%-56s %10s %10s\n", "workload", "frame ms", "ratio");
    for (int workload_l = 0; workload_l < workloads_c; ++workload_l)
    {
        medians_l[workload_l] = Median(scene_l.blocks_m[workload_l]);
    }
    for (int workload_l = 0; workload_l < workloads_c; ++workload_l)
    {
        std::printf("%-56s %10.3f %10.3f\n", names_c[workload_l], medians_l[workload_l],
                    medians_l[workload_l] / medians_l[stillSprites]);
    }
    std::printf("changing labels against the peer's per-change textures: %.3f\n",
                medians_l[changing] / medians_l[peer]);
    std::printf("the 50 changes of a frame: LoadText %.1f us, the peer's drawing and uploads "
                "%.1f us\n",
                Median(scene_l.changes_m[changing]), Median(scene_l.changes_m[peer]));
    std::printf("goal: changing labels within 1.1 x the still sprites, and below the peer (< 1)\n");
    std::fflush(stdout);
}

void Plan()
{
    FramePlan::Once(Setup);
    PlanBlocks(15, 40);
    FramePlan::Once([] {
        Report();
        Scene& scene_l = *scene_s;
        for (auto* sprites_l : {&scene_l.labels_m, &scene_l.stills_m})
        {
            for (const std::unique_ptr<Sprite>& sprite_l : *sprites_l)
            {
                SpriteManager::spriteManager_i()->DestorySprite(sprite_l.get());
            }
        }
        SpriteManager::spriteManager_i()->DestorySprite(&scene_l.peer_m);
        glDeleteTextures(labels_c, scene_l.peer_m.names_m.data());
        TTF_CloseFont(scene_l.peerFont_m);
        TTF_Quit();
        PostQuitMessage(0);
    });
}
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    BenchFolder folder_l("orrivane-label-bench");
    std::printf("Labels that change: median frame times of 15 interleaved blocks of 40 frames, "
                "800 x 600, BatchRender2D attached, DejaVu Sans at %d pixels; %s\n",
                pixelSize_c, FramePlan::Machine().c_str());
    Scene scene_l;
    scene_s = &scene_l;
    Plan();
    QRV::qrv_i()->LoadQRV(hInstance);
    scene_s = nullptr;
    return 0;
}
