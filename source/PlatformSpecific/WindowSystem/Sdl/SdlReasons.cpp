/*
 * Words SDL failures and prints them; Failed must run before another SDL call can replace the last
 * error it reads.
 */
#include "SdlReasons.h"

#include <SDL.h>

#include <cstdio>

std::string SdlReasons::Failed(const std::string& call_p)
{
    return call_p + " failed: " + SDL_GetError();
}

void SdlReasons::Say(const std::string& reason_p)
{
    std::fprintf(stderr, "Orrivane: SDL: %s\n", reason_p.c_str());
}

void SdlReasons::Say(const std::vector<std::string>& reasons_p)
{
    for (const std::string& reason_l : reasons_p)
    {
        Say(reason_l);
    }
}
