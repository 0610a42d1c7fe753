// The base of the sprite and sound managers: a model holding the game's things, newest first,
// found by identifier and walked with GetFristThing/GetNextThing. It never deletes a thing.
// One walk at a time: the cursor is the manager's, and the thing at the walk's position must
// not be removed during it. Find has its own cursor and may be used at any time.
#ifndef ORRIVANE_RESOURCEMANAGER_H
#define ORRIVANE_RESOURCEMANAGER_H

#include "Model.h"

#include <list>
#include <unordered_map>

class ErrorReport;
class Thing;

class ResourceManager : public Model
{
public:
    ResourceManager();
    ~ResourceManager() override;

    // Both in constant time, on average, however many things are stored.
    void AddThing(Thing* something_p);
    // Removes every entry of this pointer.
    void RemoveThing(Thing* something_p);
    // The newest stored thing with the probe's identifier, or null.
    Thing* Find(Thing* something_p);
    Thing* GetFristThing();
    Thing* GetNextThing();

protected:
    // Appends the report's footer now, at the owner's shut-down, instead of at deletion.
    void CloseReport();
    void RegisterController(Controller* controller_p) override;
    void UnregisterController(Controller* controller_p) override;
    void NotifyController() override;

private:
    ResourceManager(const ResourceManager&);
    ResourceManager& operator=(const ResourceManager&);

    std::list<Thing*> thingList_m;
    // Where each entry of a thing is in the list, so that removing it walks only its own.
    std::unordered_multimap<Thing*, std::list<Thing*>::iterator> thingIndex_m;
    std::list<Thing*>::iterator thingListIterator_m;
    std::list<Thing*>::iterator thingListIterator2_m;
    ErrorReport* errorReport_m;
};

#endif
