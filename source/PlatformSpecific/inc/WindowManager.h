// The window manager: the one owner of the window, its rendering context, the program clock
// and the input table, and the controller that passes the sprite manager's notifications on
// to the renderer. It runs the program's only loop.
#ifndef ORRIVANE_WINDOWMANAGER_H
#define ORRIVANE_WINDOWMANAGER_H

#include "Controller.h"
#include "WindowSystem.h"

#include <cstdint>
#include <ctime>
#include <string>

class ErrorReport;
class InputEngine;
class TimeQRV;

class WindowManager final : public Controller
{
public:
    // The loop's fixed step: Update every tickLength_c ms, at most maxTicksPerFrame_c times a
    // frame; ticks still owed are run in the frames after.
    static constexpr std::int32_t ticksPerSecond_c = 30;
    static constexpr DWORD tickLength_c = 1000 / ticksPerSecond_c;
    static constexpr std::int32_t maxTicksPerFrame_c = 5;

    static WindowManager* winManager_i();
    // Whether the window manager exists now, asked without making one: false before the
    // first winManager_i and after the loop has deleted it.
    static bool WindowManagerExists();

    void SetWindowInstance(HINSTANCE& hinstance_p);
    void CreateWindowWin();
    // Returns after the window manager has deleted itself.
    void ApplicationLoop();
    std::int32_t GetWidth();
    std::int32_t GetHeight();
    HDC GetOpenGLDeviceContext();
    bool GetActive();
    HWND GetWindowHandle();
    // When the next tick is due, as the loop counts it.
    DWORD GetNextTick();
    // Owes no ticks for the time before the call: a game that spends long in Initialize calls
    // it last there, so its first ticks are not worked off at once.
    void RestartTickSchedule();
    // True while the frame's own redraw notifies the views, false for the notifications of
    // InitializeSprite, DestorySprite and activation.
    bool IsRedrawingFrame();
    INT_PTR WindowMessages(HWND& wnd, UINT& msg, WPARAM& wparam, LPARAM& lparam);

    void AtachView(View* view_p) override;
    void DetachView(View* view_p) override;
    void NotifyViews(Model* model_p) override;

private:
    WindowManager();
    ~WindowManager() override;
    WindowManager(const WindowManager&);
    WindowManager& operator=(const WindowManager&);

    void InitializeOpenGL();
    void ResizeOpenGLViewPort(int width_p, int height_p);
    void Render();
    void RunFrame();
    void StartFPSCalculation(time_t totalElapsedSeconds_p);
    void EndFPSCalculation();
    [[noreturn]] void FailAtStartUp(const std::string& message_p);
    void ReleaseRenderingContextAndQuit();
    // What the loop does after its last message: the game's Destroy, the renderer and the
    // window go, and this object with them.
    void EndLoop();
    // The session ends when WM_ENDSESSION returns: the game ends before, and the process.
    void EndSession();
    void RecordButton(WPARAM wparam_p, WPARAM flag_p, unsigned int code_p);
    void PollGamepads();

    static WindowManager* windowManager_m;
    static bool windowManagerExists_m;

    std::string windowTitle_m;
    HWND currentWindow_m;
    MSG messageHandler_m;
    // EndSession while the loop runs, else null: only a running loop has an ending to run, and
    // the message handling does not bring the loop into a program without one.
    void (WindowManager::*endSession_m)() = nullptr;
    HINSTANCE hinstance_m;
    RECT windowRectangle_m;
    WNDCLASS WindowStructure_m;
    bool windowIsActive_m;
    HGLRC glRenderingContext_m;
    HDC glDeviceContext_m;
    PIXELFORMATDESCRIPTOR pixelFormatDescriptor_m;
    std::int32_t width_m;
    std::int32_t height_m;
    bool fullScreen_m;
    ErrorReport* errorReport_m;
    TimeQRV* timeQRV_m;
    bool enableFPS_m;
    float fps_m;
    std::int32_t frame_m;
    std::int32_t lastTotalElapsedSeconds_m;
    std::int32_t totalElapsedSeconds_m;
    std::int32_t gameTicksPerSec_m;
    std::int32_t gameTicksToSkip_m;
    std::int32_t gameMaxFramesToSkip_m;
    DWORD gameNextTick_m;
    std::int32_t slowFrameCount_m;
    bool isActive_m;
    InputEngine* inputEngine_m;
    // The caption's number and its text, so the text is made only when the number changes.
    int captionValue_m;
    std::string captionText_m;
    bool captionReplay_m = false;
    bool redrawingFrame_m;
    // The controllers' codes held at the last poll, one bit each from VK_GAMEPAD_A.
    std::uint32_t gamepadCodes_m = 0;
};

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);

#endif
