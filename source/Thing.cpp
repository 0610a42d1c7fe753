/*
 * Stores the id and type given at construction; the four virtual-style steps do nothing here.
 */
#include "Thing.h"

Thing::Thing(int id_p, Thing_Type type_p) : id_m(id_p), type_m(type_p) {}

Thing::~Thing() {}

int Thing::GetID()
{
    return id_m;
}

Thing_Type Thing::GetType()
{
    return type_m;
}

void Thing::Initialize() {}

void Thing::Update() {}

void Thing::Draw() {}

void Thing::Destory() {}
