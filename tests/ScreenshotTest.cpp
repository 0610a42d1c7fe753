// WindowManager::SaveScreenshot: the frame drawn after the call, as the game's window shows
// it, saved as a PNG; a file that cannot be made is refused at once with the reason.
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "QRV.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TestFrames.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include "Frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using OrrivaneTestKit::Frame;

namespace
{
// Sprites of three colours, so that a flipped, shifted or wrongly packed picture differs.
void ShowScene(std::vector<std::unique_ptr<Sprite>>& sprites_p,
               std::vector<std::unique_ptr<TextureQRV>>& textures_p)
{
    const std::uint32_t colours_l[3] = {0xFF0000FF, 0x00FF00FF, 0x3366FFFF};
    for (int i_l = 0; i_l < 3; ++i_l)
    {
        auto sprite_l = std::make_unique<Sprite>(100 + i_l);
        const float x_l = 10.0f + 90.0f * i_l;
        const float y_l = 5.0f + 40.0f * i_l;
        sprite_l->SetSpriteRectangle(
            RectangleQRV{{x_l, y_l, -0.5f}, {x_l + 83.0f, y_l + 31.0f, 0.0f}});
        sprite_l->SetCenterPoint(PointQRV{x_l + 41.5f, y_l + 15.5f, -0.5f});
        const std::string file_l = "texture-" + std::to_string(i_l) + ".png";
        WriteTexturePng(file_l, 2, 2, std::vector<std::uint32_t>(4, colours_l[i_l]));
        textures_p.push_back(std::make_unique<TextureQRV>());
        ASSERT_TRUE(textures_p.back()->LoadTexture(file_l)) << textures_p.back()->GetLoadError();
        sprite_l->SetTexture(textures_p.back().get());
        SpriteManager::spriteManager_i()->InitializeSprite(sprite_l.get());
        sprites_p.push_back(std::move(sprite_l));
    }
}
} // namespace

class ScreenshotTest : public FreshDirectory
{
};

// Asked in one frame, written before that frame's swap; the next frame redraws the same scene
// and reads it back.
TEST_F(ScreenshotTest, TheSavedPictureIsTheFrameReadBack)
{
    std::vector<std::unique_ptr<Sprite>> sprites_l;
    std::vector<std::unique_ptr<TextureQRV>> textures_l;
    int frames_l = 0;
    bool asked_l = false;
    std::string error_l;
    Frame shown_l;
    GameHooks game_l;
    game_l.initialize = [&] { ShowScene(sprites_l, textures_l); };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        WindowManager* window_l = WindowManager::winManager_i();
        if (++frames_l == 1)
        {
            asked_l = window_l->SaveScreenshot("shot.png");
            error_l = window_l->GetScreenshotError();
            return;
        }
        SpriteManager::spriteManager_i()->UpdateSprite();
        shown_l =
            Frame::ReadBackBuffer(QRV::qrv_i()->GetWindowWidth(), QRV::qrv_i()->GetWindowHeight());
        error_l += window_l->GetScreenshotError();
        QuitGame();
    };
    RunGame(game_l);
    ASSERT_TRUE(asked_l) << error_l;
    EXPECT_EQ(error_l, "");
    Frame saved_l;
    std::string loadError_l;
    ASSERT_TRUE(Frame::LoadPng("shot.png", saved_l, loadError_l)) << loadError_l;
    ASSERT_EQ(saved_l.Width(), shown_l.Width());
    ASSERT_EQ(saved_l.Height(), shown_l.Height());
    EXPECT_EQ(saved_l.CountDifferences(shown_l), 0);
    // The scene is in the picture, the right way up: the red sprite near the top left.
    EXPECT_EQ(saved_l.At(20, 10), 0xFF0000u);
    EXPECT_EQ(saved_l.At(110, 50), 0x00FF00u);
}

TEST_F(ScreenshotTest, AFileThatCannotBeMadeIsRefusedWithTheReason)
{
    struct Case
    {
        std::string file;
        std::string reason;
    };
    const std::vector<Case> cases_l = {
        {"missing-folder/shot.png", "missing-folder/shot.png"},
        {"", "no name"},
    };
    std::vector<bool> saved_l;
    std::vector<std::string> errors_l;
    WithRenderingContext([&] {
        for (const Case& case_l : cases_l)
        {
            saved_l.push_back(WindowManager::winManager_i()->SaveScreenshot(case_l.file));
            errors_l.push_back(WindowManager::winManager_i()->GetScreenshotError());
        }
    });
    ASSERT_EQ(saved_l.size(), cases_l.size());
    for (std::size_t i_l = 0; i_l < cases_l.size(); ++i_l)
    {
        SCOPED_TRACE(cases_l[i_l].file);
        EXPECT_FALSE(saved_l[i_l]);
        EXPECT_NE(errors_l[i_l].find(cases_l[i_l].reason), std::string::npos) << errors_l[i_l];
    }
    EXPECT_FALSE(std::filesystem::exists("missing-folder"));
}
