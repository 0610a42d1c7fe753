/*
 * Registers, uses and unregisters window classes, and checks by return value when each call
 * succeeds. The general rules run on the real and the null backend alike, while failure on request
 * and the forgetting of classes run on the null backend alone. Registered classes are state that
 * the calls of a test share, so the order of calls within a test is what is being tested.
 */
#include "RecordingWindow.h"
#include "WindowSystemTesting.h"

namespace
{
LRESULT CALLBACK Procedure(HWND window_p, UINT message_p, WPARAM wParam_p, LPARAM lParam_p)
{
    return DefWindowProcA(window_p, message_p, wParam_p, lParam_p);
}

// Holds the caller's pointer, not a copy, so the name must stay alive until RegisterClassA has
// been called. Null and empty names pass through unchanged for the refusal test.
WNDCLASSA ClassNamed(const char* name_p)
{
    WNDCLASSA class_l{};
    class_l.style = CS_CLASSDC;
    class_l.lpfnWndProc = Procedure;
    class_l.lpszClassName = name_p;
    return class_l;
}

class WindowClassTest : public WindowSystemTest
{
};

TEST_P(WindowClassTest, ANameIsRegisteredOnce)
{
    WNDCLASSA class_l = ClassNamed("Orrivane");
    EXPECT_NE(RegisterClassA(&class_l), 0);
    EXPECT_EQ(RegisterClassA(&class_l), 0);
    WNDCLASSA other_l = ClassNamed("Other");
    EXPECT_NE(RegisterClassA(&other_l), 0);
}

TEST_P(WindowClassTest, AnUnusableDescriptionIsRefused)
{
    WNDCLASSA noName_l = ClassNamed(nullptr);
    WNDCLASSA emptyName_l = ClassNamed("");
    WNDCLASSA noProcedure_l = ClassNamed("Orrivane");
    // The name is valid here, so the missing procedure is the one reason left for a refusal.
    noProcedure_l.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClassA(&noName_l), 0);
    EXPECT_EQ(RegisterClassA(&emptyName_l), 0);
    EXPECT_EQ(RegisterClassA(&noProcedure_l), 0);
    EXPECT_EQ(RegisterClassA(nullptr), 0);
}

TEST_P(WindowClassTest, TheClassKeepsItsOwnCopyOfTheName)
{
    char name_l[] = "Orrivane";
    WNDCLASSA class_l = ClassNamed(name_l);
    ASSERT_NE(RegisterClassA(&class_l), 0);
    // If the class had kept the pointer, its name would now read "Xrrivane" and the creation below
    // would find no class.
    name_l[0] = 'X';
    EXPECT_NE(CreateWindowExA(0, "Orrivane", nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr,
                              nullptr, nullptr, nullptr),
              nullptr);
}

TEST_P(WindowClassTest, UnregisteringFreesTheNameOnceNoWindowUsesIt)
{
    HWND window_l = CreateRecordingWindow("Orrivane");
    ASSERT_NE(window_l, nullptr);
    // Refused while window_l still exists; the same call succeeds after DestroyWindow, and a third
    // one fails because the name is gone.
    EXPECT_FALSE(UnregisterClassA("Orrivane", nullptr));
    DestroyWindow(window_l);
    EXPECT_TRUE(UnregisterClassA("Orrivane", nullptr));
    EXPECT_FALSE(UnregisterClassA("Orrivane", nullptr));
    EXPECT_EQ(CreateWindowExA(0, "Orrivane", nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 320, 200, nullptr,
                              nullptr, nullptr, nullptr),
              nullptr)
        << "no window of an unregistered class";
    WNDCLASSA class_l = ClassNamed("Orrivane");
    EXPECT_NE(RegisterClassA(&class_l), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, WindowClassTest,
                         ::testing::Values(BackendKind::Real, BackendKind::Null), BackendName);

class NullBackendFailureTest : public WindowSystemTest
{
};

// Registration fails as the window system's does, on a name already taken; creation on
// request.
TEST_P(NullBackendFailureTest, RegistrationAndCreationFailOnRequest)
{
    WNDCLASSA class_l = ClassNamed("Orrivane");
    ASSERT_NE(RegisterClassA(&class_l), 0);
    EXPECT_EQ(RegisterClassA(&class_l), 0);
    WindowSystemTesting::UseNullBackend();
    EXPECT_NE(RegisterClassA(&class_l), 0) << "a fresh start forgets the classes";
    // The class was registered again just above, so the null handle comes from the requested
    // failure and not from an unknown class name.
    WindowSystemTesting::RequestFailure(WindowSystemTesting::Failure::WindowCreation);
    EXPECT_EQ(CreateWindowExA(0, "Orrivane", nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                              nullptr, nullptr, nullptr),
              nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, NullBackendFailureTest, ::testing::Values(BackendKind::Null),
                         BackendName);
} // namespace
