// General-purpose helpers for games and the framework: text conversion. The source file also
// replaces the global allocation operators, so every allocation of the program goes through
// malloc and free and a failure throws the text "allocation failure".
#ifndef ORRIVANE_GENERALPURPOSEFUNCTIONS_H
#define ORRIVANE_GENERALPURPOSEFUNCTIONS_H

#include <sstream>
#include <string>

// The value as text, or the empty string when the value tests false (0 gives "", not "0").
template <typename T> std::string tostring(const T& convertToString_p)
{
    std::stringstream tempString_l(std::ios_base::in | std::ios_base::out);
    if (convertToString_p)
    {
        tempString_l << convertToString_p;
    }
    return tempString_l.str();
}

#endif
