#include "QRV.h"

#include "ErrorReport.h"
#include "RunReadings.h"
#include "SoundManager.h"
#include "SpriteManager.h"
#include "UniqueNumber.h"
#include "WindowManager.h"

QRV* QRV::qrv_m = nullptr;

QRV* QRV::qrv_i()
{
    if (qrv_m == nullptr)
    {
        qrv_m = new QRV();
    }
    return qrv_m;
}

QRV::QRV() : errorReport_m(new ErrorReport("QRV-ErrorReport")) {}

QRV::~QRV()
{
    if (errorReport_m != nullptr)
    {
        delete errorReport_m;
    }
}

void QRV::LoadQRV(HINSTANCE& hinstance_p)
{
    // First, so that the run's readings are recorded or replayed from its start.
    RunReadings::runReadings_i();
    UniqueNumber::uniqueNumber_i();
    SpriteManager::spriteManager_i();
    SpriteManager::spriteManager_i()->InitilizeSpriteManager();
    SoundManager::soundManager_i();
    SoundManager::soundManager_i()->InitilizeSoundManager();
    WindowManager::winManager_i()->SetWindowInstance(hinstance_p);
    WindowManager::winManager_i()->CreateWindowWin();
    WindowManager::winManager_i()->ApplicationLoop();
    EndRun();
}

void QRV::EndRun()
{
    SoundManager::soundManager_i()->DestroySoundManager();
    SpriteManager::spriteManager_i()->DestroySpriteManager();
    RunReadings::DestroyRunReadings();
}

void QRV::UnloadQRV()
{
    if (qrv_m != nullptr)
    {
        delete qrv_m;
        // Cleared so that a later qrv_i builds a new instance instead of returning the deleted
        // one.
        qrv_m = nullptr;
    }
}

ErrorReport* QRV::GetErrorReport()
{
    return errorReport_m;
}

void QRV::Quit()
{
    if (WindowManager::WindowManagerExists())
    {
        WindowManager::winManager_i()->Quit();
    }
}

int QRV::GetWindowWidth()
{
    // Without a window manager the width is 0, so check it before dividing by it.
    return WindowManager::WindowManagerExists() ? WindowManager::winManager_i()->GetWidth() : 0;
}

int QRV::GetWindowHeight()
{
    return WindowManager::WindowManagerExists() ? WindowManager::winManager_i()->GetHeight() : 0;
}

bool QRV::RecordTo(const char* file_p, std::string* reason_p)
{
    std::string reason_l;
    bool recording_l = file_p != nullptr && *file_p != '\0'
                           ? RunReadings::runReadings_i()->RecordTo(file_p, reason_l)
                           : (reason_l = "no file was named for the recording", false);
    if (!recording_l)
    {
        errorReport_m->ReportPlainError("The run cannot be recorded: " + reason_l);
    }
    if (reason_p != nullptr)
    {
        *reason_p = reason_l;
    }
    return recording_l;
}
