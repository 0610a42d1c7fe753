// A screenshot a game asked for: the file is made at once, so that a name that cannot be
// written is refused there, and the pixels are read from the back buffer of the next frame
// just before its swap, when they are still there. Only a frame after a request is read, so a
// game that takes none pays nothing. Private to the framework.
#ifndef ORRIVANE_SCREENSHOT_H
#define ORRIVANE_SCREENSHOT_H

#include <cstdio>
#include <string>
#include <vector>

class Screenshot
{
public:
    Screenshot() = default;
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // False, with the reason in Error, when the file cannot be made. A request still waiting
    // for its frame is given up for the new one.
    bool Ask(const std::string& file_p);
    // Writes the asked-for file as a PNG of the current context's viewport; nothing when none
    // was asked for.
    void TakeFromBackBuffer();
    // A request no frame will answer (the loop ends): its file is removed.
    void Abandon();
    // Why the last request or its writing failed; empty when it did not.
    const std::string& Error() const { return error_m; }

private:
    bool Fail(const std::string& reason_p);

    std::FILE* file_m = nullptr;
    std::string name_m;
    std::string error_m;
    std::vector<unsigned char> pixels_m;
};

#endif
