/*
 * Hands out Fibonacci numbers at successive indexes from one shared instance, created on first
 * use.
 */
#include "UniqueNumber.h"

#include "MathQRV.h"

UniqueNumber* UniqueNumber::uniqueNumber_m = nullptr;

UniqueNumber* UniqueNumber::uniqueNumber_i()
{
    if (uniqueNumber_m == nullptr)
    {
        uniqueNumber_m = new UniqueNumber();
    }
    return uniqueNumber_m;
}

UniqueNumber::UniqueNumber() : currentNumberIndex_m(2) {}

UniqueNumber::~UniqueNumber() {}

float UniqueNumber::GetANumber()
{
    float tempNumber_l =
        static_cast<float>(Fibonacci(static_cast<std::int32_t>(currentNumberIndex_m)));
    // Advanced after use: the first call takes index 2, the next 3.
    ++currentNumberIndex_m;
    return tempNumber_l;
}
