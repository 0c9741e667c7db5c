// The model objects an owner keeps alive.
#include "model/KeptObjects.h"

#include "model/EditObject.h"

KeptObjects::~KeptObjects() = default;

void KeptObjects::Keep(EditObject* object)
{
    if (!object || object->keeper)
        return;
    // Most owners keep a handful: room for them at once rather than step by step.
    if (objects.empty())
        objects.reserve(8);
    objects.emplace_back(object);
    object->keeper = this;
}

bool KeptObjects::Holds(const EditObject* object) const
{
    return object && object->keeper == this;
}
