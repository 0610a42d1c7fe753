// A Wayland compositor in the test's own process, on a socket in a runtime folder of its own,
// offering a compositor and shared memory, and a seat only when asked. It serves on a thread
// of its own until it goes. While it lives, XDG_RUNTIME_DIR and WAYLAND_DISPLAY name it.
#ifndef ORRIVANE_TESTS_TESTCOMPOSITOR_H
#define ORRIVANE_TESTS_TESTCOMPOSITOR_H

#include <atomic>
#include <string>
#include <thread>

struct wl_display;

class TestCompositor
{
public:
    explicit TestCompositor(bool offersSeat_p);
    ~TestCompositor();
    TestCompositor(const TestCompositor&) = delete;
    TestCompositor& operator=(const TestCompositor&) = delete;

    // False when no socket could be made.
    bool Serving() const { return serving_m; }

private:
    void Restore(const char* name_p, bool had_p, const std::string& value_p);

    wl_display* display_m = nullptr;
    std::string runtimeFolder_m;
    bool serving_m = false;
    std::atomic<bool> running_m{true};
    bool hadRuntimeFolder_m = false;
    std::string oldRuntimeFolder_m;
    bool hadDisplay_m = false;
    std::string oldDisplay_m;
    std::thread thread_m;
};

#endif
