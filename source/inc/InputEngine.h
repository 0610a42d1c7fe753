// The input table a game reads in its hooks: whether each key and mouse button (by its code in
// KeysAndButtons) is held, and the last mouse position over the window in client pixels.
// Entries are flags, not counters, and stay as they are until the next press or release.
// Beside them it keeps which codes went down or up lately, so that a tap shorter than a tick
// is still seen.
#ifndef ORRIVANE_INPUTENGINE_H
#define ORRIVANE_INPUTENGINE_H

#include <cstdint>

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
    // or since the previous frame, asked anywhere else. Only a change counts: a key's repeats
    // while it is held are not presses. False for codes of 256 and above.
    bool WasKeyOrButtonPressed(unsigned int code_p);
    bool WasKeyOrButtonReleased(unsigned int code_p);
    // The loop's marks: a tick begins and ends around each Update, a frame ends after
    // IndepedentUpdate.
    void BeginTick();
    void EndTick();
    void EndFrame();

private:
    static const unsigned int codeCount_m = 256;
    // Changes seen since a mark: one set counted from the previous tick, one from the
    // previous frame.
    struct Changes
    {
        bool pressed_m[codeCount_m];
        bool released_m[codeCount_m];
    };

    bool keyOrButtonPressed_m[codeCount_m];
    std::int32_t xCordinate_m;
    std::int32_t yCordinate_m;
    Changes sinceTick_m;
    Changes sinceFrame_m;
    bool inTick_m;
};

#endif
