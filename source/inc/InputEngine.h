// The input table a game reads in its hooks: whether each key, mouse button and game
// controller button (by its code in KeysAndButtons) is held, the last mouse position over the
// window in client pixels, and the controller's sticks and triggers.
// Entries are flags, not counters, and stay as they are until the next press or release.
// When another window takes the focus, every key and button held is released.
// Beside them it counts the presses and releases since the previous tick and since the
// previous frame, so that no tap is lost, however short, and none is carried into a later one.
#ifndef ORRIVANE_INPUTENGINE_H
#define ORRIVANE_INPUTENGINE_H

#include <cstdint>
#include <string>

class InputEngine
{
public:
    InputEngine();
    ~InputEngine();

    // False for codes of 256 and above.
    bool IsKeyOrButtonPressed(unsigned int keyOrButton_p);
    // Codes of 256 and above are ignored.
    void KeyOrButtonPressed(unsigned int keyOrButtonPressed_p);
    void KeyOrButtonReleased(unsigned int keyOrButtonReleased_p);
    void SetXandYCordinate(int xCor_p, int yCor_p);
    std::int32_t XCordinate();
    std::int32_t YCordinate();

    // Whether the code went down (up) at least once since the previous tick, asked in Update,
    // or since the previous frame, asked anywhere else. Each press is reported by the one tick
    // and the one frame that follow it, never later. Only a change counts: a key's repeats
    // while it is held are not presses. False for codes of 256 and above.
    bool WasKeyOrButtonPressed(unsigned int code_p);
    bool WasKeyOrButtonReleased(unsigned int code_p);
    // How many times it went down (up) in that time: 0 to 255, where it stays however many
    // more there were. 0 for codes of 256 and above.
    unsigned int KeyOrButtonPresses(unsigned int code_p);
    unsigned int KeyOrButtonReleases(unsigned int code_p);
    // Whole notches of the mouse wheel turned since the previous frame, positive away from the
    // user. A wheel that turns in finer steps adds up to notches over frames.
    int GetWheelSteps();
    // The message handler's: a turn in 120ths of a notch.
    void WheelTurned(int delta_p);
    // The text typed since the previous tick, asked in Update, or since the previous frame,
    // asked anywhere else, as UTF-8: the characters the keyboard layout and the input method
    // make, without control characters (Enter, Backspace, Tab and Escape are keys to read as
    // keys). Empty when nothing was typed.
    const std::string& TypedText();
    // The message handler's: one UTF-16 code unit of WM_CHAR; a surrogate pair is two calls.
    void CharacterTyped(unsigned int codeUnit_p);
    // A stick or trigger by its axis in KeysAndButtons (LEFTSTICKX_AXIS…), as the frame
    // began: sticks -1 to 1 with y positive down, as on the screen, and 0 within their dead
    // zone; triggers 0 (at rest) to 1. The controller in the lowest user slot moves them. 0 for
    // an unknown axis or with no controller connected.
    float GetGamepadAxis(int axis_p);
    // The window manager's, once a frame. Unknown axes are ignored.
    void SetGamepadAxis(int axis_p, float value_p);
    // The loop's marks: a tick begins and ends around each Update, a frame ends after
    // IndepedentUpdate.
    void BeginTick();
    void EndTick();
    void EndFrame();

private:
    static const unsigned int codeCount_m = 256;
    // Presses and releases since the previous tick, or frame: each end of one clears its set.
    struct Changes
    {
        std::uint8_t pressed_m[codeCount_m];
        std::uint8_t released_m[codeCount_m];
        // The codes with a count, each once: clearing walks these, so a tick or frame without
        // input walks nothing.
        std::uint8_t changed_m[codeCount_m];
        unsigned int changedCount_m;
        std::string typed_m;
        void Add(std::uint8_t* counts_p, unsigned int code_p);
        void Reported();
    };
    const Changes& Current() const;

    bool keyOrButtonPressed_m[codeCount_m];
    std::int32_t xCordinate_m;
    std::int32_t yCordinate_m;
    Changes sinceTick_m;
    Changes sinceFrame_m;
    bool inTick_m;
    // In 120ths of a notch, not yet reported.
    int wheelDelta_m;
    // The first half of a surrogate pair, until its second comes; 0 when none waits.
    unsigned int highSurrogate_m;
    static const int gamepadAxisCount_m = 6;
    float gamepadAxes_m[gamepadAxisCount_m];
};

#endif
