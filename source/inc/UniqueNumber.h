// A source of new numbers for games, taken from the Fibonacci sequence: 1, 2, 3, 5, 8, ...
// It lives until the program ends. From the 47th number on the values wrap and repeat.
#ifndef ORRIVANE_UNIQUENUMBER_H
#define ORRIVANE_UNIQUENUMBER_H

#include <cstdint>

class UniqueNumber
{
public:
    static UniqueNumber* uniqueNumber_i();
    float GetANumber();

private:
    UniqueNumber();
    ~UniqueNumber();
    UniqueNumber(const UniqueNumber&);
    UniqueNumber& operator=(const UniqueNumber&);

    static UniqueNumber* uniqueNumber_m;
    std::uint32_t currentNumberIndex_m;
};

#endif
