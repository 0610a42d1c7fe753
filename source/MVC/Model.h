// An object whose content changes. It tells its controllers, newest first, when the content
// has to be shown again. The lists hold pointers they do not own.
#ifndef ORRIVANE_MODEL_H
#define ORRIVANE_MODEL_H

#include <list>

class Controller;

class Model
{
public:
    virtual ~Model() = default;

    virtual void RegisterController(Controller* controller_p) = 0;
    virtual void UnregisterController(Controller* controller_p) = 0;
    virtual void NotifyController() = 0;

protected:
    std::list<Controller*> controllerList_m;
    // The cursor of the notification pass, so a pass on one model is not re-entrant.
    std::list<Controller*>::iterator controllerListIterator_m;
};

#endif
