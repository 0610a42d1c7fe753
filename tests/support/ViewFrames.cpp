#include "ViewFrames.h"

#include "BatchRender2D.h"
#include "GameHooks.h"
#include "QRV.h"
#include "Render2D.h"
#include "SpriteManager.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

namespace
{
void Swap(View* out_p, View* in_p)
{
    WindowManager::winManager_i()->DetachView(out_p);
    WindowManager::winManager_i()->AtachView(in_p);
}
} // namespace

void DrawFrames(bool batched_p, const std::function<void()>& scene_p,
                const std::vector<std::function<void(const OrrivaneTestKit::Frame&)>>& steps_p)
{
    std::size_t step_l = 0;
    GameHooks game_l;
    game_l.initialize = [&] {
        if (batched_p)
        {
            Swap(Render2D::render2D_i(), BatchRender2D::batchRender2D_i());
        }
        scene_p();
    };
    game_l.indepedentUpdate = [&](TimeQRV*, InputEngine*) {
        if (step_l == steps_p.size())
        {
            return;
        }
        SpriteManager::spriteManager_i()->UpdateSprite();
        steps_p[step_l](OrrivaneTestKit::Frame::ReadBackBuffer(QRV::qrv_i()->GetWindowWidth(),
                                                               QRV::qrv_i()->GetWindowHeight()));
        if (++step_l == steps_p.size())
        {
            if (batched_p)
            {
                Swap(BatchRender2D::batchRender2D_i(), Render2D::render2D_i());
            }
            QuitGame();
        }
    };
    game_l.destroy = [] { BatchRender2D::batchRender2D_i()->DestroyBatchRender(); };
    RunGame(game_l);
    EXPECT_EQ(step_l, steps_p.size()) << "frames drawn";
}
