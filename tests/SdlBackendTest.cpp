// The real backend says on stderr why SDL refused a call the framework's start-up makes: the
// report names only the step. SDL_GL_CreateContext and SDL_GL_MakeCurrent are wrapped at link
// time in this executable, so that a test can have them refused.
#include "RecordingWindow.h"

#include <SDL.h>

#include <string>

namespace
{
// Off by default, so the wrappers below pass calls on to SDL until a test turns one on.
bool refuseCreateContext_s = false;
bool refuseMakeCurrent_s = false;
} // namespace

// With the linker's wrap option, calls to the SDL function arrive at the __wrap_ name and the
// __real_ name leads to SDL itself. Both need C linkage, as the linker matches the plain names.
extern "C" SDL_GLContext __real_SDL_GL_CreateContext(SDL_Window* window_p);
extern "C" SDL_GLContext __wrap_SDL_GL_CreateContext(SDL_Window* window_p)
{
    if (refuseCreateContext_s)
    {
        // Leaves the text where SDL_GetError finds it, as a real failure would.
        SDL_SetError("no context today");
        return nullptr;
    }
    return __real_SDL_GL_CreateContext(window_p);
}

extern "C" int __real_SDL_GL_MakeCurrent(SDL_Window* window_p, SDL_GLContext context_p);
extern "C" int __wrap_SDL_GL_MakeCurrent(SDL_Window* window_p, SDL_GLContext context_p)
{
    // A null context only releases the current one, so it is let through even while refusals are
    // on.
    if (refuseMakeCurrent_s && context_p != nullptr)
    {
        // SDL_SetError returns -1, which is also how this call reports failure.
        return SDL_SetError("not current today");
    }
    return __real_SDL_GL_MakeCurrent(window_p, context_p);
}

namespace
{
struct RefusedCall
{
    const char* name_m;
    // Points to the switch itself, so one test body can serve both refusals.
    bool* refuse_m;
    const char* said_m;
};

// Makes googletest print a case by its name and not as raw bytes.
void PrintTo(const RefusedCall& call_p, std::ostream* out_p)
{
    *out_p << call_p.name_m;
}

// The backend is fixed by Kind, which leaves the parameter free for the refused call.
class SdlReasonTest : public WindowSystemFixture, public ::testing::WithParamInterface<RefusedCall>
{
protected:
    BackendKind Kind() const override { return BackendKind::Real; }
    void TearDown() override
    {
        // The switches last as long as the process. They are cleared here and not in the test, so
        // that an assertion that returns early cannot leave one on.
        refuseCreateContext_s = false;
        refuseMakeCurrent_s = false;
        WindowSystemFixture::TearDown();
    }
};

// The window and its format are prepared while SDL still works, and the refusal is turned on only
// afterwards, so what is captured from stderr comes from the context calls alone.
TEST_P(SdlReasonTest, ARefusedCallOfStartUpSaysSdlsReasonOnStderr)
{
    HWND window_l = CreateRecordingWindow();
    ASSERT_NE(window_l, nullptr);
    ShowWindow(window_l, SW_SHOWDEFAULT);
    HDC deviceContext_l = GetDC(window_l);
    PIXELFORMATDESCRIPTOR format_l{};
    format_l.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    format_l.nVersion = 1;
    format_l.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    int chosen_l = ChoosePixelFormat(deviceContext_l, &format_l);
    ASSERT_NE(chosen_l, 0);
    SetPixelFormat(deviceContext_l, chosen_l, &format_l);
    *GetParam().refuse_m = true;
    ::testing::internal::CaptureStderr();
    HGLRC context_l = wglCreateContext(deviceContext_l);
    // With creation refused the context is null and this step is skipped. With the other switch
    // on, the refusal may show up here, so both results are judged together below.
    BOOL current_l = context_l != nullptr ? wglMakeCurrent(deviceContext_l, context_l) : FALSE;
    std::string said_l = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(context_l != nullptr && current_l) << "the refused call went unnoticed";
    EXPECT_NE(said_l.find(std::string("Orrivane: SDL: ") + GetParam().said_m), std::string::npos)
        << "stderr: " << said_l;
    wglDeleteContext(context_l);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SdlReasonTest,
    ::testing::Values(RefusedCall{"CreateContext", &refuseCreateContext_s,
                                  "SDL_GL_CreateContext failed: no context today"},
                      RefusedCall{"MakeCurrent", &refuseMakeCurrent_s,
                                  "SDL_GL_MakeCurrent failed: not current today"}),
    [](const ::testing::TestParamInfo<RefusedCall>& info_p) {
        // Becomes the last part of the test's name, where googletest takes only letters, digits
        // and underscores.
        return std::string(info_p.param.name_m);
    });
} // namespace

namespace
{
struct LibdecorCase
{
    const char* name_m;
    // Null means that the variable is left unset.
    const char* environment_m;
    const char* expected_m;
};

void PrintTo(const LibdecorCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name_m;
}

class LibdecorHintTest : public WindowSystemFixture,
                         public ::testing::WithParamInterface<LibdecorCase>
{
protected:
    BackendKind Kind() const override { return BackendKind::Real; }
    void TearDown() override
    {
        WindowSystemFixture::TearDown();
        // Keeps one case's choice from reaching the next.
        unsetenv("SDL_VIDEO_WAYLAND_PREFER_LIBDECOR");
    }
};

// libdecor is preferred, at the normal priority: a user's own choice in the environment wins.
TEST_P(LibdecorHintTest, LibdecorIsPreferredUnlessTheUserSaysOtherwise)
{
    if (GetParam().environment_m != nullptr)
    {
        // Set before the window is made, so the choice is already there when the backend starts.
        setenv("SDL_VIDEO_WAYLAND_PREFER_LIBDECOR", GetParam().environment_m, 1);
    }
    ASSERT_NE(CreateRecordingWindow(), nullptr);
    // Only the hint is read back, so the test does not depend on running under Wayland.
    const char* hint_l = SDL_GetHint(SDL_HINT_VIDEO_WAYLAND_PREFER_LIBDECOR);
    ASSERT_NE(hint_l, nullptr);
    // Without a choice the backend's own "1" is seen; a "0" from the environment must not be
    // overridden by it.
    EXPECT_STREQ(hint_l, GetParam().expected_m);
}

INSTANTIATE_TEST_SUITE_P(Choices, LibdecorHintTest,
                         ::testing::Values(LibdecorCase{"NoneMade", nullptr, "1"},
                                           LibdecorCase{"UserSaysNo", "0", "0"}),
                         [](const ::testing::TestParamInfo<LibdecorCase>& info_p) {
                             return std::string(info_p.param.name_m);
                         });
} // namespace
