#include "InputEngine.h"

namespace
{
const int wheelNotch_c = 120;

void AppendUtf8(std::string& text_p, char32_t character_p)
{
    if (character_p < 0x80)
    {
        text_p += static_cast<char>(character_p);
        return;
    }
    int count_l = character_p < 0x800 ? 2 : character_p < 0x10000 ? 3 : 4;
    char bytes_l[4];
    for (int index_l = count_l - 1; index_l > 0; --index_l)
    {
        bytes_l[index_l] = static_cast<char>(0x80 | (character_p & 0x3F));
        character_p >>= 6;
    }
    const unsigned char leads_l[] = {0, 0, 0xC0, 0xE0, 0xF0};
    bytes_l[0] = static_cast<char>(leads_l[count_l] | character_p);
    text_p.append(bytes_l, static_cast<std::size_t>(count_l));
}

bool IsControl(char32_t character_p)
{
    return character_p < 0x20 || (character_p >= 0x7F && character_p < 0xA0);
}
} // namespace

InputEngine::InputEngine()
    : keyOrButtonPressed_m(), xCordinate_m(0), yCordinate_m(0), sinceTick_m(), sinceFrame_m(),
      inTick_m(false), wheelDelta_m(0), highSurrogate_m(0), gamepadAxes_m()
{
}

InputEngine::~InputEngine() {}

bool InputEngine::IsKeyOrButtonPressed(unsigned int keyOrButton_p)
{
    return keyOrButton_p < codeCount_m && keyOrButtonPressed_m[keyOrButton_p];
}

void InputEngine::KeyOrButtonPressed(unsigned int keyOrButtonPressed_p)
{
    if (keyOrButtonPressed_p < codeCount_m)
    {
        if (!keyOrButtonPressed_m[keyOrButtonPressed_p])
        {
            sinceTick_m.Add(sinceTick_m.pressed_m, keyOrButtonPressed_p);
            sinceFrame_m.Add(sinceFrame_m.pressed_m, keyOrButtonPressed_p);
        }
        keyOrButtonPressed_m[keyOrButtonPressed_p] = true;
    }
}

void InputEngine::KeyOrButtonReleased(unsigned int keyOrButtonReleased_p)
{
    if (keyOrButtonReleased_p < codeCount_m)
    {
        if (keyOrButtonPressed_m[keyOrButtonReleased_p])
        {
            sinceTick_m.Add(sinceTick_m.released_m, keyOrButtonReleased_p);
            sinceFrame_m.Add(sinceFrame_m.released_m, keyOrButtonReleased_p);
        }
        keyOrButtonPressed_m[keyOrButtonReleased_p] = false;
    }
}

void InputEngine::SetXandYCordinate(int xCor_p, int yCor_p)
{
    xCordinate_m = xCor_p;
    yCordinate_m = yCor_p;
}

std::int32_t InputEngine::XCordinate()
{
    return xCordinate_m;
}

std::int32_t InputEngine::YCordinate()
{
    return yCordinate_m;
}

bool InputEngine::WasKeyOrButtonPressed(unsigned int code_p)
{
    return KeyOrButtonPresses(code_p) > 0;
}

bool InputEngine::WasKeyOrButtonReleased(unsigned int code_p)
{
    return KeyOrButtonReleases(code_p) > 0;
}

unsigned int InputEngine::KeyOrButtonPresses(unsigned int code_p)
{
    return code_p < codeCount_m ? Current().pressed_m[code_p] : 0;
}

unsigned int InputEngine::KeyOrButtonReleases(unsigned int code_p)
{
    return code_p < codeCount_m ? Current().released_m[code_p] : 0;
}

const InputEngine::Changes& InputEngine::Current() const
{
    return inTick_m ? sinceTick_m : sinceFrame_m;
}

int InputEngine::GetWheelSteps()
{
    return wheelDelta_m / wheelNotch_c;
}

void InputEngine::WheelTurned(int delta_p)
{
    wheelDelta_m += delta_p;
}

const std::string& InputEngine::TypedText()
{
    return Current().typed_m;
}

// A half of a pair with no other half is no character and is dropped.
void InputEngine::CharacterTyped(unsigned int codeUnit_p)
{
    unsigned int high_l = highSurrogate_m;
    highSurrogate_m = 0;
    char32_t character_l = codeUnit_p;
    if (codeUnit_p >= 0xD800 && codeUnit_p < 0xDC00)
    {
        highSurrogate_m = codeUnit_p;
        return;
    }
    if (codeUnit_p >= 0xDC00 && codeUnit_p < 0xE000)
    {
        if (high_l == 0)
        {
            return;
        }
        character_l = 0x10000 + ((high_l - 0xD800) << 10) + (codeUnit_p - 0xDC00);
    }
    if (codeUnit_p > 0xFFFF || IsControl(character_l))
    {
        return;
    }
    AppendUtf8(sinceTick_m.typed_m, character_l);
    AppendUtf8(sinceFrame_m.typed_m, character_l);
}

float InputEngine::GetGamepadAxis(int axis_p)
{
    return axis_p >= 0 && axis_p < gamepadAxisCount_m ? gamepadAxes_m[axis_p] : 0.0f;
}

void InputEngine::SetGamepadAxis(int axis_p, float value_p)
{
    if (axis_p >= 0 && axis_p < gamepadAxisCount_m)
    {
        gamepadAxes_m[axis_p] = value_p;
    }
}

void InputEngine::BeginTick()
{
    inTick_m = true;
}

void InputEngine::EndTick()
{
    sinceTick_m.Reported();
    inTick_m = false;
}

void InputEngine::EndFrame()
{
    sinceFrame_m.Reported();
    // Only whole notches are used up. At 300, two steps are reported and 60 stays for later
    // frames; division truncates toward zero, so -150 gives -1 and leaves -30.
    wheelDelta_m -= GetWheelSteps() * wheelNotch_c;
}

// A count stops at its top: past 255 changes of one code in a tick or frame, the rest are
// not counted.
void InputEngine::Changes::Add(std::uint8_t* counts_p, unsigned int code_p)
{
    if (pressed_m[code_p] == 0 && released_m[code_p] == 0)
    {
        changed_m[changedCount_m++] = static_cast<std::uint8_t>(code_p);
    }
    if (counts_p[code_p] < 255)
    {
        ++counts_p[code_p];
    }
}

void InputEngine::Changes::Reported()
{
    for (unsigned int index_l = 0; index_l < changedCount_m; ++index_l)
    {
        pressed_m[changed_m[index_l]] = 0;
        released_m[changed_m[index_l]] = 0;
    }
    changedCount_m = 0;
    typed_m.clear();
}
