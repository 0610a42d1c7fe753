// The sprite manager's order of hooks, list changes and redraws, seen from a view attached to
// the window manager, without a window.
#include "SpriteManager.h"
#include "FreshDirectory.h"
#include "ResourceManager.h"
#include "Sprite.h"
#include "View.h"
#include "WindowManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shared by the view and both sprites, so hooks and redraws land in one sequence and their
// relative order can be compared. It outlives each test, which is why SetUp clears it.
std::vector<std::string> events_s;

// Records every redraw as the list of sprite identifiers it walks, newest first.
class RecordingView final : public View
{
public:
    void Display(Model* model_p) override
    {
        std::string walk_l = "draw:";
        // The cast is unchecked, so this view may only be attached where the notifying model is a
        // ResourceManager.
        ResourceManager* things_l = static_cast<ResourceManager*>(model_p);
        // An empty list leaves just "draw:", and sprite 2 added after sprite 1 gives "draw:21".
        for (Thing* thing_l = things_l->GetFristThing(); thing_l != nullptr;
             thing_l = things_l->GetNextThing())
        {
            walk_l += std::to_string(thing_l->GetID());
        }
        events_s.push_back(walk_l);
    }
};

// Records its hooks and whether it was in the manager's list when each ran.
class HookedSprite final : public Sprite
{
public:
    explicit HookedSprite(int id_p) : Sprite(id_p) {}
    void Initialize() override { Record("initialize"); }
    void Destory() override { Record("destory"); }

private:
    void Record(const std::string& hook_p)
    {
        // The lookup happens inside the hook, so the suffix tells whether the sprite was listed at
        // that very moment, not before or after the call.
        bool listed_l = SpriteManager::spriteManager_i()->Find(this) == this;
        events_s.push_back(hook_p + std::to_string(GetID()) + (listed_l ? "+listed" : ""));
    }
};

class SpriteManagerTest : public FreshDirectory
{
protected:
    void SetUp() override
    {
        FreshDirectory::SetUp();
        events_s.clear();
        manager_m = SpriteManager::spriteManager_i();
        manager_m->InitilizeSpriteManager();
        WindowManager::winManager_i()->AtachView(&view_m);
    }

    SpriteManager* manager_m = nullptr;
    RecordingView view_m;
    HookedSprite a_m{1};
    HookedSprite b_m{2};
};

TEST_F(SpriteManagerTest, HooksRunOutsideTheListAndEachChangeRedraws)
{
    manager_m->InitializeSprite(&a_m);
    manager_m->InitializeSprite(&b_m);
    manager_m->UpdateSprite();
    manager_m->DestorySprite(&a_m);
    // Initialize runs before its sprite is listed, hence no suffix, while Destory runs with the
    // sprite still listed and the redraw after it shows only sprite 2. The second "draw:21" comes
    // from UpdateSprite, which redraws without changing the list.
    EXPECT_EQ(events_s, (std::vector<std::string>{"initialize1", "draw:1", "initialize2", "draw:21",
                                                  "draw:21", "destory1+listed", "draw:2"}));
}

TEST_F(SpriteManagerTest, NullSpritesCallNoHookAndDrawNothing)
{
    manager_m->InitializeSprite(nullptr);
    manager_m->DestorySprite(nullptr);
    EXPECT_TRUE(events_s.empty());
}

TEST_F(SpriteManagerTest, SpriteInitialisedTwiceIsDrawnTwiceAndDestroyedOnce)
{
    manager_m->InitializeSprite(&a_m);
    manager_m->InitializeSprite(&a_m);
    events_s.clear();
    manager_m->UpdateSprite();
    manager_m->DestorySprite(&a_m);
    manager_m->UpdateSprite();
    // One DestorySprite call runs the hook once yet takes out both entries, so its redraw is
    // already empty; the last "draw:" is from UpdateSprite.
    EXPECT_EQ(events_s, (std::vector<std::string>{"draw:11", "destory1+listed", "draw:", "draw:"}));
}

TEST_F(SpriteManagerTest, DestroyingASpriteNeverInitialisedStillRunsItsHookAndRedraws)
{
    manager_m->InitializeSprite(&a_m);
    events_s.clear();
    manager_m->DestorySprite(&b_m);
    EXPECT_EQ(events_s, (std::vector<std::string>{"destory2", "draw:1"}));
}

TEST_F(SpriteManagerTest, RegisteringTheWindowManagerTwiceRedrawsTwicePerNotification)
{
    // SetUp has registered it once already; this second call adds another registration rather than
    // being ignored.
    manager_m->InitilizeSpriteManager();
    manager_m->UpdateSprite();
    EXPECT_EQ(events_s, (std::vector<std::string>{"draw:", "draw:"}));
}

TEST_F(SpriteManagerTest, SpriteManagerHasTwoReportsWithTheirOwnNames)
{
    EXPECT_NE(ReadFile("SpriteManager-Report.html").find("<title>SpriteManager-Report</title>"),
              std::string::npos);
    EXPECT_NE(ReadFile("ResourceManager-Report.html").find("<title>ResourceManager-Report</title>"),
              std::string::npos);
}
} // namespace
