// Device contexts and OpenGL rendering contexts. A window has one device context, fetched
// as often as asked.
#include "LayerState.h"

namespace
{
// A window's device context is its handle moved by a few bytes: unique, and never handed
// out again once the window is gone.
const std::uintptr_t deviceContextOffset_c = 8;

// Undoes the offset GetDC added: a window handle of 0x1000 has the device context 0x1008. Values
// below 8, null among them, are turned away first because the subtraction would wrap around. A
// destroyed window's context finds no record, so callers must expect null.
WindowRecord* WindowOf(HDC deviceContext_p)
{
    std::uintptr_t value_l = reinterpret_cast<std::uintptr_t>(deviceContext_p);
    if (value_l < deviceContextOffset_c)
    {
        return nullptr;
    }
    return CurrentSession().windows_m.Find(reinterpret_cast<HWND>(value_l - deviceContextOffset_c));
}
} // namespace

HDC GetDC(HWND hWnd)
{
    // The context is computed from the handle and nothing is allocated, so repeated calls return
    // the same value.
    if (CurrentSession().windows_m.Find(hWnd) == nullptr)
    {
        return nullptr;
    }
    return reinterpret_cast<HDC>(reinterpret_cast<std::uintptr_t>(hWnd) + deviceContextOffset_c);
}

// A class device context is never really given back, so giving it back again changes nothing.
int ReleaseDC(HWND hWnd, HDC hDC)
{
    WindowRecord* record_l = WindowOf(hDC);
    // Only checks that the two handles belong together; no state changes.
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
    // Format 0 marks a window that has none yet, so it cannot be set. After format 1, setting 1
    // again succeeds and setting 2 fails.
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
    // The pixel format has to be set before a context can be made.
    if (record_l == nullptr || record_l->pixelFormat_m == 0)
    {
        return nullptr;
    }
    NativeContextId native_l = CurrentBackend().CreateNativeContext(record_l->native_m);
    if (native_l == 0)
    {
        return nullptr;
    }
    return CurrentSession().contexts_m.Add(ContextRecord{native_l, record_l->native_m});
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc)
{
    ContextTable& contexts_l = CurrentSession().contexts_m;
    // Releasing ignores hdc: the backend is given the window the context was last current on,
    // taken from its record. With nothing current it still succeeds.
    if (hglrc == nullptr)
    {
        if (contexts_l.Current() != nullptr)
        {
            CurrentBackend().MakeNativeContextCurrent(
                contexts_l.Find(contexts_l.Current())->window_m, 0);
            contexts_l.SetCurrent(nullptr);
        }
        return TRUE;
    }
    WindowRecord* record_l = WindowOf(hdc);
    ContextRecord* context_l = contexts_l.Find(hglrc);
    // On failure the table keeps its current context, since it is updated only after the backend
    // has agreed.
    if (record_l == nullptr || context_l == nullptr ||
        !CurrentBackend().MakeNativeContextCurrent(record_l->native_m, context_l->native_m))
    {
        return FALSE;
    }
    // A context can move to another window, and the later release needs the latest one.
    context_l->window_m = record_l->native_m;
    contexts_l.SetCurrent(hglrc);
    return TRUE;
}

BOOL wglDeleteContext(HGLRC hglrc)
{
    ContextTable& contexts_l = CurrentSession().contexts_m;
    ContextRecord* context_l = contexts_l.Find(hglrc);
    if (context_l == nullptr)
    {
        return FALSE;
    }
    // A current context is released first, while its record can still be found for the window it
    // is on.
    if (contexts_l.Current() == hglrc)
    {
        wglMakeCurrent(nullptr, nullptr);
    }
    // The native id is read through context_l, so the record is removed only after the backend
    // call.
    CurrentBackend().DeleteNativeContext(context_l->native_m);
    contexts_l.Remove(hglrc);
    return TRUE;
}

BOOL wglSwapLayerBuffers(HDC hdc, UINT fuFlags)
{
    WindowRecord* record_l = WindowOf(hdc);
    if (record_l == nullptr || (fuFlags & WGL_SWAP_MAIN_PLANE) == 0)
    {
        return FALSE;
    }
    // The hook runs before the swap, while the finished image is still in the back buffer; OpenGL
    // leaves that buffer's contents undefined afterwards. It is called even if the swap then
    // fails.
    Layer().hooks_m.FrameComplete(record_l->handle_m);
    return CurrentBackend().SwapNativeBuffers(record_l->native_m) ? TRUE : FALSE;
}
