// An object that shows a model when its controller passes a notification on.
#ifndef ORRIVANE_VIEW_H
#define ORRIVANE_VIEW_H

class Model;

class View
{
public:
    virtual ~View() = default;

    virtual void Display(Model* model_p) = 0;
};

#endif
