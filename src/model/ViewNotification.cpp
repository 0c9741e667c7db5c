// Delivery of view notifications.
#include "model/ViewNotification.h"

#include "model/DocumentBase.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/Services.h"

// Delivers change codes to the views attached to a document and governs how long each attachment
// lasts. A view joins through AttachView and leaves when its ViewAttachment is detached or
// destroyed; the attachment holds only a weak pointer to the document, so it can outlast it.
// NotifyViews calls the views in the order they joined until one answers false. ArgumentKind tells
// what a code carries: some codes are listed by name, and the rest carry an object only within one
// range.
NotifyArgKind ArgumentKind(int code)
{
    switch (code) {
    case vnStrongPoint:
    case vnStrongPointEmptyDorvak:
    case vnDDMPoint:
    case vnDDMPointEmptyDorvak:
    case vnHoldoutPoint:
    case vnDvkPoint:
    case vnStatusQuo:
        return NotifyArgKind::Point;
    case vnStrongStart:
    case vnDDMStart:
    case vnHoldoutStart:
    case vnTrackingChanged:
    case vnGraphRender:
    case vnDragMoved:
    case vnDvkStart:
    case vnTrackedPointMoved:
        return NotifyArgKind::None;
    default:
        return code >= vnLegislatureAdded && code <= vnCurrentPortfolio ? NotifyArgKind::Object : NotifyArgKind::None;
    }
}

DocumentView::~DocumentView() = default;

// self holds a pointer to this document and is handed out as weak pointers, which expire with it.
// A lasting strong copy elsewhere would make a destroyed document look alive to Detach.
DocumentBase::DocumentBase() : self(std::make_shared<DocumentBase*>(this)) {}

DocumentBase::~DocumentBase() = default;

ViewAttachment::ViewAttachment(std::weak_ptr<DocumentBase*> document_, DocumentView* view_)
    : document(std::move(document_)), view(view_)
{
}

ViewAttachment::ViewAttachment(ViewAttachment&& other) noexcept : document(std::move(other.document)), view(other.view)
{
    other.view = nullptr;
}

ViewAttachment& ViewAttachment::operator=(ViewAttachment&& other) noexcept
{
    if (this != &other) {
        // Without this the old view would stay in its document's list with no attachment left to
        // take it out.
        Detach();
        document = std::move(other.document);
        view = other.view;
        other.view = nullptr;
    }
    return *this;
}

ViewAttachment::~ViewAttachment()
{
    Detach();
}

void ViewAttachment::Detach()
{
    if (const std::shared_ptr<DocumentBase*> alive = document.lock())
        if (view)
            (*alive)->DetachView(view);
    document.reset();
    view = nullptr;
}

bool ViewAttachment::Attached() const
{
    return view && !document.expired();
}

ViewAttachment DocumentBase::AttachView(DocumentView* view)
{
    if (!view)
        return {};
    if (std::find(views.begin(), views.end(), view) == views.end())
        views.push_back(view);
    return ViewAttachment(self, view);
}

void DocumentBase::DetachView(DocumentView* view)
{
    std::erase(views, view);
}

// True as well when there are no views or no codes.
bool DocumentBase::ViewsOnlyWatch(const std::vector<int>& codes) const
{
    return std::all_of(views.begin(), views.end(), [&codes](const DocumentView* view) {
        return std::all_of(codes.begin(), codes.end(), [view](int code) { return view->OnlyWatches(code); });
    });
}

bool DocumentBase::NotifyViews(int code, const NotifyArg& arg)
{
    // A delivery is a call out of the core, after which a search reads the model
    // again, unless every view only watches this code and so changes nothing.
    if (std::any_of(views.begin(), views.end(), [code](const DocumentView* view) { return !view->OnlyWatches(code); }))
        CountOutsideCall();
    // A handler may close a view or open one; walk a snapshot and skip the ones
    // gone. A few views, the usual case, are copied without allocating.
    constexpr std::size_t kFew = 8;
    std::array<DocumentView*, kFew> few{};
    std::vector<DocumentView*> many;
    DocumentView* const* first = few.data();
    const std::size_t count = views.size();
    if (count <= kFew) {
        std::copy(views.begin(), views.end(), few.begin());
    } else {
        many = views;
        first = many.data();
    }
    bool answer = true;
    for (DocumentView* view : std::span<DocumentView* const>(first, count)) {
        // The pointer is looked up before it is used, since an earlier handler may have destroyed
        // the view. A view opened during the delivery is not in the snapshot and does not get this
        // code.
        if (std::find(views.begin(), views.end(), view) == views.end())
            continue;
        // An empty result leaves the answer as it was, so it is true when nobody handles the code.
        // With results empty, true, false, the answer is false and later views are not called.
        const std::optional<bool> handled = view->HandleNotification(code, arg);
        if (!handled)
            continue;
        answer = *handled;
        if (!answer)
            break;
    }
    return answer;
}
