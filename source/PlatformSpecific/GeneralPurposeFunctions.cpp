#include "GeneralPurposeFunctions.h"

#include <cstdlib>
#include <new>

// No new-handler and no retry: a failed request throws the text, which nothing catches.
void* operator new(std::size_t size_p)
{
    void* tempMemory = std::malloc(size_p);
    if (tempMemory != nullptr)
    {
        return tempMemory;
    }
    throw "allocation failure";
}

void operator delete(void* whatToDelete_p) noexcept
{
    if (whatToDelete_p != nullptr)
    {
        std::free(whatToDelete_p);
    }
}

// The compiler calls the sized form for complete types; it is the same release.
void operator delete(void* whatToDelete_p, std::size_t) noexcept
{
    ::operator delete(whatToDelete_p);
}

// The other forms are only ways into the two above. They are spelled out because a runtime
// loaded ahead of the program (the address sanitizer's) would otherwise answer them itself.
void* operator new[](std::size_t size_p)
{
    return ::operator new(size_p);
}

void operator delete[](void* whatToDelete_p) noexcept
{
    ::operator delete(whatToDelete_p);
}

void operator delete[](void* whatToDelete_p, std::size_t) noexcept
{
    ::operator delete(whatToDelete_p);
}

void* operator new(std::size_t size_p, const std::nothrow_t&) noexcept
{
    try
    {
        return ::operator new(size_p);
    }
    catch (...)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size_p, const std::nothrow_t& nothrow_p) noexcept
{
    return ::operator new(size_p, nothrow_p);
}

void operator delete(void* whatToDelete_p, const std::nothrow_t&) noexcept
{
    ::operator delete(whatToDelete_p);
}

void operator delete[](void* whatToDelete_p, const std::nothrow_t&) noexcept
{
    ::operator delete(whatToDelete_p);
}
