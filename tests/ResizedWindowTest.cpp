// What the running program draws after its real window is resized by the window manager:
// read back from the rendering context, with openbox framing the window on the test's display.
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TestFrames.h"
#include "TextureQRV.h"
#include "WindowManager.h"
#include "WindowSystemTesting.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace
{
// The points read back depend on this: 4 pixels in from the client's corner lies within a square
// of 16, and 20 pixels in lies outside it.
const float side_c = 16.0f;

// A sprite and its texture, kept together because Load hands out the addresses of both. A square
// must therefore stay where it is, and alive, until the game's destroy hook has run.
struct SolidSquare
{
    SolidSquare(int id_p, std::uint32_t rgba_p) : sprite_m(id_p), rgba_m(rgba_p) {}
    void Load()
    {
        // The identifier is part of the name, so the two squares do not overwrite each other's
        // file.
        std::string file_l = "square-" + std::to_string(sprite_m.GetID()) + ".png";
        // Four equal pixels give a flat colour however the texture is stretched.
        WriteTexturePng(file_l, 2, 2, std::vector<std::uint32_t>(4, rgba_m));
        ASSERT_TRUE(texture_m.LoadTexture(file_l)) << texture_m.GetLoadError();
        sprite_m.SetTexture(&texture_m);
        SpriteManager::spriteManager_i()->InitializeSprite(&sprite_m);
    }
    // Takes the upper left corner: Place(10, 10) covers 10 to 26 both ways, with its centre at
    // (18, 18).
    void Place(float x_p, float y_p)
    {
        sprite_m.SetSpriteRectangle({{x_p, y_p, 0}, {x_p + side_c, y_p + side_c, 0}});
        sprite_m.SetCenterPoint({x_p + side_c / 2, y_p + side_c / 2, 0});
    }
    Sprite sprite_m;
    TextureQRV texture_m;
    std::uint32_t rgba_m;
};

SDL_Window* NativeWindow()
{
    HWND window_l = WindowManager::winManager_i()->GetWindowHandle();
    return SDL_GetWindowFromID(WindowSystemTesting::NativeWindowOf(window_l));
}

// One size the window is given, and the client size the game must then be told.
struct Step
{
    std::string name_m;
    // Called once, when the step before has been recorded. The first step's is never called.
    std::function<void()> resize_m;
    // Asked after each frame with the size the game reports. It may also note sizes for the checks
    // after the run.
    std::function<bool(int, int)> reached_m;
};

// Plain values copied out during the run, so that the checks can be made once the game has ended.
struct Drawn
{
    std::string step_m;
    int width_m;
    int height_m;
    Colour corner_m;
    Colour insideCorner_m;
    Colour home_m;
};

// Reads back each frame before it is shown; once a step's size has been drawn twice in a row,
// keeps what is at the corners and goes on to the next step.
class StepsObserver : public WindowSystemHooks::FrameObserver
{
public:
    explicit StepsObserver(std::vector<Step> steps_p) : steps_m(std::move(steps_p)) {}

    void FrameComplete(HWND) override
    {
        // The index is tested before it is used below. After the last step, or past the deadline,
        // the game is told to quit; in the second case drawn_m stays shorter than steps_m, which
        // is how the test notices.
        if (next_m >= steps_m.size() || SDL_GetTicks() > deadline_m)
        {
            QuitGame();
            return;
        }
        int width_l = QRV::qrv_i()->GetWindowWidth();
        int height_l = QRV::qrv_i()->GetWindowHeight();
        const Step& step_l = steps_m[next_m];
        // Counts only frames in a row: a match, a miss and a match give 1, 0 and 1, so nothing is
        // read yet.
        framesAtSize_m = step_l.reached_m(width_l, height_l) ? framesAtSize_m + 1 : 0;
        if (framesAtSize_m < 2)
        {
            return;
        }
        Frame frame_l = Frame::ReadBackBuffer(width_l, height_l);
        // For a client of 500 x 400 the corner square covers 484 to 500 and 384 to 400. The points
        // are then (496, 396) inside it, (480, 380) just outside it, and (14, 14) in the square
        // that does not move.
        drawn_m.push_back(
            Drawn{step_l.name_m, width_l, height_l, frame_l.ColourAt(width_l - 4, height_l - 4),
                  frame_l.ColourAt(width_l - 20, height_l - 20), frame_l.ColourAt(14, 14)});
        framesAtSize_m = 0;
        if (++next_m < steps_m.size())
        {
            // Asked for only after the read-back, so the recorded frame belongs wholly to the step
            // before.
            steps_m[next_m].resize_m();
        }
    }

    std::vector<Step> steps_m;
    std::size_t next_m = 0;
    int framesAtSize_m = 0;
    // In SDL ticks. It must be set before the observer is registered, since with 0 the first frame
    // would already be too late.
    Uint32 deadline_m = 0;
    std::vector<Drawn> drawn_m;
};

class ResizedWindowTest : public FreshDirectory
{
};

TEST_F(ResizedWindowTest, SpritesStayAtTheirPlaceAndTheCornerFollowsTheClientArea)
{
    int framedWidth_l = 0;
    int framedHeight_l = 0;
    int maximisedWidth_l = 0;
    int maximisedHeight_l = 0;
    int maximisedTop_l = 0, maximisedLeft_l = 0, maximisedBottom_l = 0, maximisedRight_l = 0;
    SDL_Rect screen_l{};
    StepsObserver observer_l({
        {"framed", [] {},
         [&](int width_p, int height_p) {
             // The frame the window manager tells comes out of the 800 x 600.
             int top_l = 0, left_l = 0, bottom_l = 0, right_l = 0;
             SDL_GetWindowBordersSize(NativeWindow(), &top_l, &left_l, &bottom_l, &right_l);
             framedWidth_l = 800 - left_l - right_l;
             framedHeight_l = 600 - top_l - bottom_l;
             // Before the window is framed its borders are 0, and the unframed 800 x 600 would
             // match itself. Asking for a top border waits for the frame: with 20 above and 1 on
             // the other sides, the client must be 798 x 579.
             return top_l > 0 && width_p == framedWidth_l && height_p == framedHeight_l;
         }},
        {"smaller", [] { SDL_SetWindowSize(NativeWindow(), 500, 400); },
         [](int width_p, int height_p) { return width_p == 500 && height_p == 400; }},
        {"larger", [] { SDL_SetWindowSize(NativeWindow(), 1000, 700); },
         [](int width_p, int height_p) { return width_p == 1000 && height_p == 700; }},
        {"maximised", [] { SDL_MaximizeWindow(NativeWindow()); },
         [&](int width_p, int height_p) {
             // The state can be told before the size it brings.
             SDL_GetWindowSizeInPixels(NativeWindow(), &maximisedWidth_l, &maximisedHeight_l);
             SDL_GetWindowBordersSize(NativeWindow(), &maximisedTop_l, &maximisedLeft_l,
                                      &maximisedBottom_l, &maximisedRight_l);
             SDL_GetDisplayBounds(0, &screen_l);
             bool maximised_l = (SDL_GetWindowFlags(NativeWindow()) & SDL_WINDOW_MAXIMIZED) != 0;
             // With the flag set early, the game and SDL could still agree on the old 1000 x 700,
             // so that size is ruled out.
             return maximised_l && (width_p != 1000 || height_p != 700) &&
                    width_p == maximisedWidth_l && height_p == maximisedHeight_l;
         }},
    });
    // Colours are written as red, green, blue, alpha, so this square is opaque green and the next
    // opaque red.
    SolidSquare home_l(1, 0x00FF00FFu);
    SolidSquare corner_l(2, 0xFF0000FFu);
    GameHooks game_l;
    game_l.initialize = [&] {
        home_l.Place(10, 10);
        home_l.Load();
        corner_l.Load();
        // Twenty seconds for all the steps together, not for each.
        observer_l.deadline_m = SDL_GetTicks() + 20000;
        WindowSystemHooks::SetFrameObserver(&observer_l);
    };
    // The corner square is placed anew from the current size on each update, at (484, 384) for 500
    // x 400, while the home square keeps the place given once in initialize.
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        corner_l.Place(static_cast<float>(QRV::qrv_i()->GetWindowWidth()) - side_c,
                       static_cast<float>(QRV::qrv_i()->GetWindowHeight()) - side_c);
    };
    game_l.destroy = [&] {
        // The observer is taken away first, then the sprites, while the objects behind them still
        // exist.
        WindowSystemHooks::SetFrameObserver(nullptr);
        SpriteManager::spriteManager_i()->DestorySprite(&home_l.sprite_m);
        SpriteManager::spriteManager_i()->DestorySprite(&corner_l.sprite_m);
    };
    RunGame(game_l);

    // The count of recorded steps is also the index of the one that was missed: 2 means "larger".
    ASSERT_EQ(observer_l.drawn_m.size(), observer_l.steps_m.size())
        << "the window did not reach the size of step " << observer_l.drawn_m.size();
    for (const Drawn& drawn_l : observer_l.drawn_m)
    {
        std::string step_l = drawn_l.step_m + " " + std::to_string(drawn_l.width_m) + " x " +
                             std::to_string(drawn_l.height_m);
        std::cout << step_l << "\n";
        SCOPED_TRACE(step_l);
        EXPECT_EQ(drawn_l.corner_m, red_c) << "the client's bottom-right corner";
        EXPECT_EQ(drawn_l.insideCorner_m, black_c) << "just beyond the corner's square";
        EXPECT_EQ(drawn_l.home_m, green_c) << "at (14, 14)";
    }
    EXPECT_LT(framedWidth_l, 800);
    EXPECT_LT(framedHeight_l, 600);
    // Maximised, the frame fills the screen.
    EXPECT_EQ(maximisedLeft_l + maximisedWidth_l + maximisedRight_l, screen_l.w);
    EXPECT_EQ(maximisedTop_l + maximisedHeight_l + maximisedBottom_l, screen_l.h);
}
} // namespace
