// Delivery of view notifications.
#include "model/ViewNotification.h"

#include <algorithm>

#include "platform/Services.h"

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

DocumentBase::~DocumentBase() = default;

void DocumentBase::AttachView(DocumentView* view)
{
    if (view && std::find(views.begin(), views.end(), view) == views.end())
        views.push_back(view);
}

void DocumentBase::DetachView(DocumentView* view)
{
    std::erase(views, view);
}

bool DocumentBase::ViewsOnlyWatch() const
{
    return std::all_of(views.begin(), views.end(), [](const DocumentView* view) { return view->OnlyWatches(); });
}

bool DocumentBase::NotifyViews(int code, const NotifyArg& arg)
{
    if (!views.empty())
        CountOutsideCall();
    // A handler may close a view or open one; walk a snapshot and skip the ones gone.
    const std::vector<DocumentView*> snapshot = views;
    bool answer = true;
    for (DocumentView* view : snapshot) {
        if (std::find(views.begin(), views.end(), view) == views.end())
            continue;
        const std::optional<bool> handled = view->HandleNotification(code, arg);
        if (!handled)
            continue;
        answer = *handled;
        if (!answer)
            break;
    }
    return answer;
}
