// SDL's reasons for the calls it refused, on stderr: the report names only the step that
// failed.
#ifndef ORRIVANE_SDLREASONS_H
#define ORRIVANE_SDLREASONS_H

#include <string>
#include <vector>

class SdlReasons
{
public:
    // "CALL failed: " and SDL's last error.
    static std::string Failed(const std::string& call_p);
    // One line each, beginning "Orrivane: SDL: ".
    static void Say(const std::string& reason_p);
    static void Say(const std::vector<std::string>& reasons_p);
};

#endif
