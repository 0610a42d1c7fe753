// The application: a game attaches to the framework by defining these four hooks in its own
// source file, beside WinMain. Initialize runs once, after the window and its rendering
// context exist; Update runs on every 33 ms tick (up to five a frame, none dropped);
// IndepedentUpdate once a frame; Destroy once, when the program is closing. The hooks receive
// the program clock and the input table.
#ifndef ORRIVANE_QRV_H
#define ORRIVANE_QRV_H

#include "WindowSystem.h"

#include <string>

class ErrorReport;
class InputEngine;
class TimeQRV;

class QRV final
{
public:
    static QRV* qrv_i();

    // The whole life of the program: start-up, the loop, shut-down.
    void LoadQRV(HINSTANCE& hinstance_p);
    void UnloadQRV();
    // The application's own report, for the game's entries.
    ErrorReport* GetErrorReport();
    // The window's client size; 0 before the window exists and after the loop has ended.
    int GetWindowWidth();
    int GetWindowHeight();
    // Records the run from its start into file_p, as ORRIVANE_RECORD=file_p would: each frame's
    // readings reach the file as the frame ends. Called in Initialize; while a recording is
    // replayed, it does nothing and returns true. False when the file cannot be made, a run is
    // recorded already or the first frame has ended: the reason is in the application's report
    // and, given reason_p, there.
    bool RecordTo(const char* file_p, std::string* reason_p = nullptr);

    // Ends the game as the window's close box does: the loop ends before its next frame (at
    // once from Initialize), Destroy runs, every report is finished and the program exits
    // with 0. Called from any hook; after the loop has ended it does nothing.
    static void Quit();

    virtual void Initialize();
    virtual void Update(TimeQRV* timeQRV_p, InputEngine* input_p);
    virtual void IndepedentUpdate(TimeQRV* timeQRV_p, InputEngine* input_p);
    virtual void Destroy();

private:
    friend class WindowManager;

    QRV();
    ~QRV();
    QRV(const QRV&);
    QRV& operator=(const QRV&);
    // What the run does after the loop: the managers and the run's readings go.
    void EndRun();

    static QRV* qrv_m;
    ErrorReport* errorReport_m;
};

#endif
