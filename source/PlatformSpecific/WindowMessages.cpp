// The window procedure and the window manager's handling of window messages.
#include "WindowManager.h"

#include "DeviceInput.h"
#include "InputEngine.h"
#include "RunReadings.h"
#include "SpriteManager.h"

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    return WindowManager::winManager_i()->WindowMessages(wnd, msg, wparam, lparam);
}

// Close and destroy both release the context and ask the loop to end; the second time changes
// nothing.
void WindowManager::ReleaseRenderingContextAndQuit()
{
    wglMakeCurrent(glDeviceContext_m, nullptr);
    wglDeleteContext(glRenderingContext_m);
    ReleaseDC(currentWindow_m, glDeviceContext_m);
    PostQuitMessage(0);
}

// A button is held when its own flag is set after the message, whatever else is held.
void WindowManager::RecordButton(WPARAM wparam_p, WPARAM flag_p, unsigned int code_p)
{
    if ((wparam_p & flag_p) != 0)
    {
        inputEngine_m->KeyOrButtonPressed(code_p);
    }
    else
    {
        inputEngine_m->KeyOrButtonReleased(code_p);
    }
}

INT_PTR WindowManager::WindowMessages(HWND& wnd, UINT& msg, WPARAM& wparam, LPARAM& lparam)
{
    if (!RunReadings::runReadings_i()->MessageArrives(msg, wparam, lparam))
    {
        return DefWindowProcA(wnd, msg, wparam, lparam);
    }
    switch (msg)
    {
    case WM_DESTROY:
    case WM_CLOSE:
        ReleaseRenderingContextAndQuit();
        return 0;
    case WM_QUERYENDSESSION:
        // The session may end; the game is asked to end as a termination request asks it.
        PostMessageA(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 1;
    case WM_ENDSESSION:
        if (wparam != 0 && endSession_m != nullptr)
        {
            (this->*endSession_m)();
        }
        return 0;
    case WM_SIZE:
        width_m = LOWORD(lparam);
        height_m = HIWORD(lparam);
        ResizeOpenGLViewPort(width_m, height_m);
        return 0;
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        if (wparam == 1)
        {
            windowIsActive_m = true;
        }
        else if (wparam == 0)
        {
            windowIsActive_m = false;
        }
        if (windowIsActive_m)
        {
            NotifyViews(SpriteManager::spriteManager_i());
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        inputEngine_m->KeyOrButtonPressed(static_cast<unsigned int>(wparam));
        if (wparam == KeysAndButtons::F4_KEYBOARD)
        {
            PostMessageA(wnd, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        inputEngine_m->KeyOrButtonReleased(static_cast<unsigned int>(wparam));
        return 0;
    case WM_CHAR:
        inputEngine_m->CharacterTyped(static_cast<unsigned int>(wparam));
        return 0;
    case WM_MOUSEWHEEL:
        // The default handling still has it, as before; the table only notes the turn.
        inputEngine_m->WheelTurned(GET_WHEEL_DELTA_WPARAM(wparam));
        return DefWindowProcA(wnd, msg, wparam, lparam);
    case WM_MOUSEMOVE:
    {
        POINTS position_l = MAKEPOINTS(lparam);
        inputEngine_m->SetXandYCordinate(position_l.x, position_l.y);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        RecordButton(wparam, MK_LBUTTON, KeysAndButtons::LEFTBUTTON_MOUSE);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        RecordButton(wparam, MK_RBUTTON, KeysAndButtons::RIGHTBUTTON_MOUSE);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        RecordButton(wparam, MK_MBUTTON, KeysAndButtons::MIDDLEBUTTON_MOUSE);
        return 0;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
    {
        // The extra buttons' codes run opposite to their virtual-key numbering.
        WORD button_l = GET_XBUTTON_WPARAM(wparam);
        unsigned int code_l = button_l == XBUTTON1   ? KeysAndButtons::BACKBUTTON_MOUSE
                              : button_l == XBUTTON2 ? KeysAndButtons::FORWARDBUTTON_MOUSE
                                                     : 0;
        if (code_l != 0 && msg == WM_XBUTTONDOWN)
        {
            inputEngine_m->KeyOrButtonPressed(code_l);
        }
        else if (code_l != 0)
        {
            inputEngine_m->KeyOrButtonReleased(code_l);
        }
        return 0;
    }
    default:
        return DefWindowProcA(wnd, msg, wparam, lparam);
    }
}
