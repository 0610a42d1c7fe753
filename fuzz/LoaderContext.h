// What the public loaders need, made current once in a process: an OpenGL context on a hidden
// window of the layer's offscreen backend (OpenGL over EGL, no display) for TextureQRV, and
// the sound manager on OpenAL Soft's silent device for Sound, its report in the process's
// scratch folder, which becomes the folder the process works in.
#ifndef ORRIVANE_FUZZ_LOADERCONTEXT_H
#define ORRIVANE_FUZZ_LOADERCONTEXT_H

#include <string>

class LoaderContext
{
public:
    // False, with the reason, when no context can be had; true again once it is open.
    static bool OpenGraphics(std::string& error_p);
    static bool OpenSound(std::string& error_p);
};

#endif
