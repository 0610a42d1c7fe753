#include "WindowManager.h"

#include "ErrorReport.h"
#include "InputEngine.h"
#include "Render2D.h"
#include "RunReadings.h"
#include "Screenshot.h"
#include "TimeQRV.h"
#include "View.h"
#include "WindowCaption.h"

#include <GL/gl.h>
#include <cstdlib>

WindowManager* WindowManager::windowManager_m = nullptr;
bool WindowManager::windowManagerExists_m = false;

WindowManager* WindowManager::winManager_i()
{
    // The pointer is assigned only after the constructor returns, so nothing the constructor runs
    // may call winManager_i: it would still find null and start a second manager.
    if (windowManager_m == nullptr)
    {
        windowManager_m = new WindowManager();
    }
    return windowManager_m;
}

bool WindowManager::WindowManagerExists()
{
    // Lets a caller ask without creating the manager, which winManager_i would do.
    return windowManagerExists_m;
}

WindowManager::WindowManager()
    : currentWindow_m(nullptr), messageHandler_m(), hinstance_m(nullptr), windowRectangle_m(),
      WindowStructure_m(), windowIsActive_m(false), glRenderingContext_m(nullptr),
      glDeviceContext_m(nullptr), pixelFormatDescriptor_m(), width_m(0), height_m(0),
      fullScreen_m(false), errorReport_m(nullptr), timeQRV_m(nullptr), enableFPS_m(false),
      fps_m(0.0f), frame_m(0), lastTotalElapsedSeconds_m(0), totalElapsedSeconds_m(0),
      gameTicksPerSec_m(0), gameTicksToSkip_m(0), gameMaxFramesToSkip_m(0), gameNextTick_m(0),
      slowFrameCount_m(0), isActive_m(false), inputEngine_m(nullptr), captionValue_m(0),
      redrawingFrame_m(false)
{
    viewListIterator_m = viewList_m.end();
    errorReport_m = new ErrorReport("WindowManager-Report");
    timeQRV_m = new TimeQRV();
    inputEngine_m = new InputEngine();
    caption_m = new WindowCaption();
    enableFPS_m = true;
    frame_m = 0;
    lastTotalElapsedSeconds_m = 0;
    fps_m = 0.0f;
    gameTicksPerSec_m = ticksPerSecond_c;
    gameTicksToSkip_m = static_cast<std::int32_t>(tickLength_c);
    gameMaxFramesToSkip_m = maxTicksPerFrame_c;
    gameNextTick_m = RunReadings::runReadings_i()->TickCount();
    screenshot_m = std::make_unique<Screenshot>();
    windowManagerExists_m = true;
}

WindowManager::~WindowManager()
{
    windowManagerExists_m = false;
    if (errorReport_m != nullptr)
    {
        delete errorReport_m;
    }
    if (timeQRV_m != nullptr)
    {
        delete timeQRV_m;
    }
    if (inputEngine_m != nullptr)
    {
        delete inputEngine_m;
    }
    delete caption_m;
}

void WindowManager::SetWindowInstance(HINSTANCE& hinstance_p)
{
    // Must run before CreateWindowWin, which passes this handle to both the class and the window.
    hinstance_m = hinstance_p;
}

void WindowManager::CreateWindowWin()
{
    // Starting values only: each WM_SIZE replaces both with the size it carries.
    width_m = 800;
    height_m = 600;
    windowTitle_m = "Orrivane";
    SetRect(&windowRectangle_m, 0, 0, width_m, height_m);
    AdjustWindowRect(&windowRectangle_m, WS_OVERLAPPEDWINDOW, FALSE);

    WindowStructure_m.style = CS_CLASSDC;
    WindowStructure_m.lpfnWndProc = WindowProc;
    WindowStructure_m.cbClsExtra = 0;
    WindowStructure_m.cbWndExtra = 0;
    WindowStructure_m.hInstance = hinstance_m;
    WindowStructure_m.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    WindowStructure_m.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // With no class brush, and WM_ERASEBKGND answered with 1 in WindowMessages, nothing is painted
    // between frames over what OpenGL drew.
    WindowStructure_m.hbrBackground = nullptr;
    WindowStructure_m.lpszMenuName = nullptr;
    // The title string doubles as the class name, and CreateWindowExA must be given the same text
    // to find the class.
    WindowStructure_m.lpszClassName = windowTitle_m.c_str();
    if (RegisterClassA(&WindowStructure_m) == 0)
    {
        FailAtStartUp("Failed to register window with WinOS!");
    }

    // Creating a window can send messages to WindowProc before this returns, so WindowMessages may
    // run while currentWindow_m is still null.
    currentWindow_m = CreateWindowExA(0, windowTitle_m.c_str(), nullptr, WS_OVERLAPPEDWINDOW, 0, 0,
                                      width_m, height_m, nullptr, nullptr, hinstance_m, nullptr);
    if (currentWindow_m == nullptr)
    {
        FailAtStartUp("Failed to create window!");
    }
}

void WindowManager::InitializeOpenGL()
{
    glDeviceContext_m = GetDC(currentWindow_m);

    pixelFormatDescriptor_m = PIXELFORMATDESCRIPTOR();
    pixelFormatDescriptor_m.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pixelFormatDescriptor_m.nVersion = 1;
    pixelFormatDescriptor_m.dwFlags =
        PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
    pixelFormatDescriptor_m.iPixelType = PFD_TYPE_RGBA;
    pixelFormatDescriptor_m.cColorBits = 24;
    pixelFormatDescriptor_m.cDepthBits = 32;
    pixelFormatDescriptor_m.iLayerType = PFD_MAIN_PLANE;

    int chosenPixelFormat_l = ChoosePixelFormat(glDeviceContext_m, &pixelFormatDescriptor_m);
    // Set before the index is tested, whatever it returns.
    SetPixelFormat(glDeviceContext_m, chosenPixelFormat_l, &pixelFormatDescriptor_m);
    if (chosenPixelFormat_l == 0)
    {
        FailAtStartUp("Error: Failed to find a acceptable pixel format!");
    }
    glRenderingContext_m = wglCreateContext(glDeviceContext_m);
    if (glRenderingContext_m == nullptr)
    {
        FailAtStartUp("Error: Failed to create OpenGL context!");
    }
    wglMakeCurrent(glDeviceContext_m, glRenderingContext_m);
    ApplySwapInterval();

    Render2D::SetupRenderState();

    ResizeOpenGLViewPort(width_m, height_m);
}

// Also runs before a context exists; the OpenGL calls then have no effect.
void WindowManager::ResizeOpenGLViewPort(int width_p, int height_p)
{
    if (height_p == 0)
    {
        height_p = 1;
    }
    Render2D::render2D_i()->SetWidthAndHeight(width_p, height_p);
    Render2D::render2D_i()->LoadProjection();
    glViewport(0, 0, width_p, height_p);
}

// No destructor runs: the report keeps its entry and gets no footer.
void WindowManager::FailAtStartUp(const std::string& message_p)
{
    errorReport_m->ReportPlainError(message_p);
    std::exit(1);
}

std::int32_t WindowManager::GetWidth()
{
    return width_m;
}

std::int32_t WindowManager::GetHeight()
{
    return height_m;
}

HDC WindowManager::GetOpenGLDeviceContext()
{
    return glDeviceContext_m;
}

bool WindowManager::GetActive()
{
    return windowIsActive_m;
}

HWND WindowManager::GetWindowHandle()
{
    return currentWindow_m;
}

bool WindowManager::SaveScreenshot(const std::string& file_p)
{
    return screenshot_m->Ask(file_p);
}

const std::string& WindowManager::GetScreenshotError()
{
    return screenshot_m->Error();
}

DWORD WindowManager::GetNextTick()
{
    return gameNextTick_m;
}

// The first tick runs at once, as at start-up, then one every 33 ms.
void WindowManager::RestartTickSchedule()
{
    gameNextTick_m = RunReadings::runReadings_i()->TickCount();
}

void WindowManager::AtachView(View* view_p)
{
    if (view_p != nullptr)
    {
        // The newest view goes first and is displayed first. The list does not own its views, and
        // one attached twice is displayed twice.
        viewList_m.push_front(view_p);
    }
}

void WindowManager::DetachView(View* view_p)
{
    if (view_p != nullptr)
    {
        // Removes every entry for this view, and does nothing if it was not attached. A view must
        // be detached before it is destroyed, or NotifyViews would call through a dangling
        // pointer.
        viewList_m.remove(view_p);
    }
}

void WindowManager::NotifyViews(Model* model_p)
{
    // The loop position is a member, so Display must not call NotifyViews again or detach the view
    // being displayed: either would spoil the iterator this loop goes on to advance.
    for (viewListIterator_m = viewList_m.begin(); viewListIterator_m != viewList_m.end();
         ++viewListIterator_m)
    {
        (*viewListIterator_m)->Display(model_p);
    }
}
