// The stand-in of the tree pane: a list of legislatures that chooses the current one.
#include "ui/worksheet/StandInPanes.h"

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "ui/TextCodec.h"

namespace ui {

// Shows the document's legislatures as rows and keeps the choice of the current one in step with
// the document. Each row carries its legislature's pointer, by which a click is turned into an
// announcement and ItemOf finds a row again. The choice makes a round trip: Announce sends
// vnCurrentLegislature through the document, and only the handler of that code sets current and
// moves the selection.
LegislaturePane::LegislaturePane(DorvakDoc& document_, QWidget* parent) : QTreeWidget(parent), document(document_)
{
    setObjectName("treePane");
    setHeaderLabel("Legislatures");
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The place may be narrower than the list likes.
    setMinimumWidth(0);
    attachment = document.AttachView(this);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        auto* clicked = static_cast<Legislature*>(item->data(0, Qt::UserRole).value<void*>());
        if (clicked && clicked != current)
            Announce(clicked);
    });
}

LegislaturePane::~LegislaturePane() = default;

void LegislaturePane::SetupPane()
{
    // The rows must be there before the announcements, since each one comes back to select its
    // row.
    Refill();
    for (const auto& [name, legislature] : document.Legislatures())
        if (legislature)
            Announce(legislature);
}

void LegislaturePane::Announce(Legislature* legislature)
{
    document.NotifyViews(vnCurrentLegislature, legislature);
}

std::optional<bool> LegislaturePane::HandleNotification(int code, const NotifyArg& arg)
{
    switch (code) {
    case vnLegislatureAdded:
        Refill();
        Announce(dynamic_cast<Legislature*>(arg.object));
        return true;
    case vnLegislatureDeleted:
        // Forgotten before Refill, which would otherwise look for a row of the deleted legislature
        // to select.
        if (arg.object == static_cast<EditObject*>(current))
            current = nullptr;
        Refill();
        return true;
    case vnLegislatureModified:
        Refill();
        return true;
    case vnCurrentLegislature:
        current = dynamic_cast<Legislature*>(arg.object);
        if (QTreeWidgetItem* item = ItemOf(current))
            setCurrentItem(item);
        else
            clearSelection();
        return true;
    default:
        return std::nullopt;
    }
}

void LegislaturePane::Refill()
{
    // This deletes the rows and the selection with them, so the current row is selected again at
    // the end. Selecting by code does not emit itemClicked, so a refill announces nothing.
    clear();
    for (const auto& [name, legislature] : document.Legislatures()) {
        if (!legislature)
            continue;
        auto* item = new QTreeWidgetItem(this);
        item->setText(0, ToQt(name));
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(legislature)));
    }
    if (QTreeWidgetItem* item = ItemOf(current))
        setCurrentItem(item);
}

QTreeWidgetItem* LegislaturePane::ItemOf(const Legislature* legislature) const
{
    // A null legislature ends the loop before its first step, so no current legislature means no
    // row.
    for (int i = 0; legislature && i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == legislature)
            return topLevelItem(i);
    return nullptr;
}

} // namespace ui
