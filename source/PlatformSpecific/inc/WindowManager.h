// The window manager: the one owner of the window, its rendering context, the program clock
// and the input table, and the controller that passes the sprite manager's notifications on
// to the renderer. It runs the program's only loop.
#ifndef ORRIVANE_WINDOWMANAGER_H
#define ORRIVANE_WINDOWMANAGER_H

#include "Controller.h"
#include "WindowSystem.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

class ErrorReport;
class InputEngine;
class Screenshot;
class TimeQRV;
class WindowCaption;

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
    // The loop closes the window before its next message or frame, as the close box would.
    void Quit();
    // True while the frame's own redraw notifies the views, false for the notifications of
    // InitializeSprite, DestorySprite and activation.
    bool IsRedrawingFrame();
    INT_PTR WindowMessages(HWND& wnd, UINT& msg, WPARAM& wparam, LPARAM& lparam);
    // Saves the frame the loop draws next as a PNG of the window's client area, written just
    // before it is shown: after this frame's updates that is the frame on the screen. The file
    // is made at once: false, with the reason in GetScreenshotError, when it cannot be (a
    // missing folder, no right to write). A second call before that frame replaces the first.
    bool SaveScreenshot(const std::string& file_p);
    // Why the last SaveScreenshot, or the writing of its frame, failed; empty when neither did.
    const std::string& GetScreenshotError();

    // The caption becomes the title (UTF-8), " · " and the frame rate, shown at once; an empty
    // title gives the caption without one.
    void SetTitle(const std::string& title_p);
    // 0: no wait for the display's refresh, 1: vsync; false when the driver does not take it.
    // Before the rendering context exists it is kept, and set with the context.
    bool SetSwapInterval(int interval_p);
    // At most that many frames a second, the loop sleeping out the rest of each; 0: no limit.
    void SetFrameLimit(int framesPerSecond_p);
    // The client area becomes width × height (the frame grows around it), at once: a game may
    // call it in Initialize, before its first frame. False before the window exists or for a
    // size below 1.
    bool SetClientSize(int width_p, int height_p);
    // Borderless over the whole display the window is on, or back to the frame, size and place
    // it had before.
    void SetFullscreen(bool fullscreen_p);
    bool IsFullscreen();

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
    void ShowCaption();
    bool ApplySwapInterval();
    void WaitForFrameLimit();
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
    WindowCaption* caption_m = nullptr;
    // The game's title, and whether the caption's text must be made anew for it.
    std::string gameTitle_m;
    bool captionStale_m = false;
    // -1 while the game has not asked for one: the context keeps the driver's own.
    int swapInterval_m = -1;
    int frameLimit_m = 0;
    std::chrono::steady_clock::time_point nextFrame_m;
    // What the window was before it went fullscreen (fullScreen_m).
    RECT windowedRectangle_m = RECT();
    LONG windowedStyle_m = 0;
    bool redrawingFrame_m;
    bool quitAsked_m = false;
    // The controllers' codes held at the last poll, one bit each from VK_GAMEPAD_A.
    std::uint32_t gamepadCodes_m = 0;
    std::unique_ptr<Screenshot> screenshot_m;
};

LRESULT CALLBACK WindowProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);

#endif
