// A window whose procedure records every message it receives, in order, and then hands it to
// the default handling; and the means to drive it on either backend.
#ifndef ORRIVANE_TESTS_RECORDINGWINDOW_H
#define ORRIVANE_TESTS_RECORDINGWINDOW_H

#include "NativeEvent.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct Received
{
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

bool operator==(const Received& left_p, const Received& right_p);
void PrintTo(const Received& received_p, std::ostream* out_p);

enum class BackendKind
{
    Real,
    Null
};

void PrintTo(BackendKind kind_p, std::ostream* out_p);
std::string BackendName(const ::testing::TestParamInfo<BackendKind>& info_p);

// Selects the backend for each test and leaves nothing behind.
class WindowSystemFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    virtual BackendKind Kind() const = 0;
    bool Real() const { return Kind() == BackendKind::Real; }

    // Registers the recording class (once) and creates an 800 × 600 window of it.
    HWND CreateRecordingWindow(const char* className_p = "Orrivane");
    // Creates the recording window, shows it, and forgets what that sent.
    HWND OpenShownWindow();
    // The messages received so far, optionally only those of the given numbers.
    std::vector<Received> ReceivedMessages(const std::vector<UINT>& only_p = {}) const;
    void ForgetReceived();
    // Removes and dispatches messages until the predicate holds on what was received or a
    // few seconds have passed; true when it held.
    bool PumpUntil(const std::function<bool()>& done_p);
    // Dispatches whatever is queued now, the native events that have arrived included.
    void PumpQueued();
    bool HasReceived(UINT message_p) const;

    // Hands a native event to the backend in use: an SDL event pushed onto SDL's queue
    // under the real backend, a scripted event under the null one.
    void Inject(HWND window_p, const NativeEvent& event_p);
    // Resizes the client area from outside the program, as the user or the desktop would.
    void ResizeFromOutside(HWND window_p, int width_p, int height_p);
    // Titles handed to the display server so far.
    int TitlesSent() const;
};

// The same tests on either backend.
class WindowSystemTest : public WindowSystemFixture,
                         public ::testing::WithParamInterface<BackendKind>
{
protected:
    BackendKind Kind() const override { return GetParam(); }
};

// Tests of the desktop alone.
class DesktopTest : public WindowSystemFixture
{
protected:
    BackendKind Kind() const override { return BackendKind::Real; }
};

#endif
