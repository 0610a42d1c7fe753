// The input table a game reads in its hooks: whether each key and mouse button (by its code in
// KeysAndButtons) is held, and the last mouse position over the window in client pixels.
// Entries are flags, not counters, and stay as they are until the next press or release.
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

private:
    static const unsigned int codeCount_m = 256;
    bool keyOrButtonPressed_m[codeCount_m];
    std::int32_t xCordinate_m;
    std::int32_t yCordinate_m;
};

#endif
