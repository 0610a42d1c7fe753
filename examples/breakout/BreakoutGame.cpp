// The Breakout's hooks: one sprite sheet for the bricks (a cell per kind, a tint per row), a
// rectangle for the paddle and a circle for the ball; the score, the lives and a message in
// text; the batched view.
#include "Breakout.h"
#include "BreakoutRules.h"

#include "BatchRender2D.h"
#include "CircleShape.h"
#include "DeviceInput.h"
#include "ErrorReport.h"
#include "FontQRV.h"
#include "InputEngine.h"
#include "QRV.h"
#include "RectangleShape.h"
#include "Render2D.h"
#include "Sprite.h"
#include "SpriteManager.h"
#include "TextureQRV.h"
#include "WindowManager.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
using namespace KeysAndButtons;

const float sheetWidth_c = 256;
const float sheetHeight_c = 32;

struct Cell
{
    int x;
    int y;
    int width;
    int height;
};
// The sheet's cells: three kinds of brick.
const Cell brickKinds_c[] = {{0, 0, 64, 20}, {64, 0, 64, 20}, {128, 0, 64, 20}};
// Per row from the top: its kind of brick and its colour.
const int rowKinds_c[brickRows_c] = {2, 2, 1, 0, 0};
const float rowColours_c[brickRows_c][3] = {{1.0f, 0.35f, 0.35f},
                                            {1.0f, 0.6f, 0.25f},
                                            {1.0f, 0.9f, 0.3f},
                                            {0.4f, 1.0f, 0.45f},
                                            {0.4f, 0.7f, 1.0f}};

void Report(const std::string& error_p)
{
    QRV::qrv_i()->GetErrorReport()->ReportPlainError(error_p);
    std::fprintf(stderr, "breakout: %s\n", error_p.c_str());
}

// The centre is kept apart from the rectangle, so both are set together. Larger z lies nearer:
// bricks at -0.5, paddle at -0.3, ball at -0.2, text at 0.
void Place(Sprite& sprite_p, float x_p, float y_p, float width_p, float height_p, float z_p)
{
    sprite_p.SetSpriteRectangle(
        RectangleQRV{{x_p, y_p, z_p}, {x_p + width_p, y_p + height_p, z_p}});
    sprite_p.SetCenterPoint(PointQRV{x_p + width_p / 2, y_p + height_p / 2, z_p});
}

void ShowCell(Sprite& sprite_p, TextureQRV& sheet_p, const Cell& cell_p)
{
    sprite_p.SetTexture(&sheet_p);
    // The float sheet sizes keep this from being integer division. The paddle's cell {0, 32, 96,
    // 16} becomes (0, 0.5) to (0.375, 0.75).
    sprite_p.SetTextureRectangle(RectangleQRV{
        {cell_p.x / sheetWidth_c, cell_p.y / sheetHeight_c, 0},
        {(cell_p.x + cell_p.width) / sheetWidth_c, (cell_p.y + cell_p.height) / sheetHeight_c, 0}});
}

// A line of text: its own texture, redrawn only when the text changes.
struct Label
{
    // The texture is declared before the sprite that points to it, so it is also destroyed after
    // it.
    explicit Label(int id_p) : sprite(id_p) { sprite.SetTexture(&texture); }
    TextureQRV texture;
    Sprite sprite;
};

struct Game
{
    TextureQRV sheet;
    FontQRV font;
    RectangleShape paddle{1};
    CircleShape ball{2};
    Label score{3};
    Label lives{4};
    Label message{5};
    std::unique_ptr<Sprite> bricks[brickRows_c][brickColumns_c];
    // Those that live as long as the game.
    std::array<Sprite*, 5> Lasting()
    {
        return {&paddle, &ball, &score.sprite, &lives.sprite, &message.sprite};
    }
};

Game* game_s = nullptr;
// Kept outside Game so that it outlives Destroy. NewGame reads only compile-time constants, so the
// order of static initialisation does not matter here.
BreakoutState state_s = NewGame();

enum class Align
{
    Left,
    Centre,
    Right,
};

// Shows the text with its left edge, middle or right edge at x_p; no text hides the label.
void Show(Label& label_p, const std::string& text_p, float x_p, float y_p, Align align_p)
{
    label_p.sprite.SetVisible(!text_p.empty());
    if (text_p.empty())
    {
        return;
    }
    if (!label_p.texture.LoadText(&game_s->font, text_p))
    {
        Report(label_p.texture.GetLoadError());
        return;
    }
    float width_l = static_cast<float>(label_p.texture.GetWidth());
    // The width is known only once the text is loaded. A text 120 wide at x 400 starts at 400, 340
    // or 280 for left, centre and right.
    float left_l = align_p == Align::Left     ? x_p
                   : align_p == Align::Centre ? x_p - width_l / 2
                                              : x_p - width_l;
    Place(label_p.sprite, left_l, y_p, width_l, static_cast<float>(label_p.texture.GetHeight()),
          0.0f);
}

// The end of the game is tested first because the ball is out of play then too, and "Space serves"
// would show instead.
std::string Message(const BreakoutState& state_p)
{
    if (state_p.lives == 0)
    {
        return "Game over";
    }
    if (state_p.bricksLeft == 0)
    {
        return "Every brick is down!";
    }
    return state_p.ballInPlay ? "" : "Space serves";
}

void ShowState()
{
    Game& game_l = *game_s;
    const BreakoutState& state_l = state_s;
    for (int row_l = 0; row_l < brickRows_c; ++row_l)
    {
        for (int column_l = 0; column_l < brickColumns_c; ++column_l)
        {
            std::unique_ptr<Sprite>& brick_l = game_l.bricks[row_l][column_l];
            if (brick_l && !state_l.brick[row_l][column_l])
            {
                SpriteManager::spriteManager_i()->DestorySprite(brick_l.get());
                brick_l.reset();
            }
        }
    }
    game_l.paddle.SetPosition(static_cast<float>(state_l.paddleX), paddleTop_c);
    game_l.ball.SetPosition(static_cast<float>(state_l.ballX), static_cast<float>(state_l.ballY));
    game_l.ball.SetVisible(state_l.lives > 0);
    Show(game_l.score, "Score " + std::to_string(state_l.score), 16, 8, Align::Left);
    Show(game_l.lives, "Lives " + std::to_string(state_l.lives), courtWidth_c - 16, 8,
         Align::Right);
    Show(game_l.message, Message(state_l), courtWidth_c / 2, 320, Align::Centre);
}
} // namespace

// Returns a copy, so a caller can hold one from before a serve and compare it with a later one.
BreakoutState BreakoutGameState()
{
    return state_s;
}

void QRV::Initialize()
{
    BatchRender2D::Attach();
    Render2D::render2D_i()->SetClearColor(0.05f, 0.05f, 0.12f, 1.0f);
    game_s = new Game();
    Game& game_l = *game_s;
    state_s = NewGame();
    // Found beside the program when it is started from another folder.
    if (!game_l.sheet.LoadTexture("assets/sheet.png"))
    {
        Report(game_l.sheet.GetLoadError());
    }
    if (!game_l.font.LoadDefaultFont(20))
    {
        Report(game_l.font.GetLoadError());
    }
    SpriteManager* sprites_l = SpriteManager::spriteManager_i();
    for (int row_l = 0; row_l < brickRows_c; ++row_l)
    {
        for (int column_l = 0; column_l < brickColumns_c; ++column_l)
        {
            auto brick_l = std::make_unique<Sprite>(100 + row_l * brickColumns_c + column_l);
            Place(*brick_l, static_cast<float>(bricksLeft_c + column_l * brickPitchX_c),
                  static_cast<float>(bricksTop_c + row_l * brickPitchY_c), brickWidth_c,
                  brickHeight_c, -0.5f);
            ShowCell(*brick_l, game_l.sheet, brickKinds_c[rowKinds_c[row_l]]);
            brick_l->SetColor(rowColours_c[row_l][0], rowColours_c[row_l][1],
                              rowColours_c[row_l][2], 1.0f);
            sprites_l->InitializeSprite(brick_l.get());
            game_l.bricks[row_l][column_l] = std::move(brick_l);
        }
    }
    game_l.paddle.SetRectangle(
        {{0, paddleTop_c, -0.3f}, {paddleWidth_c, paddleTop_c + paddleHeight_c, -0.3f}});
    game_l.paddle.SetColor(0.6f, 0.9f, 1.0f, 1.0f);
    game_l.ball.SetCircle({ballSize_c / 2.0f, ballSize_c / 2.0f, -0.2f}, ballSize_c / 2.0f);
    for (Sprite* sprite_l : game_l.Lasting())
    {
        sprites_l->InitializeSprite(sprite_l);
    }
    game_l.message.sprite.SetColor(1.0f, 0.9f, 0.5f, 1.0f);
    ShowState();
    // Loading took time that play should not owe.
    WindowManager::winManager_i()->RestartTickSchedule();
}

void QRV::Update(TimeQRV*, InputEngine* input_p)
{
    // Both arrows held together cancel out to 0, which also makes a serve go straight up.
    int direction_l = (input_p->IsKeyOrButtonPressed(RIGHTARROW_KEYBOARD) ? 1 : 0) -
                      (input_p->IsKeyOrButtonPressed(LEFTARROW_KEYBOARD) ? 1 : 0);
    // The paddle moves first, so a serve leaves from its new place. MoveBall comes last, so the
    // ball already takes its first step in the tick that serves it.
    MovePaddle(state_s, direction_l);
    if (input_p->WasKeyOrButtonPressed(SPACE_KEYBOARD))
    {
        Serve(state_s, direction_l);
    }
    MoveBall(state_s);
    ShowState();
}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*) {}

// The managers never delete what a game gave them: the game takes its sprites back.
void QRV::Destroy()
{
    SpriteManager* sprites_l = SpriteManager::spriteManager_i();
    for (auto& row_l : game_s->bricks)
    {
        for (std::unique_ptr<Sprite>& brick_l : row_l)
        {
            if (brick_l)
            {
                sprites_l->DestorySprite(brick_l.get());
            }
        }
    }
    for (Sprite* sprite_l : game_s->Lasting())
    {
        sprites_l->DestorySprite(sprite_l);
    }
    delete game_s;
    game_s = nullptr;
}
