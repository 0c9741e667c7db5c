// What every document has: a path, a dirty flag, and its views with the delivery of notifications.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/DocumentView.h"
#include "model/ViewNotification.h"

class DocumentBase;

// A view's place among a document's views: it detaches the view when it goes
// (or on Detach), and does nothing once the document has gone.
class ViewAttachment {
  public:
    ViewAttachment() = default;
    ViewAttachment(ViewAttachment&& other) noexcept;
    ViewAttachment& operator=(ViewAttachment&& other) noexcept;
    ViewAttachment(const ViewAttachment&) = delete;
    ViewAttachment& operator=(const ViewAttachment&) = delete;
    ~ViewAttachment();

    void Detach();
    bool Attached() const;

  private:
    friend class DocumentBase;
    ViewAttachment(std::weak_ptr<DocumentBase*> document, DocumentView* view);

    std::weak_ptr<DocumentBase*> document;
    DocumentView* view = nullptr;
};

class DocumentBase {
  public:
    DocumentBase();
    DocumentBase(const DocumentBase&) = delete;
    DocumentBase& operator=(const DocumentBase&) = delete;
    virtual ~DocumentBase();

    // Attaches the view (once: attaching it again keeps its place) until the
    // handle goes.
    [[nodiscard]] ViewAttachment AttachView(DocumentView* view);
    void DetachView(DocumentView* view);
    const std::vector<DocumentView*>& Views() const { return views; }
    // Every view only watches every one of these codes (no view at all: true).
    bool ViewsOnlyWatch(const std::vector<int>& codes) const;

    // Delivers synchronously, in attach order: a view without a handler is passed
    // over, and no later handler runs once one has answered false. Nested
    // notifications are delivered whole before the outer one goes on.
    bool NotifyViews(int code, const NotifyArg& arg = {});

    bool IsDirty() const { return dirty; }
    virtual void SetDirty(bool value) { dirty = value; }

    const std::string& GetPath() const { return path; }
    void SetPath(const std::string& value) { path = value; }

  private:
    std::vector<DocumentView*> views;
    std::string path;
    bool dirty = false;
    // Attachments hold it weakly, so that one outliving the document does nothing.
    std::shared_ptr<DocumentBase*> self;
};
