// The window manager's loop, its ending and frame-rate measurement.
#include "WindowManager.h"

#include "BatchRender2D.h"
#include "InputEngine.h"
#include "QRV.h"
#include "Render2D.h"
#include "RunReadings.h"
#include "Screenshot.h"
#include "SoundManager.h"
#include "SpriteManager.h"
#include "TimeQRV.h"

#include <cstdlib>

void WindowManager::ApplicationLoop()
{
    ShowWindow(currentWindow_m, SW_SHOWDEFAULT);
    UpdateWindow(currentWindow_m);
    InitializeOpenGL();
    if (!gameTitle_m.empty())
    {
        ShowCaption();
    }
    AtachView(Render2D::render2D_i());
    QRV::qrv_i()->Initialize();
    messageHandler_m = MSG();
    RunReadings* readings_l = RunReadings::runReadings_i();
    endSession_m = &WindowManager::EndSession;

    while (messageHandler_m.message != WM_QUIT)
    {
        if (quitAsked_m)
        {
            // Sent, not posted: the game's own request is no reading, and recurs in a replay.
            quitAsked_m = false;
            SendMessageA(currentWindow_m, WM_CLOSE, 0, 0);
        }
        if (readings_l->TakeMessage(&messageHandler_m, currentWindow_m))
        {
            TranslateMessage(&messageHandler_m);
            DispatchMessageA(&messageHandler_m);
            readings_l->MessageHandled();
        }
        else if (windowIsActive_m)
        {
            RunFrame();
        }
        else
        {
            readings_l->WaitForMessage();
        }
    }

    EndLoop();
}

void WindowManager::EndLoop()
{
    endSession_m = nullptr;
    RunReadings::runReadings_i()->LoopEnded();
    QRV::qrv_i()->Destroy();
    BatchRender2D::ShutDown();
    DetachView(Render2D::render2D_i());
    Render2D::render2D_i()->DestroyRender();
    DestroyWindow(currentWindow_m);
    UnregisterClassA(windowTitle_m.c_str(), hinstance_m);
    // This object is the one running the loop: nothing of it is touched after this.
    delete windowManager_m;
}

// Once WM_ENDSESSION returns the system may end the process at any moment: the game ends
// here, as it would after its loop and WinMain, and the process with it.
void WindowManager::EndSession()
{
    ReleaseRenderingContextAndQuit();
    // This object is gone after EndLoop: nothing of it is touched.
    EndLoop();
    QRV::qrv_i()->EndRun();
    std::exit(0);
}

void WindowManager::RunFrame()
{
    // Read once a frame, before its ticks, as keys and buttons are.
    PollGamepads();
    RunReadings* readings_l = RunReadings::runReadings_i();
    slowFrameCount_m = 0;
    // One reading before each tick is due-checked, the first one the frame's start.
    DWORD now_l = readings_l->TickCount();
    timeQRV_m->FrameStarted(now_l);
    // The signed difference keeps ticks due across the tick count's wrap at 2^32 ms.
    // No Update after the one that asked to quit.
    while (static_cast<std::int32_t>(now_l - gameNextTick_m) > 0 &&
           slowFrameCount_m < gameMaxFramesToSkip_m && !quitAsked_m)
    {
        inputEngine_m->BeginTick();
        QRV::qrv_i()->Update(timeQRV_m, inputEngine_m);
        inputEngine_m->EndTick();
        gameNextTick_m += static_cast<DWORD>(gameTicksToSkip_m);
        ++slowFrameCount_m;
        now_l = readings_l->TickCount();
    }
    QRV::qrv_i()->IndepedentUpdate(timeQRV_m, inputEngine_m);
    inputEngine_m->EndFrame();
    StartFPSCalculation(timeQRV_m->TotalElapsedSeconds());
    redrawingFrame_m = true;
    SpriteManager::spriteManager_i()->UpdateSprite();
    redrawingFrame_m = false;
    screenshot_m->TakeFromBackBuffer();
    readings_l->FrameDrawn(currentWindow_m);
    wglSwapLayerBuffers(glDeviceContext_m, WGL_SWAP_MAIN_PLANE);
    SoundManager::soundManager_i()->UpdateSound();
    EndFPSCalculation();
    if (enableFPS_m)
    {
        ShowCaption();
    }
    readings_l->FrameEnded(currentWindow_m);
    WaitForFrameLimit();
}

void WindowManager::Quit()
{
    quitAsked_m = true;
}

bool WindowManager::IsRedrawingFrame()
{
    return redrawingFrame_m;
}

void WindowManager::StartFPSCalculation(time_t totalElapsedSeconds_p)
{
    if (enableFPS_m)
    {
        ++frame_m;
        totalElapsedSeconds_m = static_cast<std::int32_t>(totalElapsedSeconds_p);
    }
}

void WindowManager::EndFPSCalculation()
{
    std::int32_t seconds_l = totalElapsedSeconds_m - lastTotalElapsedSeconds_m;
    if (seconds_l > 1 && enableFPS_m)
    {
        fps_m = static_cast<float>(frame_m) / static_cast<float>(seconds_l);
        lastTotalElapsedSeconds_m = totalElapsedSeconds_m;
        frame_m = 0;
    }
}
