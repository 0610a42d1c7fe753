// The desktop backend's window placement: outer rectangles with the window manager's frame,
// the frame itself, and the displays.
#include "SdlBackend.h"

namespace
{
// How long a window manager may take to tell the frame it gave or took (openbox: 1 or 2 ms).
const Uint32 frameChangeWait_c = 250;

// The frame around the client area; none where the driver cannot tell.
RECT BordersOf(SDL_Window* window_p)
{
    int top_l = 0;
    int left_l = 0;
    int bottom_l = 0;
    int right_l = 0;
    if (SDL_GetWindowBordersSize(window_p, &top_l, &left_l, &bottom_l, &right_l) != 0)
    {
        return RECT{};
    }
    return RECT{left_l, top_l, right_l, bottom_l};
}

bool SameBorders(const RECT& first_p, const RECT& second_p)
{
    return first_p.left == second_p.left && first_p.top == second_p.top &&
           first_p.right == second_p.right && first_p.bottom == second_p.bottom;
}

RECT RectOf(const SDL_Rect& rect_p)
{
    return RECT{rect_p.x, rect_p.y, rect_p.x + rect_p.w, rect_p.y + rect_p.h};
}
} // namespace

void SdlBackend::GetOuterRect(NativeWindowId window_p, RECT& outer_p)
{
    NativeWindow* window_l = Find(window_p);
    outer_p = RECT{};
    if (window_l == nullptr)
    {
        return;
    }
    int x_l = 0;
    int y_l = 0;
    int width_l = 0;
    int height_l = 0;
    SDL_GetWindowPosition(window_l->window_m, &x_l, &y_l);
    SDL_GetWindowSize(window_l->window_m, &width_l, &height_l);
    RECT borders_l = BordersOf(window_l->window_m);
    outer_p = RECT{x_l - borders_l.left, y_l - borders_l.top, x_l + width_l + borders_l.right,
                   y_l + height_l + borders_l.bottom};
}

void SdlBackend::PlaceNativeWindow(NativeWindowId window_p, const RECT& outer_p, bool move_p,
                                   bool size_p)
{
    NativeWindow* window_l = Find(window_p);
    if (window_l == nullptr)
    {
        return;
    }
    RECT borders_l = BordersOf(window_l->window_m);
    if (window_l->awaitsFrame_m)
    {
        KeepInFrameToCome(*window_l, outer_p, move_p, size_p);
    }
    else
    {
        // Placed on purpose: the frame that arrives later does not shrink it again.
        window_l->framed_m = true;
    }
    if (size_p)
    {
        int width_l = outer_p.right - outer_p.left - borders_l.left - borders_l.right;
        int height_l = outer_p.bottom - outer_p.top - borders_l.top - borders_l.bottom;
        SDL_SetWindowSize(window_l->window_m, width_l > 1 ? width_l : 1,
                          height_l > 1 ? height_l : 1);
    }
    if (move_p)
    {
        SDL_SetWindowPosition(window_l->window_m, outer_p.left + borders_l.left,
                              outer_p.top + borders_l.top);
    }
}

// The outer rectangle asked for is where the frame goes once the window manager tells it.
void SdlBackend::KeepInFrameToCome(NativeWindow& window_p, const RECT& outer_p, bool move_p,
                                   bool size_p)
{
    RECT now_l = {};
    GetOuterRect(SDL_GetWindowID(window_p.window_m), now_l);
    RECT& kept_l = window_p.outer_m;
    kept_l.left = move_p ? outer_p.left : now_l.left;
    kept_l.top = move_p ? outer_p.top : now_l.top;
    kept_l.right = kept_l.left + (size_p ? outer_p.right - outer_p.left : now_l.right - now_l.left);
    kept_l.bottom = kept_l.top + (size_p ? outer_p.bottom - outer_p.top : now_l.bottom - now_l.top);
    window_p.awaitsFrame_m = false;
    window_p.framed_m = false;
}

// The window manager tells the new frame a moment later; placed by the old one, the window would
// keep its size inside the wrong frame. So a change of frame is awaited here (the events pumped
// meanwhile stay queued), until the frame differs or the wait is over.
void SdlBackend::SetNativeFramed(NativeWindowId window_p, bool framed_p)
{
    NativeWindow* window_l = Find(window_p);
    if (window_l == nullptr)
    {
        return;
    }
    RECT before_l = BordersOf(window_l->window_m);
    if (!framed_p && !SameBorders(before_l, RECT{}))
    {
        window_l->frame_m = before_l;
    }
    RECT expected_l = framed_p ? window_l->frame_m : RECT{};
    // No frame told yet (framed from the start): it is fitted into the frame when it comes.
    window_l->awaitsFrame_m = framed_p && SameBorders(expected_l, RECT{});
    SDL_SetWindowBordered(window_l->window_m, framed_p ? SDL_TRUE : SDL_FALSE);
    if (!window_l->shown_m || SameBorders(before_l, expected_l))
    {
        return;
    }
    Uint32 deadline_l = SDL_GetTicks() + frameChangeWait_c;
    while (SameBorders(BordersOf(window_l->window_m), before_l) &&
           !SDL_TICKS_PASSED(SDL_GetTicks(), deadline_l))
    {
        SDL_Delay(1);
        SDL_PumpEvents();
    }
}

int SdlBackend::NativeDisplayOf(NativeWindowId window_p)
{
    NativeWindow* window_l = Find(window_p);
    return window_l != nullptr ? SDL_GetWindowDisplayIndex(window_l->window_m) : -1;
}

bool SdlBackend::GetNativeDisplay(int display_p, RECT& whole_p, RECT& work_p)
{
    SDL_Rect whole_l = {};
    SDL_Rect work_l = {};
    if (!videoStarted_m || SDL_GetDisplayBounds(display_p, &whole_l) != 0)
    {
        return false;
    }
    if (SDL_GetDisplayUsableBounds(display_p, &work_l) != 0)
    {
        work_l = whole_l;
    }
    whole_p = RectOf(whole_l);
    work_p = RectOf(work_l);
    return true;
}
