// What a game's input table shows at one moment: every code held, pressed and released since
// the last mark, and the six gamepad axes; the whole table, so that a code that should not
// have moved shows too.
#ifndef ORRIVANE_TESTS_TABLESEEN_H
#define ORRIVANE_TESTS_TABLESEEN_H

#include "InputEngine.h"

#include <array>
#include <cstddef>
#include <set>

typedef std::array<float, 6> Axes;

struct TableSeen
{
    std::set<unsigned int> held;
    std::set<unsigned int> pressed;
    std::set<unsigned int> released;
    Axes axes;

    void Read(InputEngine* input_p)
    {
        for (unsigned int code_l = 0; code_l < 256; ++code_l)
        {
            if (input_p->IsKeyOrButtonPressed(code_l))
            {
                held.insert(code_l);
            }
            if (input_p->WasKeyOrButtonPressed(code_l))
            {
                pressed.insert(code_l);
            }
            if (input_p->WasKeyOrButtonReleased(code_l))
            {
                released.insert(code_l);
            }
        }
        for (int axis_l = 0; axis_l < 6; ++axis_l)
        {
            axes[static_cast<std::size_t>(axis_l)] = input_p->GetGamepadAxis(axis_l);
        }
    }
};

#endif
