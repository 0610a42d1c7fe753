// The desktop backend's OpenGL half: pixel formats, contexts and buffer swaps of SDL windows.
#include "SdlBackend.h"

#include "SdlReasons.h"

int SdlBackend::ChooseNativePixelFormat(NativeWindowId window_p, const PIXELFORMATDESCRIPTOR&)
{
    NativeWindow* window_l = Find(window_p);
    // The window's one format, chosen when it was made: the closest to what is asked.
    return (window_l != nullptr && window_l->takesOpenGL_m) ? 1 : 0;
}

NativeContextId SdlBackend::CreateNativeContext(NativeWindowId window_p)
{
    NativeWindow* window_l = Find(window_p);
    if (window_l == nullptr || !window_l->takesOpenGL_m)
    {
        return 0;
    }
    // The fixed-function interface of OpenGL 1.1 lives on in the compatibility profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* previousWindow_l = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous_l = SDL_GL_GetCurrentContext();
    SDL_GLContext context_l = SDL_GL_CreateContext(window_l->window_m);
    if (context_l == nullptr)
    {
        SdlReasons::Say(SdlReasons::Failed("SDL_GL_CreateContext"));
        return 0;
    }
    // Creating makes SDL's context current; the window system's does not.
    if (SDL_GL_MakeCurrent(previous_l != nullptr ? previousWindow_l : window_l->window_m,
                           previous_l) != 0)
    {
        SdlReasons::Say(SdlReasons::Failed("SDL_GL_MakeCurrent"));
    }
    NativeContextId id_l = reinterpret_cast<NativeContextId>(context_l);
    contexts_m[id_l] = false;
    return id_l;
}

bool SdlBackend::MakeNativeContextCurrent(NativeWindowId window_p, NativeContextId context_p)
{
    NativeWindow* window_l = Find(window_p);
    if (context_p == 0)
    {
        SDL_Window* current_l = SDL_GL_GetCurrentWindow();
        if (current_l != nullptr && SDL_GL_MakeCurrent(current_l, nullptr) != 0)
        {
            SdlReasons::Say(SdlReasons::Failed("SDL_GL_MakeCurrent"));
            return false;
        }
        return true;
    }
    auto context_l = contexts_m.find(context_p);
    if (window_l == nullptr || context_l == contexts_m.end())
    {
        return false;
    }
    if (SDL_GL_MakeCurrent(window_l->window_m, reinterpret_cast<SDL_GLContext>(context_p)) != 0)
    {
        SdlReasons::Say(SdlReasons::Failed("SDL_GL_MakeCurrent"));
        return false;
    }
    // Vsync where the display has it, so that a running game does not burn a core.
    if (!context_l->second)
    {
        SDL_GL_SetSwapInterval(1);
        context_l->second = true;
    }
    return true;
}

void SdlBackend::DeleteNativeContext(NativeContextId context_p)
{
    if (contexts_m.erase(context_p) == 0)
    {
        return;
    }
    SDL_GL_DeleteContext(reinterpret_cast<SDL_GLContext>(context_p));
    StopVideoWhenUnused();
}

bool SdlBackend::SwapNativeBuffers(NativeWindowId window_p)
{
    NativeWindow* window_l = Find(window_p);
    if (window_l == nullptr || !window_l->takesOpenGL_m)
    {
        return false;
    }
    SDL_GL_SwapWindow(window_l->window_m);
    return true;
}

bool SdlBackend::SetNativeSwapInterval(int interval_p)
{
    // A driver without the interval is no fault: the caller is told, nothing is said.
    return SDL_GL_SetSwapInterval(interval_p) == 0;
}

int SdlBackend::GetNativeSwapInterval()
{
    return SDL_GL_GetSwapInterval();
}
