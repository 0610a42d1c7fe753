// What the recording's checks cost: the frame's checksum of an 800 x 600 back buffer (and its
// parts: the read-back in each format it could use, and the hash beside the CRC-32 it
// replaced), the framework state's checksum with 1,000 sprites,
// and an empty frame (clear and swap) of the same window to set them against. The recording
// takes both checksums every 30 frames.
#include "BenchSupport.h"
#include "Crc32.h"
#include "FrameChecksum.h"
#include "LaneHash.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "StateChecksum.h"

#include <GL/gl.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int width_c = 800;
constexpr int height_c = 600;
constexpr int runs_c = 300;

double MedianMilliseconds(const std::function<void()>& run_p)
{
    std::vector<double> times_l;
    times_l.reserve(runs_c);
    for (int run_l = 0; run_l < runs_c; ++run_l)
    {
        double start_l = MonotonicSeconds();
        run_p();
        times_l.push_back(MonotonicSeconds() - start_l);
    }
    return Median(times_l) * 1000.0;
}

void DrawSomething()
{
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width_c, height_c, 0, -1, 1);
    glBegin(GL_QUADS);
    for (int i_l = 0; i_l < 50; ++i_l)
    {
        float x_l = static_cast<float>((i_l * 97) % width_c);
        float y_l = static_cast<float>((i_l * 61) % height_c);
        glColor3f(static_cast<float>(i_l % 3) / 2, static_cast<float>(i_l % 5) / 4, 0.5f);
        glVertex2f(x_l, y_l);
        glVertex2f(x_l + 60, y_l);
        glVertex2f(x_l + 60, y_l + 40);
        glVertex2f(x_l, y_l + 40);
    }
    glEnd();
}

struct ReadFormat
{
    const char* name_m;
    GLenum format_m;
    GLenum type_m;
};

void PrintLine(const char* what_p, double milliseconds_p, double empty_p)
{
    std::printf("%-46s %8.3f ms  %5.1f %% of the empty frame\n", what_p, milliseconds_p,
                milliseconds_p / empty_p * 100.0);
}

// The read-back alone in each format the frame's checksum could use, and the two hashes of
// the same 1,920,000 bytes.
void PartFigures(double empty_p)
{
    std::vector<unsigned char> pixels_l(static_cast<std::size_t>(width_c) * height_c * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Which read is a plain copy depends on the visual: with no alpha, RGBA is the fastest.
    GLint alphaBits_l = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits_l);
    std::printf("  the read-back alone (the visual has %d alpha bits):\n", alphaBits_l);
    const ReadFormat formats_l[] = {
        {"  glReadPixels GL_RGBA, GL_UNSIGNED_BYTE", GL_RGBA, GL_UNSIGNED_BYTE},
        {"  glReadPixels GL_BGRA, GL_UNSIGNED_BYTE", GL_BGRA, GL_UNSIGNED_BYTE},
        {"  glReadPixels GL_BGRA, 8_8_8_8_REV", GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV}};
    for (const ReadFormat& format_l : formats_l)
    {
        AllocationCounter::Start();
        double read_l = MedianMilliseconds([&pixels_l, &format_l] {
            glReadPixels(0, 0, width_c, height_c, format_l.format_m, format_l.type_m,
                         pixels_l.data());
        });
        std::int64_t allocations_l = AllocationCounter::Stop();
        PrintLine(format_l.name_m, read_l, empty_p);
        std::printf("%-46s (%lld allocations in %d)\n", "", static_cast<long long>(allocations_l),
                    runs_c);
    }
    double lane_l =
        MedianMilliseconds([&pixels_l] { LaneHash::Of(pixels_l.data(), pixels_l.size()); });
    double crc_l = MedianMilliseconds([&pixels_l] { Crc32::Of(pixels_l.data(), pixels_l.size()); });
    PrintLine("  LaneHash::Of, 1,920,000 bytes", lane_l, empty_p);
    std::printf("%-46s (%.0f MB/s)\n", "", 1.92 / (lane_l / 1000.0));
    PrintLine("  Crc32::Of, 1,920,000 bytes (before)", crc_l, empty_p);
    std::printf("%-46s (%.0f MB/s)\n", "", 1.92 / (crc_l / 1000.0));
}

void FrameFigures(SDL_Window* window_p)
{
    double empty_l = MedianMilliseconds([window_p] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window_p);
    });
    DrawSomething();
    glFinish();
    FrameChecksum checksum_l;
    checksum_l.OfBackBuffer();
    AllocationCounter::Start();
    double frame_l = MedianMilliseconds([&checksum_l] { checksum_l.OfBackBuffer(); });
    std::int64_t allocations_l = AllocationCounter::Stop();
    std::printf("%-46s %8.3f ms\n", "empty frame (clear and swap), 800 x 600", empty_l);
    PrintLine("FrameChecksum::OfBackBuffer, 800 x 600", frame_l, empty_l);
    std::printf("%-46s (%lld allocations in %d)\n", "", static_cast<long long>(allocations_l),
                runs_c);
    std::printf("  every 30 frames: %.3f ms a frame on average, %.2f %% of the empty frame\n",
                frame_l / 30.0, frame_l / 30.0 / empty_l * 100.0);
    PartFigures(empty_l);
}

void StateFigures()
{
    SpriteManager* sprites_l = SpriteManager::spriteManager_i();
    std::vector<std::unique_ptr<Sprite>> kept_l;
    for (int id_l = 0; id_l < 1000; ++id_l)
    {
        kept_l.push_back(std::make_unique<Sprite>(id_l));
        sprites_l->AddThing(kept_l.back().get());
    }
    double state_l = MedianMilliseconds([sprites_l] { StateChecksum::Of(sprites_l, nullptr); });
    std::printf("StateChecksum::Of, 1,000 sprites            %8.3f ms\n", state_l);
    for (auto& sprite_l : kept_l)
    {
        sprites_l->RemoveThing(sprite_l.get());
    }
}
} // namespace

int main()
{
    SDL_Window* window_l = nullptr;
    SDL_GLContext context_l = nullptr;
    if (!OpenGlWindow(width_c, height_c, window_l, context_l))
    {
        return 1;
    }
    int drawableWidth_l = 0;
    int drawableHeight_l = 0;
    SDL_GL_GetDrawableSize(window_l, &drawableWidth_l, &drawableHeight_l);
    if (drawableWidth_l != width_c || drawableHeight_l != height_c)
    {
        std::fprintf(stderr, "the window is %d x %d, not 800 x 600\n", drawableWidth_l,
                     drawableHeight_l);
        return 1;
    }
    std::printf("The recording's checks (%u cores; medians of %d runs)\n",
                std::thread::hardware_concurrency(), runs_c);
    FrameFigures(window_l);
    StateFigures();
    SDL_GL_DeleteContext(context_l);
    SDL_DestroyWindow(window_l);
    SDL_Quit();
    return 0;
}
