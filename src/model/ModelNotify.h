// The one way model objects announce a change of themselves to their document's views.
#pragma once

#include "model/DocumentBase.h"

class EditObject;

// Sends code with object to the views of document; nothing without a document.
inline void NotifyDocument(DocumentBase* document, int code, EditObject* object)
{
    if (document)
        document->NotifyViews(code, NotifyArg(object));
}
