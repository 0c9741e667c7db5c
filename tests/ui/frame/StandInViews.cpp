// The worksheet-like stand-in's menu: the "&Investigate" items with their command ids.
#include "ui/frame/StandInViews.h"

#include <QAction>

StandInView* StandInView::WorksheetLike(const QString& caption)
{
    const std::vector<std::pair<const char*, int>> items = {
        {"&All", 1707}, {"&Ideal points", 1713}, {"Status &Quo", 1710}, {"&Off lattice point", 1715},
        {"&DDM", 1712}, {"&Strong", 1711},       {"&Holdout", 1714},
    };
    std::set<int> handled = {2400, 2420};
    auto* view = new StandInView(caption, {});
    auto* menu = new QMenu("&Investigate");
    for (const auto& [label, id] : items) {
        QAction* action = menu->addAction(label);
        action->setData(id);
        handled.insert(id);
    }
    view->menus.append(menu);
    view->handled = handled;
    return view;
}
