#include "ResourceManager.h"
#include "Controller.h"
#include "FreshDirectory.h"
#include "Thing.h"

#include <gtest/gtest.h>

#include <deque>
#include <list>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{
// A controller that records each notification it receives, in order, with a name.
class RecordingController final : public Controller
{
public:
    // The lists are held by reference, so several controllers write to the same ones and the order
    // between them can be seen. They must outlive the controller.
    RecordingController(std::string name_p, std::vector<std::string>& calls_p,
                        std::vector<Model*>& models_p)
        : name_m(std::move(name_p)), calls_m(calls_p), models_m(models_p)
    {
    }
    void AtachView(View*) override {}
    void DetachView(View*) override {}
    void NotifyViews(Model* model_p) override
    {
        calls_m.push_back(name_m);
        // Both lists grow together, so entry i of one belongs to entry i of the other.
        models_m.push_back(model_p);
    }

private:
    std::string name_m;
    std::vector<std::string>& calls_m;
    std::vector<Model*>& models_m;
};

class ResourceManagerTest : public FreshDirectory
{
protected:
    // The manager writes its report where it is made: in the test's own folder, not in the
    // one the test was started from.
    void SetUp() override
    {
        FreshDirectory::SetUp();
        manager_m.emplace();
    }
    void TearDown() override
    {
        // The manager has to end while its folder is still in place, so the order is the reverse
        // of SetUp.
        manager_m.reset();
        FreshDirectory::TearDown();
    }

    // Starts the cursor afresh and leaves it at the end, so calling it in the middle of another
    // walk would lose that walk's position. Null marks the end.
    std::vector<Thing*> Walk()
    {
        std::vector<Thing*> seen_l;
        for (Thing* thing_l = manager_m->GetFristThing(); thing_l != nullptr;
             thing_l = manager_m->GetNextThing())
        {
            seen_l.push_back(thing_l);
        }
        return seen_l;
    }

    // The manager is used through its model side as the sprite manager's owner would.
    Model& AsModel() { return *manager_m; }
    // The controller belongs to the caller, who registers its address, so it has to stay alive for
    // as long as it may be notified.
    RecordingController MakeController(const std::string& name_p)
    {
        return RecordingController(name_p, calls_m, models_m);
    }

    // Optional so that it can be made in SetUp; a plain member would be built with the fixture,
    // before the folder is entered.
    std::optional<ResourceManager> manager_m;
    std::vector<std::string> calls_m;
    std::vector<Model*> models_m;
    Thing a_m{1, SPRITE_T};
    Thing b_m{2, SOUND_T};
    Thing c_m{3, CAMERA_T};
};

TEST_F(ResourceManagerTest, WalkVisitsNewestFirstAndEmptyManagerHasNothing)
{
    EXPECT_EQ(manager_m->GetFristThing(), nullptr);
    // Asking for the next thing without having started a walk is allowed and gives null.
    EXPECT_EQ(manager_m->GetNextThing(), nullptr);
    manager_m->AddThing(&a_m);
    manager_m->AddThing(&b_m);
    manager_m->AddThing(&c_m);
    EXPECT_EQ(Walk(), (std::vector<Thing*>{&c_m, &b_m, &a_m}));
    // After the walk has ended the cursor stays at the end.
    EXPECT_EQ(manager_m->GetNextThing(), nullptr);
}

TEST_F(ResourceManagerTest, DuplicatesAreKeptAndOneRemovalTakesEveryCopy)
{
    manager_m->AddThing(&a_m);
    manager_m->AddThing(&b_m);
    manager_m->AddThing(&a_m);
    EXPECT_EQ(Walk(), (std::vector<Thing*>{&a_m, &b_m, &a_m}));
    // One call removes both copies, the one at the front and the one at the end, and leaves what
    // lay between them.
    manager_m->RemoveThing(&a_m);
    EXPECT_EQ(Walk(), (std::vector<Thing*>{&b_m}));
}

TEST_F(ResourceManagerTest, NullsAndAbsentThingsChangeNothing)
{
    manager_m->AddThing(&a_m);
    // A stored null would be the newest entry and would end Walk at once with nothing seen.
    manager_m->AddThing(nullptr);
    manager_m->RemoveThing(nullptr);
    manager_m->RemoveThing(&c_m);
    EXPECT_EQ(Walk(), (std::vector<Thing*>{&a_m}));
    EXPECT_EQ(manager_m->Find(nullptr), nullptr);
}

TEST_F(ResourceManagerTest, RemovalIsByIdentityNotByIdentifier)
{
    // Has the same identifier and type as a_m, so only the address tells them apart. Removal by
    // identifier would have emptied the list.
    Thing twin_l{1, SPRITE_T};
    manager_m->AddThing(&a_m);
    manager_m->AddThing(&twin_l);
    manager_m->RemoveThing(&twin_l);
    EXPECT_EQ(Walk(), (std::vector<Thing*>{&a_m}));
}

TEST_F(ResourceManagerTest, FindReturnsTheNewestStoredThingWithTheIdentifier)
{
    EXPECT_EQ(manager_m->Find(&a_m), nullptr);
    Thing olderSeven_l{7, SPRITE_T};
    Thing newerSeven_l{7, SOUND_T};
    // Never added, and of a type neither stored thing has, so a match can only come from the
    // identifier 7.
    Thing probe_l{7, ANIMATION_T};
    manager_m->AddThing(&olderSeven_l);
    manager_m->AddThing(&a_m);
    manager_m->AddThing(&newerSeven_l);
    EXPECT_EQ(manager_m->Find(&probe_l), &newerSeven_l);
    // With the newer one gone the search reaches the older one, which had been hidden and not
    // replaced.
    manager_m->RemoveThing(&newerSeven_l);
    EXPECT_EQ(manager_m->Find(&probe_l), &olderSeven_l);
    EXPECT_EQ(manager_m->Find(&c_m), nullptr);
}

TEST_F(ResourceManagerTest, FindDuringAWalkLeavesTheWalkWhereItWas)
{
    manager_m->AddThing(&a_m);
    manager_m->AddThing(&b_m);
    manager_m->AddThing(&c_m);
    EXPECT_EQ(manager_m->GetFristThing(), &c_m);
    // The search goes to the oldest entry and the later one for c_m back to the newest, yet the
    // walk still gives c, b, a. Find therefore cannot share the walk's cursor.
    EXPECT_EQ(manager_m->Find(&a_m), &a_m);
    EXPECT_EQ(manager_m->GetNextThing(), &b_m);
    EXPECT_EQ(manager_m->Find(&c_m), &c_m);
    EXPECT_EQ(manager_m->GetNextThing(), &a_m);
    EXPECT_EQ(manager_m->GetNextThing(), nullptr);
}

TEST_F(ResourceManagerTest, ChangesDuringAWalkAwayFromItsPositionAreAllowed)
{
    manager_m->AddThing(&a_m);
    manager_m->AddThing(&b_m);
    EXPECT_EQ(manager_m->GetFristThing(), &b_m);
    // Added at the front: not visited by this walk. Removed ahead of it: not visited either.
    manager_m->AddThing(&c_m);
    manager_m->RemoveThing(&a_m);
    // The walk stands on b_m, whose follower a_m is gone. A cursor that had fetched its next entry
    // in advance would return a_m here.
    EXPECT_EQ(manager_m->GetNextThing(), nullptr);
    EXPECT_EQ(Walk(), (std::vector<Thing*>{&c_m, &b_m}));
}

// Many things added, some several times, and removed in a random order: the walk is always what
// a plain list with every copy removed would give.
TEST_F(ResourceManagerTest, ManyAdditionsAndRemovalsKeepTheOrderOfAPlainList)
{
    std::deque<Thing> things_l;
    for (int id_l = 0; id_l < 50; ++id_l)
    {
        things_l.emplace_back(id_l, SPRITE_T);
    }
    std::list<Thing*> expected_l;
    std::mt19937 random_l(25);
    std::uniform_int_distribution<std::size_t> pick_l(0, things_l.size() - 1);
    for (int step_l = 0; step_l < 2000; ++step_l)
    {
        Thing* thing_l = &things_l[pick_l(random_l)];
        if (random_l() % 3 == 0)
        {
            manager_m->RemoveThing(thing_l);
            expected_l.remove(thing_l);
        }
        else
        {
            manager_m->AddThing(thing_l);
            expected_l.push_front(thing_l);
        }
    }
    ASSERT_FALSE(expected_l.empty());
    EXPECT_EQ(Walk(), std::vector<Thing*>(expected_l.begin(), expected_l.end()));
    for (Thing& thing_l : things_l)
    {
        manager_m->RemoveThing(&thing_l);
    }
    EXPECT_EQ(manager_m->GetFristThing(), nullptr);
}

TEST_F(ResourceManagerTest, ControllersAreNotifiedNewestFirstWithTheModel)
{
    RecordingController first_l = MakeController("A");
    RecordingController second_l = MakeController("B");
    // Notifying with nobody registered is allowed and does nothing.
    AsModel().NotifyController();
    EXPECT_TRUE(calls_m.empty());
    AsModel().RegisterController(&first_l);
    AsModel().RegisterController(&second_l);
    AsModel().RegisterController(nullptr);
    AsModel().NotifyController();
    EXPECT_EQ(calls_m, (std::vector<std::string>{"B", "A"}));
    // The pointer received is the manager seen as a Model, once for each controller; the null
    // registration added no call.
    EXPECT_EQ(models_m, (std::vector<Model*>{&AsModel(), &AsModel()}));
}

TEST_F(ResourceManagerTest, ControllerRegisteredTwiceIsNotifiedTwiceAndUnregisteredOnce)
{
    RecordingController first_l = MakeController("A");
    RecordingController other_l = MakeController("X");
    AsModel().RegisterController(&first_l);
    AsModel().RegisterController(&first_l);
    AsModel().NotifyController();
    EXPECT_EQ(calls_m, (std::vector<std::string>{"A", "A"}));

    calls_m.clear();
    // Never registered, so the two entries of first_l must both survive.
    AsModel().UnregisterController(&other_l);
    AsModel().UnregisterController(nullptr);
    AsModel().NotifyController();
    EXPECT_EQ(calls_m, (std::vector<std::string>{"A", "A"}));

    calls_m.clear();
    // A single call drops both entries, just as RemoveThing does for things.
    AsModel().UnregisterController(&first_l);
    AsModel().NotifyController();
    EXPECT_TRUE(calls_m.empty());
}

TEST_F(ResourceManagerTest, ADestroyedControllersEntryIsRemovedWithoutTouchingIt)
{
    RecordingController kept_l = MakeController("kept");
    // On the heap, so that its life can end before it is unregistered.
    auto* gone_l = new RecordingController("gone", calls_m, models_m);
    AsModel().RegisterController(&kept_l);
    AsModel().RegisterController(gone_l);
    // Kept where the compiler cannot follow it: only its value is compared after the delete.
    Controller* volatile staleIdentity_l = gone_l;
    delete gone_l;
    // Under the address sanitizer any use of the freed object would be reported here.
    AsModel().UnregisterController(staleIdentity_l);
    // Must come after the unregistering, or the manager would call the deleted object.
    AsModel().NotifyController();
    EXPECT_EQ(calls_m, (std::vector<std::string>{"kept"}));
}

TEST(ResourceManagerReportTest, TwoManagersLeaveOneHeaderAndTwoFootersInTheSharedFile)
{
    // The folder fixture is driven by hand, because ResourceManagerTest would bring a manager of
    // its own that writes to the same report. TestBody is defined only so that the type can be
    // instantiated, and the using lines make the members callable from outside.
    struct Directory : FreshDirectory
    {
        void TestBody() override {}
        using FreshDirectory::ReadFile;
        using FreshDirectory::SetUp;
        using FreshDirectory::TearDown;
    } directory_l;
    directory_l.SetUp();
    {
        // Both managers are alive at once, and the later one ends first.
        std::optional<ResourceManager> first_l;
        std::optional<ResourceManager> second_l;
        first_l.emplace();
        second_l.emplace();
        second_l.reset();
        first_l.reset();
    }
    // Read only after both have ended, since the footers are part of what is counted.
    std::string page_l = Directory::ReadFile("ResourceManager-Report.html");
    auto count_l = [&page_l](const std::string& text_p) {
        std::size_t found_l = 0;
        // Moves on by one character after each find, so the search also ends for a match at the
        // very end of the page.
        for (std::size_t at_l = page_l.find(text_p); at_l != std::string::npos;
             at_l = page_l.find(text_p, at_l + 1))
        {
            ++found_l;
        }
        return found_l;
    };
    EXPECT_EQ(count_l("<!DOCTYPE"), 1u);
    EXPECT_EQ(count_l("<title>ResourceManager-Report</title>"), 1u);
    // One for each manager, whereas the header is written only by the one that begins the file.
    EXPECT_EQ(count_l("</html>"), 2u);
    directory_l.TearDown();
}
} // namespace
