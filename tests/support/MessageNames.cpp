/*
 * Turns a message number into text for test output. The table of names is searched first; a number
 * not found there is written as a distance from WM_USER if it lies in that range, and as plain hex
 * otherwise. No number is refused, so a failure message can be built for whatever arrives.
 */
#include "MessageNames.h"

#include <cstdio>

namespace
{
struct NamedMessage
{
    UINT message;
    const char* name;
};

// Each name written once, so that it cannot disagree with its number.
#define ORRIVANE_NAMED(message_p)                                                                  \
    NamedMessage                                                                                   \
    {                                                                                              \
        message_p, #message_p                                                                      \
    }
const NamedMessage names_c[] = {
    ORRIVANE_NAMED(WM_NULL),          ORRIVANE_NAMED(WM_CREATE),
    ORRIVANE_NAMED(WM_DESTROY),       ORRIVANE_NAMED(WM_MOVE),
    ORRIVANE_NAMED(WM_SIZE),          ORRIVANE_NAMED(WM_ACTIVATE),
    ORRIVANE_NAMED(WM_SETFOCUS),      ORRIVANE_NAMED(WM_KILLFOCUS),
    ORRIVANE_NAMED(WM_SETTEXT),       ORRIVANE_NAMED(WM_PAINT),
    ORRIVANE_NAMED(WM_CLOSE),         ORRIVANE_NAMED(WM_QUIT),
    ORRIVANE_NAMED(WM_ERASEBKGND),    ORRIVANE_NAMED(WM_SHOWWINDOW),
    ORRIVANE_NAMED(WM_ACTIVATEAPP),   ORRIVANE_NAMED(WM_KEYDOWN),
    ORRIVANE_NAMED(WM_KEYUP),         ORRIVANE_NAMED(WM_CHAR),
    ORRIVANE_NAMED(WM_SYSKEYDOWN),    ORRIVANE_NAMED(WM_SYSKEYUP),
    ORRIVANE_NAMED(WM_SYSCHAR),       ORRIVANE_NAMED(WM_SYSCOMMAND),
    ORRIVANE_NAMED(WM_MOUSEMOVE),     ORRIVANE_NAMED(WM_LBUTTONDOWN),
    ORRIVANE_NAMED(WM_LBUTTONUP),     ORRIVANE_NAMED(WM_LBUTTONDBLCLK),
    ORRIVANE_NAMED(WM_RBUTTONDOWN),   ORRIVANE_NAMED(WM_RBUTTONUP),
    ORRIVANE_NAMED(WM_RBUTTONDBLCLK), ORRIVANE_NAMED(WM_MBUTTONDOWN),
    ORRIVANE_NAMED(WM_MBUTTONUP),     ORRIVANE_NAMED(WM_MBUTTONDBLCLK),
    ORRIVANE_NAMED(WM_MOUSEWHEEL),    ORRIVANE_NAMED(WM_XBUTTONDOWN),
    ORRIVANE_NAMED(WM_XBUTTONUP),     ORRIVANE_NAMED(WM_XBUTTONDBLCLK),
};
#undef ORRIVANE_NAMED

std::string Hex(UINT number_p)
{
    // The longest result for a 32-bit number is 0xFFFFFFFF, ten characters and the closing zero,
    // so 16 bytes are enough.
    char text_l[16] = {};
    std::snprintf(text_l, sizeof text_l, "0x%X", number_p);
    return text_l;
}
} // namespace

std::string MessageName(UINT message_p)
{
    for (const NamedMessage& named_l : names_c)
    {
        if (named_l.message == message_p)
        {
            return named_l.name;
        }
    }
    // The game's own messages go by their distance from WM_USER.
    if (message_p >= WM_USER && message_p < 0x8000)
    {
        // WM_USER is 0x400, so 0x402 becomes WM_USER+0x2. The distance zero is left out, and
        // 0x8000 itself is already past the range and falls through to plain hex.
        return message_p == WM_USER ? "WM_USER" : "WM_USER+" + Hex(message_p - WM_USER);
    }
    return Hex(message_p);
}
