// The framework's side of the frame benchmarks: a game on the real frame path, one mode per
// run (its command line): "sprites" times the framework's frames against a hand-written loop
// making the same OpenGL calls, in rounds within this process; "empty" times empty frames and
// counts their allocations and display requests; "startup" reports when the first frame has
// been presented; "inactive" gives the focus away and then waits to be ended; "null" counts
// empty-frame allocations with 100 sprites on the null backend, where neither SDL nor Mesa
// run, so that what is counted is the framework's own; "steady N" times blocks of 30 frames
// with N sprites (0: the empty frame; sprites are drawn by the batched view), for a run
// recorded or not as its environment says.
#include "BenchSupport.h"

#include "BatchRender2D.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "WindowManager.h"
#include "WindowSystemTesting.h"

#include <GL/gl.h>
#include <SDL2/SDL_image.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string mode_s;

struct Phase
{
    int sprites;
    int pairs;
};
// Each framework frame is followed by one reference frame, so that both see the same machine.
const Phase phases_c[] = {{100, 100}, {1000, 30}, {10000, 5}};

std::vector<std::unique_ptr<Sprite>> sprites_s;
TextureQRV texture_s;

// 32 × 32 texels, opaque in a disc and transparent around it.
void LoadSpriteTexture()
{
    SDL_Surface* surface_l =
        SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA8888);
    for (int y_l = 0; y_l < 32; ++y_l)
    {
        for (int x_l = 0; x_l < 32; ++x_l)
        {
            int dx_l = x_l - 16;
            int dy_l = y_l - 16;
            std::uint32_t texel_l = dx_l * dx_l + dy_l * dy_l < 15 * 15 ? 0xE0A040FFu : 0x00000000u;
            static_cast<std::uint32_t*>(surface_l->pixels)[y_l * surface_l->pitch / 4 + x_l] =
                texel_l;
        }
    }
    std::string file_l = "/tmp/orrivane-bench-sprite-" + std::to_string(getpid()) + ".png";
    IMG_SavePNG(surface_l, file_l.c_str());
    SDL_FreeSurface(surface_l);
    if (!texture_s.LoadTexture(file_l))
    {
        std::fprintf(stderr, "texture: %s\n", texture_s.GetLoadError().c_str());
        std::exit(1);
    }
    std::remove(file_l.c_str());
}

// Sprites go straight into the list: initialising each would redraw the scene every time.
void AddSprites(int total_p)
{
    std::mt19937 random_l(static_cast<unsigned>(sprites_s.size()) + 7);
    std::uniform_real_distribution<float> x_l(0.0f, 768.0f);
    std::uniform_real_distribution<float> y_l(0.0f, 568.0f);
    std::uniform_real_distribution<float> angle_l(0.0f, 360.0f);
    while (static_cast<int>(sprites_s.size()) < total_p)
    {
        auto sprite_l = std::make_unique<Sprite>(static_cast<int>(sprites_s.size()));
        float left_l = x_l(random_l);
        float top_l = y_l(random_l);
        sprite_l->SetSpriteRectangle(
            RectangleQRV{{left_l, top_l, 0.0f}, {left_l + 32, top_l + 32, 0.0f}});
        sprite_l->SetCenterPoint(PointQRV{left_l + 16, top_l + 16, 0.0f});
        sprite_l->SetAngle(angle_l(random_l));
        sprite_l->SetTexture(texture_s.TextureLoaded() ? &texture_s : nullptr);
        SpriteManager::spriteManager_i()->AddThing(sprite_l.get());
        sprites_s.push_back(std::move(sprite_l));
    }
}

// The same calls the renderer makes for the same sprites, written out by hand.
void ReferenceFrame()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(100.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLuint name_l = static_cast<GLuint>(texture_s.GetLoadedTextureID());
    for (auto sprite_l = sprites_s.rbegin(); sprite_l != sprites_s.rend(); ++sprite_l)
    {
        const RectangleQRV& r_l = (*sprite_l)->GetSpriteRectangle();
        const PointQRV& c_l = (*sprite_l)->GetCenterPoint();
        glPushMatrix();
        glLoadIdentity();
        glTranslatef(c_l.xCor_m, c_l.yCor_m, c_l.zCor_m);
        glRotatef((*sprite_l)->GetAngle(), 0.0f, 0.0f, 0.1f);
        glTranslatef(-c_l.xCor_m, -c_l.yCor_m, -c_l.zCor_m);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, name_l);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(r_l.topLeft_m.xCor_m, r_l.lowerRight_m.yCor_m, r_l.topLeft_m.zCor_m);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(r_l.lowerRight_m.xCor_m, r_l.lowerRight_m.yCor_m, r_l.topLeft_m.zCor_m);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(r_l.lowerRight_m.xCor_m, r_l.topLeft_m.yCor_m, r_l.topLeft_m.zCor_m);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(r_l.topLeft_m.xCor_m, r_l.topLeft_m.yCor_m, r_l.topLeft_m.zCor_m);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glPopMatrix();
        glFlush();
    }
    wglSwapLayerBuffers(WindowManager::winManager_i()->GetOpenGLDeviceContext(),
                        WGL_SWAP_MAIN_PLANE);
}

SDL_Window* GameWindow()
{
    HWND window_l = FindWindowA("Orrivane", nullptr);
    return SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_l));
}

// A frame of the framework is the time from the end of one IndepedentUpdate to the end of the
// next one's start: drawing, the swap, the caption, the message pump and the ticks.
struct FrameClock
{
    double lastEnd = -1.0;
    double SinceLastEnd() const { return MonotonicSeconds() - lastEnd; }
};

FrameClock clock_s;
std::vector<double> framework_s;
std::vector<double> reference_s;
int phase_s = 0;

void SpritesFrame()
{
    if (clock_s.lastEnd >= 0.0)
    {
        framework_s.push_back(clock_s.SinceLastEnd());
        double start_l = MonotonicSeconds();
        ReferenceFrame();
        reference_s.push_back(MonotonicSeconds() - start_l);
    }
    if (static_cast<int>(framework_s.size()) == phases_c[phase_s].pairs)
    {
        std::printf("sprites %d %.4f %.4f\n", phases_c[phase_s].sprites,
                    Median(framework_s) * 1000.0, Median(reference_s) * 1000.0);
        std::fflush(stdout);
        framework_s.clear();
        reference_s.clear();
        if (++phase_s == static_cast<int>(sizeof phases_c / sizeof phases_c[0]))
        {
            PostQuitMessage(0);
            return;
        }
        AddSprites(phases_c[phase_s].sprites);
        clock_s.lastEnd = -1.0;
        return;
    }
    clock_s.lastEnd = MonotonicSeconds();
}

int frames_s = 0;
std::uint64_t requests_s = 0;
int captionChanges_s = 0;
char caption_s[32] = {};

void EmptyFrame()
{
    const int settle_l = 100;
    const int measured_l = 1000;
    ++frames_s;
    if (frames_s > settle_l + 1)
    {
        framework_s.push_back(clock_s.SinceLastEnd());
        char now_l[32] = {};
        GetWindowTextA(FindWindowA("Orrivane", nullptr), now_l, sizeof now_l);
        captionChanges_s += std::strcmp(now_l, caption_s) != 0 ? 1 : 0;
        std::memcpy(caption_s, now_l, sizeof caption_s);
    }
    if (frames_s == settle_l + 1)
    {
        framework_s.reserve(measured_l);
        GetWindowTextA(FindWindowA("Orrivane", nullptr), caption_s, sizeof caption_s);
        requests_s = DisplayRequests(GameWindow());
        AllocationCounter::Start();
    }
    if (frames_s == settle_l + 1 + measured_l)
    {
        std::int64_t allocations_l = AllocationCounter::Stop();
        std::printf("median_ms %.4f\n", Median(framework_s) * 1000.0);
        std::printf("allocations %lld\n", static_cast<long long>(allocations_l));
        std::printf("requests %llu\n",
                    static_cast<unsigned long long>(DisplayRequests(GameWindow()) - requests_s));
        std::printf("caption_changes %d\n", captionChanges_s);
        std::fflush(stdout);
        PostQuitMessage(0);
    }
    clock_s.lastEnd = MonotonicSeconds();
}

// The mean frame of each block of 30, the median of the blocks printed: a recorded run takes
// its checks (the back buffer read back) in one frame of every 30, so every block holds one.
// The frames that take the checks, and the others, are printed apart as well.
int steadySprites_s = 0;
std::vector<double> blocks_s;
double frameStart_s = 0;
std::vector<double> checked_s;
std::vector<double> unchecked_s;

void SteadyFrame()
{
    const int settle_l = 100;
    const int block_l = 30;
    const std::size_t blocks_l = 20;
    ++frames_s;
    double now_l = MonotonicSeconds();
    if (frames_s > settle_l + 1)
    {
        // This frame began after frame frames_s - 2 (counted from 0) was drawn and ended.
        bool checked_l = (frames_s - 1) % block_l == 0;
        (checked_l ? checked_s : unchecked_s).push_back(now_l - frameStart_s);
    }
    frameStart_s = now_l;
    if (frames_s > settle_l + 1 && (frames_s - settle_l - 1) % block_l == 0)
    {
        blocks_s.push_back((now_l - clock_s.lastEnd) / block_l);
    }
    if (frames_s >= settle_l + 1 && (frames_s - settle_l - 1) % block_l == 0)
    {
        clock_s.lastEnd = now_l;
    }
    if (blocks_s.size() == blocks_l)
    {
        std::printf("block_ms %.5f\n", Median(blocks_s) * 1000.0);
        std::printf("checked_ms %.5f\n", Median(checked_s) * 1000.0);
        std::printf("unchecked_ms %.5f\n", Median(unchecked_s) * 1000.0);
        std::fflush(stdout);
        PostQuitMessage(0);
    }
}

void StartupFrame()
{
    // The second frame begins after the first one has been presented.
    if (++frames_s == 2)
    {
        std::printf("presented %lld\n", static_cast<long long>(MonotonicNanoseconds()));
        std::fflush(stdout);
        PostQuitMessage(0);
    }
}

void InactiveFrame()
{
    if (++frames_s == 60)
    {
        Display* display_l = XOpenDisplay(nullptr);
        XSetInputFocus(display_l, DefaultRootWindow(display_l), RevertToNone, CurrentTime);
        XSync(display_l, False);
        XCloseDisplay(display_l);
        std::printf("inactive ready\n");
        std::fflush(stdout);
    }
}
} // namespace

int WINAPI WinMain(HINSTANCE instance_p, HINSTANCE, LPSTR commandLine_p, int)
{
    mode_s = commandLine_p;
    if (mode_s.rfind("steady ", 0) == 0)
    {
        steadySprites_s = std::atoi(mode_s.c_str() + 7);
        mode_s = "steady";
    }
    if (mode_s != "sprites" && mode_s != "empty" && mode_s != "startup" && mode_s != "inactive" &&
        mode_s != "null" && mode_s != "steady")
    {
        std::printf(
            "usage: orrivane_frame_bench_game sprites|empty|startup|inactive|null|steady N\n");
        return mode_s == "--help" ? 0 : 2;
    }
    if (mode_s == "null")
    {
        WindowSystemTesting::UseNullBackend();
    }
    QRV::qrv_i()->LoadQRV(instance_p);
    return 0;
}

void QRV::Initialize()
{
    if (mode_s == "sprites")
    {
        LoadSpriteTexture();
        AddSprites(phases_c[0].sprites);
    }
    if (mode_s == "null")
    {
        AddSprites(100);
    }
    if (mode_s == "steady" && steadySprites_s > 0)
    {
        // As a game of many sprites draws them.
        BatchRender2D::Attach();
        LoadSpriteTexture();
        AddSprites(steadySprites_s);
    }
}

void QRV::Update(TimeQRV*, InputEngine*) {}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    if (mode_s == "sprites")
    {
        SpritesFrame();
    }
    else if (mode_s == "empty" || mode_s == "null")
    {
        EmptyFrame();
    }
    else if (mode_s == "startup")
    {
        StartupFrame();
    }
    else if (mode_s == "steady")
    {
        SteadyFrame();
    }
    else
    {
        InactiveFrame();
    }
}

void QRV::Destroy() {}
