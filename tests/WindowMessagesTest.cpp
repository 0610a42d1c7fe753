// The window manager's message table, case by case, inside a running game on the platform's
// window (the null backend's on Linux, a real one on Windows): each case's messages go to
// WindowMessages and the game's own input table shows what they did. Each test runs in a
// folder of its own.
#include "GameHooks.h"
#include "InputEngine.h"
#include "LoopInput.h"
#include "Render2D.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace
{
// One call's arguments to WindowMessages, without the window handle, which is known only once the
// game runs.
struct Message
{
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// The messages are sent in order and the state is checked once, after the last. An empty size or
// active means that value is not checked, while an empty mouse means the pointer must not have
// moved. Pressed lists each code that must be down; the rest of 0 to 255 must be up.
struct MessageCase
{
    const char* name;
    std::vector<Message> messages;
    std::set<unsigned int> pressed;
    std::optional<std::pair<int, int>> mouse = std::nullopt;
    std::optional<std::pair<int, int>> size = std::nullopt;
    std::optional<bool> active = std::nullopt;
    // The result of the last message; -1: whatever the default handling returns for it.
    LRESULT result = 0;
    // Redraws caused, counted by a sprite's Draw hook.
    int redraws = 0;
};

// Each coordinate keeps its low 16 bits. Position(5, 65535) packs to 0xFFFF0005, whose high half
// read as a signed 16-bit number is -1, the y that mouseMoveSigned expects.
LPARAM Position(int x_p, int y_p)
{
    return MAKELPARAM(x_p, y_p);
}

const std::vector<MessageCase>& Cases()
{
    // Fields are filled by position, so a case that sets a late one must spell out those before
    // it: the ending true, 0, 1 means active, result 0, one redraw. The pressed codes are the
    // virtual key numbers, such as 37 for VK_LEFT and 18 for VK_MENU, and the mouse buttons share
    // that range with 1, 2, 4, 5 and 6.
    static const std::vector<MessageCase> cases_l = {
        {"keyDown", {{WM_KEYDOWN, VK_LEFT, 0}}, {37}},
        {"keyUp", {{WM_KEYDOWN, VK_LEFT, 0}, {WM_KEYUP, VK_LEFT, 0}}, {}},
        {"systemKeys",
         {{WM_SYSKEYDOWN, 'A', 0}, {WM_SYSKEYDOWN, VK_MENU, 0}, {WM_SYSKEYUP, 'A', 0}},
         {18}},
        {"repeatedDownIsStillOneFlag",
         {{WM_KEYDOWN, VK_SPACE, 0}, {WM_KEYDOWN, VK_SPACE, 0}, {WM_KEYUP, VK_SPACE, 0}},
         {}},
        {"mouseMoveSigned", {{WM_MOUSEMOVE, 0, Position(5, 65535)}}, {}, std::make_pair(5, -1)},
        {"mouseMove", {{WM_MOUSEMOVE, MK_LBUTTON, Position(640, 12)}}, {}, std::make_pair(640, 12)},
        {"leftDownUp", {{WM_LBUTTONDOWN, MK_LBUTTON, 0}}, {1}},
        {"leftReleased", {{WM_LBUTTONDOWN, MK_LBUTTON, 0}, {WM_LBUTTONUP, 0, 0}}, {}},
        // A button's own flag decides, whatever else is held.
        {"leftReleasedWithShiftHeld",
         {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 0}, {WM_LBUTTONUP, MK_SHIFT, 0}},
         {}},
        {"leftReleasedWhileRightHeld",
         {{WM_RBUTTONDOWN, MK_RBUTTON, 0},
          {WM_LBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 0},
          {WM_LBUTTONUP, MK_RBUTTON, 0}},
         {2}},
        {"middleWithControl",
         {{WM_MBUTTONDOWN, MK_MBUTTON | MK_CONTROL, 0},
          {WM_RBUTTONDOWN, MK_RBUTTON | MK_MBUTTON, 0}},
         {2, 4}},
        {"middleReleasedWithControlHeld",
         {{WM_MBUTTONDOWN, MK_MBUTTON, 0}, {WM_MBUTTONUP, MK_CONTROL, 0}},
         {}},
        {"extraButtonsRunOpposite",
         {{WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), 0},
          {WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2), 0}},
         {5, 6}},
        {"extraButtonReleased",
         {{WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON1), 0}, {WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1), 0}},
         {}},
        {"extraButtonHighWordThree", {{WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, 3), 0}}, {}},
        {"resize",
         {{WM_SIZE, SIZE_RESTORED, Position(640, 480)}},
         {},
         std::nullopt,
         std::make_pair(640, 480)},
        {"minimise",
         {{WM_SIZE, SIZE_MINIMIZED, Position(0, 0)}},
         {},
         std::nullopt,
         std::make_pair(0, 0)},
        {"deactivate", {{WM_ACTIVATE, WA_INACTIVE, 0}}, {}, std::nullopt, std::nullopt, false},
        {"clickActivationLeavesTheFlag",
         {{WM_ACTIVATE, WA_INACTIVE, 0}, {WM_ACTIVATE, WA_CLICKACTIVE, 0}},
         {},
         std::nullopt,
         std::nullopt,
         false},
        {"clickActivationWhileActiveRedraws",
         {{WM_ACTIVATE, WA_CLICKACTIVE, 0}},
         {},
         std::nullopt,
         std::nullopt,
         true,
         0,
         1},
        {"minimisedActivationLeavesTheFlag",
         {{WM_ACTIVATEAPP, 0, 0}, {WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0}},
         {},
         std::nullopt,
         std::nullopt,
         false},
        {"activationRedraws",
         {{WM_ACTIVATEAPP, 0, 0}, {WM_ACTIVATEAPP, 1, 0}, {WM_ACTIVATE, WA_ACTIVE, 0}},
         {},
         std::nullopt,
         std::nullopt,
         true,
         0,
         2},
        {"eraseBackground",
         {{WM_ERASEBKGND, 0, 0}},
         {},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         1},
        {"characterGoesToTheDefault",
         {{WM_CHAR, 'a', 1}},
         {},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         -1},
        {"wheelGoesToTheDefault",
         {{WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), Position(3, 4)}},
         {},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         -1},
        {"ownMessageGoesToTheDefault",
         {{WM_USER + 5, 1, 2}},
         {},
         std::nullopt,
         std::nullopt,
         std::nullopt,
         -1},
    };
    return cases_l;
}

// Counts the calls of its Draw hook and draws nothing, which makes a redraw visible to the test as
// a number.
class CountingSprite final : public Sprite
{
public:
    CountingSprite() : Sprite(1) {}
    void Draw() override { ++draws_m; }
    int draws_m = 0;
};

class WindowMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override { LoopInput::UseTestWindow(); }
};

TEST_F(WindowMessagesTest, EachMessageOfTheTableDoesWhatItShould)
{
    CountingSprite sprite_l;
    bool ran_l = false;
    GameHooks game_l;
    game_l.initialize = [&] { SpriteManager::spriteManager_i()->InitializeSprite(&sprite_l); };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine* input_p) {
        if (ran_l)
        {
            return;
        }
        ran_l = true;
        WindowManager* manager_l = WindowManager::winManager_i();
        HWND window_l = LoopInput::GameWindow();
        for (const MessageCase& case_l : Cases())
        {
            SCOPED_TRACE(case_l.name);
            for (unsigned int code_l = 0; code_l < 256; ++code_l)
            {
                input_p->KeyOrButtonReleased(code_l);
            }
            Message activate_l{WM_ACTIVATE, WA_ACTIVE, 0};
            manager_l->WindowMessages(window_l, activate_l.message, activate_l.wparam,
                                      activate_l.lparam);
            input_p->SetXandYCordinate(-100, -100);
            sprite_l.draws_m = 0;
            LRESULT result_l = 0;
            for (Message message_l : case_l.messages)
            {
                result_l = manager_l->WindowMessages(window_l, message_l.message, message_l.wparam,
                                                     message_l.lparam);
            }
            Message last_l = case_l.messages.back();
            LRESULT expected_l = case_l.result == -1 ? DefWindowProcA(window_l, last_l.message,
                                                                      last_l.wparam, last_l.lparam)
                                                     : case_l.result;
            EXPECT_EQ(result_l, expected_l);
            for (unsigned int code_l = 0; code_l < 256; ++code_l)
            {
                EXPECT_EQ(input_p->IsKeyOrButtonPressed(code_l), case_l.pressed.count(code_l) == 1)
                    << "code " << code_l;
            }
            std::pair<int, int> mouse_l{input_p->XCordinate(), input_p->YCordinate()};
            EXPECT_EQ(mouse_l, case_l.mouse.value_or(std::make_pair(-100, -100)));
            if (case_l.size)
            {
                EXPECT_EQ(std::make_pair(manager_l->GetWidth(), manager_l->GetHeight()),
                          *case_l.size);
                // The renderer and the viewport never get a height of 0.
                EXPECT_EQ(Render2D::render2D_i()->GetWidth(), case_l.size->first);
                EXPECT_EQ(Render2D::render2D_i()->GetHeight(), std::max(1, case_l.size->second));
            }
            if (case_l.active)
            {
                EXPECT_EQ(manager_l->GetActive(), *case_l.active);
            }
            EXPECT_EQ(sprite_l.draws_m, case_l.redraws);
        }
        Message activate_l{WM_ACTIVATE, WA_ACTIVE, 0};
        manager_l->WindowMessages(window_l, activate_l.message, activate_l.wparam,
                                  activate_l.lparam);
        QuitGame();
    };
    RunGame(game_l);
    EXPECT_TRUE(ran_l);
}
struct SessionCase
{
    const char* name;
    UINT message;
    WPARAM wparam;
    LRESULT result;
    bool ends;
};

void PrintTo(const SessionCase& case_p, std::ostream* out_p)
{
    *out_p << case_p.name;
}

class WindowMessagesSessionTest : public WindowMessagesTest,
                                  public ::testing::WithParamInterface<SessionCase>
{
};

// Asked whether the session may end, the game agrees and closes as a termination request
// closes it; told that the session goes on, it goes on.
TEST_P(WindowMessagesSessionTest, TheSessionsEndEndsTheGameAsATerminationRequestDoes)
{
    const int framesAtMost_l = 20;
    int frames_l = 0;
    LRESULT result_l = -1;
    GameHooks game_l;
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        if (++frames_l == 1)
        {
            HWND window_l = LoopInput::GameWindow();
            UINT message_l = GetParam().message;
            WPARAM wparam_l = GetParam().wparam;
            LPARAM lparam_l = 0;
            result_l = WindowManager::winManager_i()->WindowMessages(window_l, message_l, wparam_l,
                                                                     lparam_l);
        }
        else if (frames_l == framesAtMost_l)
        {
            QuitGame();
        }
    };
    RunGame(game_l);
    EXPECT_EQ(result_l, GetParam().result);
    EXPECT_EQ(frames_l < framesAtMost_l, GetParam().ends) << "after " << frames_l << " frames";
}

INSTANTIATE_TEST_SUITE_P(
    Session, WindowMessagesSessionTest,
    ::testing::Values(SessionCase{"queryEndSession", WM_QUERYENDSESSION, 0, 1, true},
                      SessionCase{"sessionGoesOn", WM_ENDSESSION, 0, 0, false}));
// Told that the session ends, the game ends before the message returns, as it would after its
// loop, for the system may end the process once it has: the game's Destroy runs, every report
// gets its footer, and the process exits with 0.
TEST_F(WindowMessagesTest, TheSessionsEndEndsTheGameBeforeTheMessageReturns)
{
    EXPECT_EXIT(
        {
            GameHooks game_l;
            game_l.indepedentUpdate = [](TimeQRV*, InputEngine*) {
                HWND window_l = LoopInput::GameWindow();
                UINT message_l = WM_ENDSESSION;
                WPARAM wparam_l = 1;
                LPARAM lparam_l = 0;
                WindowManager::winManager_i()->WindowMessages(window_l, message_l, wparam_l,
                                                              lparam_l);
                std::fputs("the message returned\n", stderr);
            };
            game_l.destroy = [] { std::fputs("destroyed\n", stderr); };
            RunGame(game_l);
            std::fputs("the loop returned\n", stderr);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "^destroyed\n$");
    for (const char* report_l :
         {"WindowManager-Report.html", "SpriteManager-Report.html", "SoundManager-Report.html",
          "Render2D-Report.html", "ResourceManager-Report.html"})
    {
        std::ifstream file_l(report_l, std::ios::binary);
        std::string page_l((std::istreambuf_iterator<char>(file_l)),
                           std::istreambuf_iterator<char>());
        EXPECT_GE(page_l.size(), 7u) << report_l;
        EXPECT_EQ(page_l.substr(page_l.size() - std::min<std::size_t>(7, page_l.size())), "</html>")
            << report_l << " has no footer";
    }
}
} // namespace
