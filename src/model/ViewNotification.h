// View notification codes, their argument, and the document base that delivers them.
#pragma once

#include <optional>
#include <string>
#include <vector>

class EditObject;
class nPoint;

enum ViewNotification : int {
    vnLegislatureAdded = 101,
    vnLegislatureDeleted = 102,
    vnLegislatureModified = 103,
    vnDimensionAdded = 104,
    vnDimensionDeleted = 105,
    vnDimensionModified = 106,
    vnPortfolioAdded = 107,
    vnPortfolioDeleted = 108,
    vnPortfolioModified = 109,
    vnPartyAdded = 110,
    vnPartyDeleted = 111,
    vnPartyModified = 112,
    vnLocusAdded = 113,
    vnLocusDeleted = 114,
    vnLocusModified = 115,
    vnPtfDimensionAdded = 116,
    vnPtfDimensionDeleted = 117,
    vnPtfDimensionModified = 118,
    vnCurrentLegislature = 119,
    vnCurrentParty = 120,
    vnCurrentPortfolio = 121,
    vnStrongPoint = 122,
    vnStrongPointEmptyDorvak = 123,
    vnStrongStart = 124,
    vnDDMPoint = 125,
    vnDDMPointEmptyDorvak = 126,
    vnDDMStart = 127,
    vnHoldoutPoint = 128,
    vnHoldoutStart = 129,
    vnTrackingChanged = 130,
    vnGraphRender = 131,
    vnDragMoved = 132,
    vnDvkPoint = 133,
    vnDvkStart = 134,
    vnTrackedPointMoved = 136,
    vnStatusQuo = 137,
};

enum class NotifyArgKind { None, Object, Point };

// What a code carries, by the table of codes.
NotifyArgKind ArgumentKind(int code);

// The one argument of a notification: a model object, a point, or nothing. A
// point lives only while the notification is delivered; a view copies it.
struct NotifyArg {
    EditObject* object = nullptr;
    const nPoint* point = nullptr;

    NotifyArg() = default;
    NotifyArg(EditObject* o) : object(o) {}
    NotifyArg(const nPoint* p) : point(p) {}
};

class DocumentView {
  public:
    virtual ~DocumentView();
    // No value: the view has no handler for this code.
    virtual std::optional<bool> HandleNotification(int code, const NotifyArg& arg) = 0;
    // True when the view's handlers only take note: they change no model object
    // and no preference. Notifications of work done on other threads may then
    // reach it afterwards, in their order, rather than while the work is done.
    virtual bool OnlyWatches() const { return false; }
};

// What every document has: a path, a dirty flag and its views in attach order.
class DocumentBase {
  public:
    DocumentBase() = default;
    DocumentBase(const DocumentBase&) = delete;
    DocumentBase& operator=(const DocumentBase&) = delete;
    virtual ~DocumentBase();

    void AttachView(DocumentView* view);
    void DetachView(DocumentView* view);
    const std::vector<DocumentView*>& Views() const { return views; }
    // Every view only watches (none at all: true).
    bool ViewsOnlyWatch() const;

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
};
