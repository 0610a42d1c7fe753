/*
 * Connects briefly to the compositor, listens for a seat among its registry's globals and
 * disconnects before answering. The listener reports through a pointer to the caller's local flag,
 * which is filled during the round trip.
 */
#include "WaylandSeat.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <wayland-client.h>

namespace
{
void GlobalAnnounced(void* seatFound_p, wl_registry*, std::uint32_t, const char* interface_p,
                     std::uint32_t)
{
    if (std::strcmp(interface_p, wl_seat_interface.name) == 0)
    {
        *static_cast<bool*>(seatFound_p) = true;
    }
}

// Does nothing, but must exist: libwayland aborts when an event arrives for a null handler.
void GlobalRemoved(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener_c = {GlobalAnnounced, GlobalRemoved};
} // namespace

WaylandSeat FindWaylandSeat()
{
    // A connection handed down by the parent process can be taken only once.
    if (std::getenv("WAYLAND_SOCKET") != nullptr)
    {
        return WaylandSeat::Unknown;
    }
    wl_display* display_l = wl_display_connect(nullptr);
    if (display_l == nullptr)
    {
        return WaylandSeat::Unknown;
    }
    bool seatFound_l = false;
    wl_registry* registry_l = wl_display_get_registry(display_l);
    wl_registry_add_listener(registry_l, &registryListener_c, &seatFound_l);
    // Every global is announced before the round trip's answer.
    int answered_l = wl_display_roundtrip(display_l);
    wl_registry_destroy(registry_l);
    wl_display_disconnect(display_l);
    // A failed round trip may have ended before a seat was announced, so an unset flag would not
    // prove Missing.
    if (answered_l < 0)
    {
        return WaylandSeat::Unknown;
    }
    return seatFound_l ? WaylandSeat::Offered : WaylandSeat::Missing;
}
