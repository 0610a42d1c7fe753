#include "LoadMeter.h"

#include <atomic>
// GCC's runtime has these functions but ships no header for them.
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
#include <cstddef>
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocated_p)(const volatile void*,
                                                                             std::size_t),
                                                         void (*freed_p)(const volatile void*));
#endif

namespace
{
std::atomic<bool> measuring_s{false};
std::atomic<std::uint64_t> peak_s{0};
std::uint64_t before_s = 0;

// A peak follows an allocation, so only allocations are looked at.
void Allocated(const volatile void*, std::size_t)
{
    if (!measuring_s.load(std::memory_order_relaxed))
    {
        return;
    }
    std::uint64_t now_l = __sanitizer_get_current_allocated_bytes();
    std::uint64_t peak_l = peak_s.load(std::memory_order_relaxed);
    // A failed exchange reloads peak_l, so a thread stops once another has stored a higher peak.
    while (now_l > peak_l && !peak_s.compare_exchange_weak(peak_l, now_l))
    {
    }
}

void Freed(const volatile void*) {}
} // namespace

void LoadMeter::Install()
{
    __sanitizer_install_malloc_and_free_hooks(Allocated, Freed);
}

void LoadMeter::Begin()
{
    before_s = __sanitizer_get_current_allocated_bytes();
    peak_s = before_s;
    measuring_s = true;
}

std::uint64_t LoadMeter::End()
{
    measuring_s = false;
    std::uint64_t peak_l = peak_s.load();
    return peak_l > before_s ? peak_l - before_s : 0;
}
