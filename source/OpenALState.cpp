/*
 * Holds in static members which context is in use; making and losing one both advance the
 * generation, so names kept from before stop matching.
 */
#include "OpenALState.h"

unsigned int OpenALState::generation_m = 0;
bool OpenALState::open_m = false;
bool OpenALState::awaited_m = false;

unsigned int OpenALState::Generation()
{
    return generation_m;
}

bool OpenALState::IsCurrent(unsigned int generation_p)
{
    // A generation read while no context is open equals the current number, hence the test of
    // open_m.
    return open_m && generation_p == generation_m;
}

bool OpenALState::IsOpen()
{
    return open_m;
}

bool OpenALState::IsAwaited()
{
    return awaited_m;
}

void OpenALState::ContextMade()
{
    ++generation_m;
    open_m = true;
    awaited_m = false;
}

void OpenALState::ContextGone(Reopening reopening_p)
{
    ++generation_m;
    open_m = false;
    awaited_m = reopening_p == Reopening::Awaited;
}
