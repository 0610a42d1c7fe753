// The reference for the framework's empty frame and start-up: a bare SDL2 window with an
// OpenGL context that clears and swaps, pumping its events, with nothing else; "startup sound"
// opens OpenAL's default device and makes its context first, as the framework does.
// Usage: orrivane_bare_reference empty FRAMES | startup [sound]
#include "BenchSupport.h"

#include <AL/alc.h>
#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// OpenAL Soft's device and context, loaded only in this mode, so that the plain reference
// maps no more than SDL2 and OpenGL.
void OpenSound()
{
    void* library_l = dlopen("libopenal.so.1", RTLD_NOW);
    if (library_l == nullptr)
    {
        std::fprintf(stderr, "cannot load OpenAL Soft: %s\n", dlerror());
        return;
    }
    auto open_l = reinterpret_cast<decltype(&alcOpenDevice)>(dlsym(library_l, "alcOpenDevice"));
    auto create_l =
        reinterpret_cast<decltype(&alcCreateContext)>(dlsym(library_l, "alcCreateContext"));
    auto current_l = reinterpret_cast<decltype(&alcMakeContextCurrent)>(
        dlsym(library_l, "alcMakeContextCurrent"));
    ALCdevice* device_l = open_l(nullptr);
    if (device_l != nullptr)
    {
        current_l(create_l(device_l, nullptr));
    }
}
} // namespace

int main(int argc_p, char** argv_p)
{
    if (argc_p < 2 || std::strcmp(argv_p[1], "--help") == 0)
    {
        std::printf("usage: orrivane_bare_reference empty FRAMES | startup [sound]\n");
        return 0;
    }
    if (std::strcmp(argv_p[1], "startup") == 0)
    {
        std::printf("main %lld\n", static_cast<long long>(MonotonicNanoseconds()));
    }
    if (argc_p > 2 && std::strcmp(argv_p[2], "sound") == 0)
    {
        OpenSound();
    }
    SDL_Window* window_l = nullptr;
    SDL_GLContext context_l = nullptr;
    if (!OpenGlWindow(800, 600, window_l, context_l))
    {
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    auto frame_l = [window_l] {
        SDL_Event event_l;
        while (SDL_PollEvent(&event_l))
        {
        }
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window_l);
    };
    if (std::strcmp(argv_p[1], "startup") == 0)
    {
        frame_l();
        std::printf("presented %lld\n", static_cast<long long>(MonotonicNanoseconds()));
        return 0;
    }
    int frames_l = argc_p > 2 ? std::atoi(argv_p[2]) : 1000;
    for (int settle_l = 0; settle_l < 100; ++settle_l)
    {
        frame_l();
    }
    std::vector<double> times_l;
    std::uint64_t requests_l = DisplayRequests(window_l);
    AllocationCounter::Start();
    for (int index_l = 0; index_l < frames_l; ++index_l)
    {
        double start_l = MonotonicSeconds();
        frame_l();
        times_l.push_back(MonotonicSeconds() - start_l);
    }
    std::int64_t allocations_l = AllocationCounter::Stop();
    requests_l = DisplayRequests(window_l) - requests_l;
    std::printf("median_ms %.4f\n", Median(times_l) * 1000.0);
    std::printf("allocations %lld\n", static_cast<long long>(allocations_l));
    std::printf("requests %llu\n", static_cast<unsigned long long>(requests_l));
    SDL_GL_DeleteContext(context_l);
    SDL_DestroyWindow(window_l);
    SDL_Quit();
    return 0;
}
