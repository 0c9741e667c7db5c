// The model objects an owner keeps alive.
#include "model/KeptObjects.h"

#include "model/EditObject.h"

KeptObjects::~KeptObjects() = default;

void KeptObjects::Keep(EditObject* object)
{
    if (!object || index.count(object))
        return;
    objects.emplace_back(object);
    index.insert(object);
}
