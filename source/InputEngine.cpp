#include "InputEngine.h"

InputEngine::InputEngine() : keyOrButtonPressed_m(), xCordinate_m(0), yCordinate_m(0) {}

InputEngine::~InputEngine() {}

bool InputEngine::IsKeyOrButtonPressed(unsigned int keyOrButton_p)
{
    return keyOrButton_p < codeCount_m && keyOrButtonPressed_m[keyOrButton_p];
}

void InputEngine::KeyOrButtonPressed(unsigned int keyOrButtonPressed_p)
{
    if (keyOrButtonPressed_p < codeCount_m)
    {
        keyOrButtonPressed_m[keyOrButtonPressed_p] = true;
    }
}

void InputEngine::KeyOrButtonReleased(unsigned int keyOrButtonReleased_p)
{
    if (keyOrButtonReleased_p < codeCount_m)
    {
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
