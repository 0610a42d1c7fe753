#include "ResourceManager.h"

#include "Controller.h"
#include "ErrorReport.h"
#include "Thing.h"

ResourceManager::ResourceManager()
{
    controllerListIterator_m = controllerList_m.end();
    thingListIterator_m = thingList_m.end();
    thingListIterator2_m = thingList_m.end();
    errorReport_m = new ErrorReport("ResourceManager-Report");
}

ResourceManager::~ResourceManager()
{
    delete errorReport_m;
}

void ResourceManager::CloseReport()
{
    delete errorReport_m;
    // Null makes the destructor's later delete harmless.
    errorReport_m = nullptr;
}

void ResourceManager::AddThing(Thing* something_p)
{
    if (something_p != nullptr)
    {
        thingList_m.push_front(something_p);
        thingIndex_m.emplace(something_p, thingList_m.begin());
    }
}

void ResourceManager::RemoveThing(Thing* something_p)
{
    if (something_p == nullptr)
    {
        return;
    }
    auto entries_l = thingIndex_m.equal_range(something_p);
    for (auto entry_l = entries_l.first; entry_l != entries_l.second; ++entry_l)
    {
        thingList_m.erase(entry_l->second);
    }
    thingIndex_m.erase(entries_l.first, entries_l.second);
}

Thing* ResourceManager::Find(Thing* something_p)
{
    if (something_p == nullptr)
    {
        return nullptr;
    }
    for (thingListIterator_m = thingList_m.begin(); thingListIterator_m != thingList_m.end();
         ++thingListIterator_m)
    {
        // Matches by ID, not by address, so the newest thing with that ID wins.
        if ((*thingListIterator_m)->GetID() == something_p->GetID())
        {
            return *thingListIterator_m;
        }
    }
    return nullptr;
}

Thing* ResourceManager::GetFristThing()
{
    if (thingList_m.empty())
    {
        return nullptr;
    }
    thingListIterator2_m = thingList_m.begin();
    return *thingListIterator2_m;
}

// Outside a walk the cursor rests at the end, where it stays.
Thing* ResourceManager::GetNextThing()
{
    if (thingListIterator2_m == thingList_m.end())
    {
        return nullptr;
    }
    ++thingListIterator2_m;
    if (thingListIterator2_m == thingList_m.end())
    {
        return nullptr;
    }
    return *thingListIterator2_m;
}

void ResourceManager::RegisterController(Controller* controller_p)
{
    if (controller_p != nullptr)
    {
        controllerList_m.push_front(controller_p);
    }
}

// Compares pointers only: the controller may no longer exist.
void ResourceManager::UnregisterController(Controller* controller_p)
{
    if (controller_p != nullptr)
    {
        controllerList_m.remove(controller_p);
    }
}

void ResourceManager::NotifyController()
{
    // The cursor is a member, so NotifyViews must not call back into NotifyController.
    for (controllerListIterator_m = controllerList_m.begin();
         controllerListIterator_m != controllerList_m.end(); ++controllerListIterator_m)
    {
        (*controllerListIterator_m)->NotifyViews(this);
    }
}
