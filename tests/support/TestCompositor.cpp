/*
 * Runs a Wayland server inside the test process, just enough for a client to connect and bind its
 * globals. The constructor makes a temporary folder, points the environment at it, creates the
 * display and starts a thread that dispatches its event loop. The destructor stops and joins that
 * thread before destroying the display it uses, then deletes the folder and puts the environment
 * back.
 */
#include "TestCompositor.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <wayland-server.h>

namespace
{
// Clients only bind these globals here; nothing they are asked for later is served.
void BindCompositor(wl_client* client_p, void*, std::uint32_t version_p, std::uint32_t id_p)
{
    wl_resource_create(client_p, &wl_compositor_interface, static_cast<int>(version_p), id_p);
}

void BindSeat(wl_client* client_p, void*, std::uint32_t version_p, std::uint32_t id_p)
{
    wl_resource* seat_l =
        wl_resource_create(client_p, &wl_seat_interface, static_cast<int>(version_p), id_p);
    // A seat without a keyboard or pointer yet, as a headless compositor's.
    wl_seat_send_capabilities(seat_l, 0);
}
} // namespace

TestCompositor::TestCompositor(bool offersSeat_p)
{
    std::string pattern_l =
        (std::filesystem::temp_directory_path() / "orrivane-wayland-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place. On failure the folder name stays empty
    // and the display null, so the destructor undoes nothing.
    if (mkdtemp(pattern_l.data()) == nullptr)
    {
        return;
    }
    runtimeFolder_m = pattern_l;
    const char* runtimeFolder_l = std::getenv("XDG_RUNTIME_DIR");
    // Kept apart from the value, so that a variable set to an empty string is not unset
    // afterwards.
    hadRuntimeFolder_m = runtimeFolder_l != nullptr;
    oldRuntimeFolder_m = hadRuntimeFolder_m ? runtimeFolder_l : "";
    const char* display_l = std::getenv("WAYLAND_DISPLAY");
    hadDisplay_m = display_l != nullptr;
    oldDisplay_m = hadDisplay_m ? display_l : "";
    setenv("XDG_RUNTIME_DIR", runtimeFolder_m.c_str(), 1);
    setenv("WAYLAND_DISPLAY", "orrivane-test-0", 1);
    display_m = wl_display_create();
    wl_global_create(display_m, &wl_compositor_interface, 4, nullptr, BindCompositor);
    wl_display_init_shm(display_m);
    if (offersSeat_p)
    {
        wl_global_create(display_m, &wl_seat_interface, 5, nullptr, BindSeat);
    }
    serving_m = wl_display_add_socket(display_m, "orrivane-test-0") == 0;
    if (serving_m)
    {
        // Not wl_display_run: a terminate that comes before it starts would be lost.
        thread_m = std::thread([this] {
            wl_event_loop* loop_l = wl_display_get_event_loop(display_m);
            while (running_m.load())
            {
                // Dispatching with -1 waits without a limit, so replies still queued must go out
                // first or a client could wait for them forever.
                wl_display_flush_clients(display_m);
                wl_event_loop_dispatch(loop_l, -1);
            }
        });
    }
}

TestCompositor::~TestCompositor()
{
    if (thread_m.joinable())
    {
        // Cleared before the wake-up: woken first, the thread could still read true and wait
        // again.
        running_m.store(false);
        // Wakes the loop, whether it waits already or not yet.
        wl_display_terminate(display_m);
        thread_m.join();
    }
    if (display_m != nullptr)
    {
        // wl_display_destroy does not destroy connected clients itself.
        wl_display_destroy_clients(display_m);
        wl_display_destroy(display_m);
    }
    if (!runtimeFolder_m.empty())
    {
        std::error_code ignored_l;
        std::filesystem::remove_all(runtimeFolder_m, ignored_l);
        Restore("XDG_RUNTIME_DIR", hadRuntimeFolder_m, oldRuntimeFolder_m);
        Restore("WAYLAND_DISPLAY", hadDisplay_m, oldDisplay_m);
    }
}

void TestCompositor::Restore(const char* name_p, bool had_p, const std::string& value_p)
{
    if (had_p)
    {
        setenv(name_p, value_p.c_str(), 1);
    }
    else
    {
        unsetenv(name_p);
    }
}
