/*
 * Notes the heap in use at construction and, in builds without LeakSanitizer, measures later
 * growth against that figure.
 */
#include "LeakCheck.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{
long long HeapInUse()
{
    return static_cast<long long>(mallinfo2().uordblks);
}
} // namespace

LeakCheck::LeakCheck() : heapInUse_m(HeapInUse()) {}

std::string LeakCheck::Found(long long slackBytes_p) const
{
#if defined(__SANITIZE_ADDRESS__)
    (void)slackBytes_p;
    // The recoverable check returns non-zero instead of ending the process, so the test can report
    // the failure itself.
    if (__lsan_do_recoverable_leak_check() != 0)
    {
        return "LeakSanitizer found blocks that nothing points to (its report is above)";
    }
    return "";
#else
    long long growth_l = HeapInUse() - heapInUse_m;
    return growth_l > slackBytes_p
               ? "the heap in use grew by " + std::to_string(growth_l) + " bytes"
               : "";
#endif
}
