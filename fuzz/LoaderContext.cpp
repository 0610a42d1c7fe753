#include "LoaderContext.h"

#include "ScratchFile.h"
#include "SoundManager.h"
#include "WindowSystemTesting.h"

#include <AL/alc.h>
#include <cstdlib>
#include <unistd.h>

namespace
{
LRESULT CALLBACK QuietWindow(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    return DefWindowProcA(window_p, message_p, wParam_p, lParam_p);
}

// Set only after full success, so a call after a failure tries again.
bool graphicsOpen_s = false;
bool soundOpen_s = false;
} // namespace

bool LoaderContext::OpenGraphics(std::string& error_p)
{
    if (graphicsOpen_s)
    {
        return true;
    }
    // The session bus's setup would show as a leak at exit.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    if (!WindowSystemTesting::UseOffscreenBackend())
    {
        error_p = "no OpenGL context can be made on the offscreen backend";
        return false;
    }
    WNDCLASSA class_l{};
    class_l.lpfnWndProc = QuietWindow;
    class_l.lpszClassName = "OrrivaneLoaders";
    HWND window_l = nullptr;
    if (RegisterClassA(&class_l) != 0)
    {
        window_l = CreateWindowExA(0, "OrrivaneLoaders", "loaders", WS_OVERLAPPEDWINDOW, 0, 0, 64,
                                   64, nullptr, nullptr, nullptr, nullptr);
    }
    // Each step runs only if the one before it succeeded, so an early failure reaches the single
    // check below as a null context_l. WGL wants the pixel format set before the context is made.
    HDC device_l = window_l != nullptr ? GetDC(window_l) : nullptr;
    PIXELFORMATDESCRIPTOR format_l{};
    format_l.nSize = sizeof format_l;
    format_l.nVersion = 1;
    format_l.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format_l.iPixelType = PFD_TYPE_RGBA;
    format_l.cColorBits = 24;
    int chosen_l = device_l != nullptr ? ChoosePixelFormat(device_l, &format_l) : 0;
    HGLRC context_l = nullptr;
    if (chosen_l != 0 && SetPixelFormat(device_l, chosen_l, &format_l))
    {
        context_l = wglCreateContext(device_l);
    }
    if (context_l == nullptr || !wglMakeCurrent(device_l, context_l))
    {
        error_p = "no OpenGL context could be made current on a hidden window";
        return false;
    }
    graphicsOpen_s = true;
    return true;
}

bool LoaderContext::OpenSound(std::string& error_p)
{
    if (soundOpen_s)
    {
        return true;
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::string folder_l = ScratchFile::Folder();
    if (folder_l.empty() || chdir(folder_l.c_str()) != 0)
    {
        error_p = "no scratch folder for the sound manager's report";
        return false;
    }
    SoundManager::soundManager_i()->InitilizeSoundManager();
    if (alcGetCurrentContext() == nullptr)
    {
        error_p = "OpenAL's silent device could not be opened";
        return false;
    }
    soundOpen_s = true;
    return true;
}
