// Notifications that investigations on a worker thread keep, to be sent later in their order.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "model/DocumentBase.h"
#include "model/nPoint.h"

class EditObject;

// While a Recording scope lives, the investigations of its thread keep their
// notifications here instead of sending them; Deliver sends them afterwards,
// in the order they were made, on the thread that shows what happens. A point
// is kept as a copy; its loci stay those of the legislature investigated, which
// must outlive the delivery.
class DeferredNotifications {
  public:
    // viewsPresent: whether the document had views when the work began, as
    // the thread is not to look at them.
    explicit DeferredNotifications(bool viewsPresent = false) : viewsPresent(viewsPresent) {}

    // The store of the calling thread, null outside a Recording scope.
    static DeferredNotifications* Current();

    class Recording {
      public:
        explicit Recording(DeferredNotifications& store);
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
        ~Recording();

      private:
        DeferredNotifications* was;
    };

    bool ViewsPresent() const { return viewsPresent; }
    void Keep(DocumentBase* document, int code, const NotifyArg& arg);
    // Sends each kept notification to its document's views.
    void Deliver() const;

  private:
    struct Kept {
        DocumentBase* document = nullptr;
        int code = 0;
        EditObject* object = nullptr;
        std::optional<nPoint> point;
    };

    bool viewsPresent;
    std::vector<Kept> kept;
};
