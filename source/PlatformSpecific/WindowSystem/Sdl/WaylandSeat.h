// Whether the Wayland compositor that SDL's wayland driver would connect to offers a seat,
// asked with one round trip of its registry.
#ifndef ORRIVANE_WAYLANDSEAT_H
#define ORRIVANE_WAYLANDSEAT_H

enum class WaylandSeat
{
    Offered,
    Missing,
    // No compositor answered, or the connection is one SDL must have for itself.
    Unknown
};

WaylandSeat FindWaylandSeat();

#endif
