// Turns native events into the window messages the window system would queue for them, and
// keeps the key and button state those messages report.
#ifndef ORRIVANE_EVENTTRANSLATOR_H
#define ORRIVANE_EVENTTRANSLATOR_H

#include "Backend.h"

class EventTranslator : public NativeEventSink
{
public:
    void NativeEventArrived(const NativeEvent& event_p) override;

private:
    enum class Transition
    {
        Down,
        Up
    };

    void Key(HWND window_p, const NativeEvent& event_p, Transition transition_p);
    void Button(HWND window_p, const NativeEvent& event_p, Transition transition_p);
    void Wheel(HWND window_p, const NativeEvent& event_p);
    void Character(HWND window_p, char32_t character_p);
    void ReleaseEverythingHeld(HWND window_p);
    WPARAM MouseState() const;

    bool keyHeld_m[256] = {};
    int scanCodeHeld_m[256] = {};
    WPARAM buttonsHeld_m = 0;
    int lastX_m = 0;
    int lastY_m = 0;
};

#endif
