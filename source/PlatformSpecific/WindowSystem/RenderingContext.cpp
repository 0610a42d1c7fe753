// Device contexts and OpenGL rendering contexts. A window has one device context, fetched
// as often as asked; rendering contexts are numbered and never reused, so a second delete
// finds nothing.
#include "RenderingContext.h"

#include "Backend.h"
#include "Window.h"
#include "WindowSystemTesting.h"

#include <map>

namespace
{
struct ContextRecord
{
    NativeContextId native_m;
    NativeWindowId window_m;
};

std::map<std::uintptr_t, ContextRecord>& Contexts()
{
    static std::map<std::uintptr_t, ContextRecord> contexts_l;
    return contexts_l;
}

std::uintptr_t nextContext_s = 0x1000;
HGLRC current_s = nullptr;

// A window's device context is its handle moved by a few bytes: unique, and never handed
// out again once the window is gone.
const std::uintptr_t deviceContextOffset_s = 8;

WindowRecord* WindowOf(HDC deviceContext_p)
{
    std::uintptr_t value_l = reinterpret_cast<std::uintptr_t>(deviceContext_p);
    if (value_l < deviceContextOffset_s)
    {
        return nullptr;
    }
    return WindowTable::Find(reinterpret_cast<HWND>(value_l - deviceContextOffset_s));
}

ContextRecord* Find(HGLRC context_p)
{
    auto found_l = Contexts().find(reinterpret_cast<std::uintptr_t>(context_p));
    return found_l != Contexts().end() ? &found_l->second : nullptr;
}
} // namespace

HDC GetDC(HWND hWnd)
{
    if (WindowTable::Find(hWnd) == nullptr)
    {
        return nullptr;
    }
    return reinterpret_cast<HDC>(reinterpret_cast<std::uintptr_t>(hWnd) + deviceContextOffset_s);
}

// A class device context is never really given back, so giving it back again changes nothing.
int ReleaseDC(HWND hWnd, HDC hDC)
{
    WindowRecord* record_l = WindowOf(hDC);
    return (record_l != nullptr && record_l->handle_m == hWnd) ? 1 : 0;
}

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd)
{
    WindowRecord* record_l = WindowOf(hdc);
    if (record_l == nullptr || ppfd == nullptr || (ppfd->dwFlags & PFD_SUPPORT_OPENGL) == 0)
    {
        return 0;
    }
    return CurrentBackend().ChooseNativePixelFormat(record_l->native_m, *ppfd);
}

// A window takes one pixel format for its life.
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*)
{
    WindowRecord* record_l = WindowOf(hdc);
    if (record_l == nullptr || format <= 0 ||
        (record_l->pixelFormat_m != 0 && record_l->pixelFormat_m != format))
    {
        return FALSE;
    }
    record_l->pixelFormat_m = format;
    return TRUE;
}

HGLRC wglCreateContext(HDC hdc)
{
    WindowRecord* record_l = WindowOf(hdc);
    if (record_l == nullptr || record_l->pixelFormat_m == 0)
    {
        return nullptr;
    }
    NativeContextId native_l = CurrentBackend().CreateNativeContext(record_l->native_m);
    if (native_l == 0)
    {
        return nullptr;
    }
    std::uintptr_t handle_l = nextContext_s++;
    Contexts()[handle_l] = ContextRecord{native_l, record_l->native_m};
    return reinterpret_cast<HGLRC>(handle_l);
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc)
{
    if (hglrc == nullptr)
    {
        if (current_s != nullptr)
        {
            CurrentBackend().MakeNativeContextCurrent(Find(current_s)->window_m, 0);
            current_s = nullptr;
        }
        return TRUE;
    }
    WindowRecord* record_l = WindowOf(hdc);
    ContextRecord* context_l = Find(hglrc);
    if (record_l == nullptr || context_l == nullptr ||
        !CurrentBackend().MakeNativeContextCurrent(record_l->native_m, context_l->native_m))
    {
        return FALSE;
    }
    context_l->window_m = record_l->native_m;
    current_s = hglrc;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC hglrc)
{
    ContextRecord* context_l = Find(hglrc);
    if (context_l == nullptr)
    {
        return FALSE;
    }
    if (current_s == hglrc)
    {
        wglMakeCurrent(nullptr, nullptr);
    }
    CurrentBackend().DeleteNativeContext(context_l->native_m);
    Contexts().erase(reinterpret_cast<std::uintptr_t>(hglrc));
    return TRUE;
}

BOOL wglSwapLayerBuffers(HDC hdc, UINT fuFlags)
{
    WindowRecord* record_l = WindowOf(hdc);
    if (record_l == nullptr || (fuFlags & WGL_SWAP_MAIN_PLANE) == 0)
    {
        return FALSE;
    }
    WindowSystemTesting::NotifyFrameObserver(record_l->handle_m);
    return CurrentBackend().SwapNativeBuffers(record_l->native_m) ? TRUE : FALSE;
}

void DeleteEveryRenderingContext()
{
    wglMakeCurrent(nullptr, nullptr);
    for (const auto& context_l : Contexts())
    {
        CurrentBackend().DeleteNativeContext(context_l.second.native_m);
    }
    Contexts().clear();
}
