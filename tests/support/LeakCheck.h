// Whether code leaves memory behind. In sanitizer builds LeakSanitizer looks for blocks that
// nothing points to any more, anywhere in the process; in other builds the heap in use is
// compared with what it was when the check began (the sound tests run without glibc's thread
// cache, whose freed blocks would count as in use). Run the code once before the check begins,
// so that what a library sets up once for good is not counted.
#ifndef ORRIVANE_TESTS_LEAKCHECK_H
#define ORRIVANE_TESTS_LEAKCHECK_H

#include <string>

class LeakCheck
{
public:
    LeakCheck();

    // Empty when nothing was left behind; otherwise what was found. Without LeakSanitizer, a
    // growth of the heap up to the slack is taken for the allocator's own keeping.
    std::string Found(long long slackBytes_p) const;

private:
    long long heapInUse_m;
};

#endif
