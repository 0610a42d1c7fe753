// An object that passes a model's notification on to its views, newest first.
#ifndef ORRIVANE_CONTROLLER_H
#define ORRIVANE_CONTROLLER_H

#include <list>

class Model;
class View;

class Controller
{
public:
    virtual ~Controller() = default;

    virtual void AtachView(View* view_p) = 0;
    virtual void DetachView(View* view_p) = 0;
    virtual void NotifyViews(Model* model_p) = 0;

protected:
    std::list<View*> viewList_m;
    // The cursor of the notification pass, so a pass on one controller is not re-entrant.
    std::list<View*>::iterator viewListIterator_m;
};

#endif
