/*
 * Runs the Win32-style window, device context, pixel format and WGL calls against the backend
 * given by the test parameter. A window is made first, then its device context, and from that a
 * pixel format, a context, a current context and a swap, each step using the one before. The
 * shared fixture prepares the first two, and its own tests run on both the real and the null
 * backend. One derived suite uses the real backend alone to look at OpenGL state, pixels and a
 * display without GLX, and another uses the null backend alone to ask for failures.
 */
#include "RecordingWindow.h"
#include "WindowSystemTesting.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Returns a fresh copy on each call, so a test can change a field, as the one without OpenGL
// support does, and leave the others unaffected.
PIXELFORMATDESCRIPTOR FrameworkFormat()
{
    // Value initialisation zeroes the fields not set below.
    PIXELFORMATDESCRIPTOR format_l{};
    format_l.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    format_l.nVersion = 1;
    format_l.dwFlags =
        PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
    format_l.iPixelType = PFD_TYPE_RGBA;
    format_l.cColorBits = 24;
    // The depth is a wish and not a promise: 32 bits are asked for here, while the real-backend
    // test accepts 24 or more.
    format_l.cDepthBits = 32;
    return format_l;
}

class RenderingContextTest : public WindowSystemTest
{
protected:
    // The base set-up comes first, then the window, then its device context. A failed assertion
    // here is fatal, so googletest skips the test body and no test runs with a null window.
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        window_m = CreateRecordingWindow();
        ASSERT_NE(window_m, nullptr);
        ShowWindow(window_m, SW_SHOWDEFAULT);
        deviceContext_m = GetDC(window_m);
    }

    // Goes from pixel format to context in one call, without making the context current. A chosen
    // format of 0 means that none was found, and the result is then null, so callers have to check
    // it.
    HGLRC MakeContext()
    {
        PIXELFORMATDESCRIPTOR format_l = FrameworkFormat();
        int chosen_l = ChoosePixelFormat(deviceContext_m, &format_l);
        SetPixelFormat(deviceContext_m, chosen_l, &format_l);
        return chosen_l != 0 ? wglCreateContext(deviceContext_m) : nullptr;
    }

    HWND window_m = nullptr;
    HDC deviceContext_m = nullptr;
};

TEST_P(RenderingContextTest, TheDeviceContextIsFetchedOnceAndGivingItBackTwiceChangesNothing)
{
    ASSERT_NE(deviceContext_m, nullptr);
    // A second fetch gives the same handle, so comparing with the one from SetUp shows that the
    // window keeps a single device context.
    EXPECT_EQ(GetDC(window_m), deviceContext_m);
    EXPECT_EQ(ReleaseDC(window_m, deviceContext_m), 1);
    // Giving it back again still answers 1, and the fetch after it returns the old handle: a
    // release does not end the device context.
    EXPECT_EQ(ReleaseDC(window_m, deviceContext_m), 1);
    EXPECT_EQ(GetDC(window_m), deviceContext_m);
    // Win32 would return the whole screen's context for a null window; here the answer is null.
    EXPECT_EQ(GetDC(nullptr), nullptr);
}

TEST_P(RenderingContextTest, TheFrameworksFormatIsChosenAndAContextMade)
{
    PIXELFORMATDESCRIPTOR format_l = FrameworkFormat();
    int chosen_l = ChoosePixelFormat(deviceContext_m, &format_l);
    // Format numbers start at 1, and 0 stands for failure.
    EXPECT_GT(chosen_l, 0);
    EXPECT_TRUE(SetPixelFormat(deviceContext_m, chosen_l, &format_l));
    HGLRC context_l = wglCreateContext(deviceContext_m);
    EXPECT_NE(context_l, nullptr);
    EXPECT_TRUE(wglMakeCurrent(deviceContext_m, context_l));
    EXPECT_TRUE(wglSwapLayerBuffers(deviceContext_m, WGL_SWAP_MAIN_PLANE));
}

TEST_P(RenderingContextTest, ReleasingAndDeletingTwiceHasNoEffect)
{
    HGLRC context_l = MakeContext();
    ASSERT_NE(context_l, nullptr);
    ASSERT_TRUE(wglMakeCurrent(deviceContext_m, context_l));
    // A null context releases the current one. Doing so with nothing current must still succeed.
    EXPECT_TRUE(wglMakeCurrent(deviceContext_m, nullptr));
    EXPECT_TRUE(wglMakeCurrent(deviceContext_m, nullptr));
    EXPECT_TRUE(wglDeleteContext(context_l));
    // The second delete is told apart from the first by its FALSE, and making the deleted handle
    // current is refused as well.
    EXPECT_FALSE(wglDeleteContext(context_l));
    EXPECT_FALSE(wglMakeCurrent(deviceContext_m, context_l));
    // No format is chosen again: the one MakeContext set stays with the device context. If the new
    // handle equalled the deleted one, an old copy of it would silently mean the new context.
    HGLRC next_l = wglCreateContext(deviceContext_m);
    EXPECT_NE(next_l, context_l) << "a handle is never reused";
}

TEST_P(RenderingContextTest, NoPixelFormatWithoutOpenGLSupportAsked)
{
    PIXELFORMATDESCRIPTOR format_l = FrameworkFormat();
    // Replaces the whole set of flags, so PFD_SUPPORT_OPENGL is gone and no format may match.
    format_l.dwFlags = PFD_DRAW_TO_WINDOW;
    EXPECT_EQ(ChoosePixelFormat(deviceContext_m, &format_l), 0);
    EXPECT_EQ(wglCreateContext(deviceContext_m), nullptr) << "no format set yet";
}

INSTANTIATE_TEST_SUITE_P(Backends, RenderingContextTest,
                         ::testing::Values(BackendKind::Real, BackendKind::Null), BackendName);

// Adds nothing to its base. The separate name lets these tests be instantiated for the real
// backend alone, since parameters belong to a suite.
class OpenGLContextTest : public RenderingContextTest
{
};

TEST_P(OpenGLContextTest, TheCurrentContextOffersFixedFunctionOpenGL)
{
    HGLRC context_l = MakeContext();
    ASSERT_NE(context_l, nullptr);
    // SDL makes a context current as it creates it, while WGL does not, so the backend has to undo
    // that before it returns.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "creating does not make current";
    ASSERT_TRUE(wglMakeCurrent(deviceContext_m, context_l));
    const char* version_l = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version_l, nullptr);
    // The version string begins with its number and atof stops at the first character that does
    // not fit, so a string such as "1.4 Vendor" is compared as 1.4.
    EXPECT_GE(std::atof(version_l), 1.1) << version_l;
    GLint depthBits_l = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits_l);
    EXPECT_GE(depthBits_l, 24);
    // The fixed-function matrix stack is there: no error from using it.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is 600 and top is 0, so y grows downwards from the upper left corner.
    glOrtho(0, 800, 600, 0, 0, 1);
    // An error stays recorded until it is read, so this also covers the depth query above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    wglMakeCurrent(deviceContext_m, nullptr);
    EXPECT_EQ(glGetString(GL_VERSION), nullptr) << "no context current";
}

TEST_P(OpenGLContextTest, AClearReadsBackAsItsColourAndTheSwapShowsIt)
{
    HGLRC context_l = MakeContext();
    ASSERT_TRUE(wglMakeCurrent(deviceContext_m, context_l));
    glViewport(0, 0, 800, 600);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    unsigned char back_l[4] = {};
    // Read before the swap, because the back buffer's content is undefined afterwards.
    glReadBuffer(GL_BACK);
    glReadPixels(400, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, back_l);
    EXPECT_EQ(back_l[0], 255);
    // 0.5 x 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(back_l[1], 128, 1);
    EXPECT_EQ(back_l[2], 0);
    ASSERT_TRUE(wglSwapLayerBuffers(deviceContext_m, WGL_SWAP_MAIN_PLANE));
    // What the display server now shows in the window.
    SDL_SysWMinfo info_l;
    // SDL compares this version with its own, so it must be filled in before the call that gets
    // the window information.
    SDL_VERSION(&info_l.version);
    SDL_Window* native_l = SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_m));
    ASSERT_TRUE(SDL_GetWindowWMInfo(native_l, &info_l));
    // Asks the X server and not OpenGL, so it proves that the swap reached the window. OpenGL
    // counts rows from the bottom and X from the top, which does not matter for one flat colour.
    XImage* image_l = XGetImage(info_l.info.x11.display, info_l.info.x11.window, 400, 300, 1, 1,
                                AllPlanes, ZPixmap);
    ASSERT_NE(image_l, nullptr);
    unsigned long shown_l = XGetPixel(image_l, 0, 0);
    XDestroyImage(image_l);
    // The pixel is taken as 0xRRGGBB: the cleared orange is about 0xFF8000, giving 255, 128 and 0.
    EXPECT_EQ((shown_l >> 16) & 0xFF, 255u);
    EXPECT_NEAR(static_cast<double>((shown_l >> 8) & 0xFF), 128, 1);
    EXPECT_EQ(shown_l & 0xFF, 0u);
}

// A display of our own for the length of a test, started with the given extra arguments.
class VirtualDisplay
{
public:
    // Starts Xvfb as a child and blocks until it has written the number of the display it picked
    // to the pipe. If the pipe, the fork or the start fails, the name stays empty, which callers
    // must check.
    explicit VirtualDisplay(const char* extra_p)
    {
        int pipe_l[2];
        if (pipe(pipe_l) != 0)
        {
            return;
        }
        std::string fd_l = std::to_string(pipe_l[1]);
        server_m = fork();
        if (server_m == 0)
        {
            int null_l = open("/dev/null", O_RDWR);
            dup2(null_l, 0);
            dup2(null_l, 1);
            dup2(null_l, 2);
            // The pipe's writing end stays open across exec, so its number can be passed as text.
            // With extra_p as "-extension" the arguments end in "-extension GLX", which switches
            // GLX off.
            execlp("Xvfb", "Xvfb", "-displayfd", fd_l.c_str(), "-nolisten", "tcp", extra_p, "GLX",
                   static_cast<char*>(nullptr));
            // Reached only if exec failed. _exit leaves without running the test program's own
            // exit handlers in the child.
            _exit(127);
        }
        // The parent must close its writing end, or the read below would never see the end of the
        // pipe when the server dies without writing.
        close(pipe_l[1]);
        char number_l[16] = {};
        ssize_t read_l = read(pipe_l[0], number_l, sizeof number_l - 1);
        close(pipe_l[0]);
        if (read_l > 0)
        {
            // Xvfb writes the number and a newline, so "99\n" becomes ":99".
            name_m = std::string(":") + std::strtok(number_l, "\n");
        }
    }
    ~VirtualDisplay()
    {
        // After a failed fork server_m is -1, and kill with -1 would signal every process it may
        // reach.
        if (server_m > 0)
        {
            kill(server_m, SIGTERM);
            waitpid(server_m, nullptr, 0);
        }
    }
    const std::string& Name() const { return name_m; }

private:
    pid_t server_m = -1;
    std::string name_m;
};

TEST_P(OpenGLContextTest, ADisplayWithoutOpenGLTakesNoPixelFormat)
{
    VirtualDisplay display_l("-extension");
    ASSERT_FALSE(display_l.Name().empty());
    WindowSystemTesting::UseRealBackend();
    // Copied into a string, because setenv can invalidate what getenv returned.
    std::string old_l = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", display_l.Name().c_str(), 1);
    HWND window_l = CreateRecordingWindow();
    // Put back before the assertion, so a failure cannot leave later tests on the display that is
    // about to end.
    setenv("DISPLAY", old_l.c_str(), 1);
    ASSERT_NE(window_l, nullptr) << "the window itself can be made";
    HDC deviceContext_l = GetDC(window_l);
    PIXELFORMATDESCRIPTOR format_l = FrameworkFormat();
    EXPECT_EQ(ChoosePixelFormat(deviceContext_l, &format_l), 0);
    SetPixelFormat(deviceContext_l, 0, &format_l);
    EXPECT_EQ(wglCreateContext(deviceContext_l), nullptr);
    // Still inside the life of display_l, whose destructor stops the server when the test returns.
    WindowSystemTesting::UseRealBackend();
}

INSTANTIATE_TEST_SUITE_P(Backends, OpenGLContextTest, ::testing::Values(BackendKind::Real),
                         BackendName);

class NullContextFailureTest : public RenderingContextTest
{
};

TEST_P(NullContextFailureTest, PixelFormatAndContextFailOnRequest)
{
    WindowSystemTesting::RequestFailure(WindowSystemTesting::Failure::PixelFormat);
    PIXELFORMATDESCRIPTOR format_l = FrameworkFormat();
    EXPECT_EQ(ChoosePixelFormat(deviceContext_m, &format_l), 0);
    // The refused choice gave 0, so a number is set by hand. Otherwise the null context below
    // could be due to the missing format and not to the requested failure.
    SetPixelFormat(deviceContext_m, 1, &format_l);
    WindowSystemTesting::RequestFailure(WindowSystemTesting::Failure::ContextCreation);
    EXPECT_EQ(wglCreateContext(deviceContext_m), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, NullContextFailureTest, ::testing::Values(BackendKind::Null),
                         BackendName);
} // namespace
