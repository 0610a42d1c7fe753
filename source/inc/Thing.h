// The base of everything a manager holds for a game: an identifier and a kind, both fixed at
// construction, and four hooks. The managers call Initialize before adding a thing and
// Destory before removing it; the renderer calls a sprite's Draw after its quad; nobody in
// the framework calls Update. The hooks do nothing unless a kind of thing overrides them.
#ifndef ORRIVANE_THING_H
#define ORRIVANE_THING_H

enum Thing_Type
{
    SPRITE_T = 270,
    CAMERA_T = 271,
    SOUND_T = 272,
    BACKGROUND_T = 273,
    ANIMATION_T = 274
};

class Thing
{
public:
    Thing(int id_p, Thing_Type type_p);
    virtual ~Thing();

    int GetID();
    Thing_Type GetType();

    virtual void Initialize();
    virtual void Update();
    virtual void Draw();
    virtual void Destory();

private:
    const int id_m;
    const Thing_Type type_m;
};

#endif
