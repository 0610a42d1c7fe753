// Window messages by name, so that a failure says WM_KEYDOWN where it would say 0x100.
#ifndef ORRIVANE_TESTS_MESSAGENAMES_H
#define ORRIVANE_TESTS_MESSAGENAMES_H

#include "WindowSystem.h"

#include <string>

// WM_KEYDOWN, WM_USER+0x2…; a number without a name in hex, as 0x1234.
std::string MessageName(UINT message_p);

#endif
