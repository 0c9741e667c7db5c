// A view of a document: what it answers to each notification, and which notifications it only watches.
#pragma once

#include <optional>

#include "model/ViewNotification.h"

class DocumentView {
  public:
    virtual ~DocumentView();
    // No value: the view has no handler for this code.
    virtual std::optional<bool> HandleNotification(int code, const NotifyArg& arg) = 0;
    // True when the view's handler of this code only takes note: it changes no
    // model object and no preference, and asks nothing. Notifications of that
    // code from work done on other threads may then reach it afterwards, in
    // their order, rather than while the work is done; and a search running when
    // it is told need not read the model again.
    virtual bool OnlyWatches(int code) const
    {
        (void)code;
        return false;
    }
};
