// The model objects an owner keeps alive.
#include "model/KeptObjects.h"

#include "model/EditObject.h"

KeptObjects::~KeptObjects() = default;

void KeptObjects::Keep(EditObject* object)
{
    if (!object || object->keeper)
        return;
    objects.emplace_back(object);
    object->keeper = this;
}

bool KeptObjects::Holds(const EditObject* object) const
{
    return object && object->keeper == this;
}
