// A plain view of a document's legislatures: name, seats, quota and the sizes of its lists.
#include "ui/docs/LegislatureListView.h"

#include <QHeaderView>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "ui/TextCodec.h"

namespace ui {

// Lists a document's legislatures, one row each, and rebuilds the whole list on a notification
// from a fixed range of codes. The constructor sets up the columns, attaches the view and fills it
// once; from then on HandleNotification drives Refill. The document pointer is null once
// ReleaseDocument has run, and Refill then leaves the list empty.
LegislatureListView::LegislatureListView(DorvakDoc& document_) : document(&document_)
{
    setObjectName("legislatureList");
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHeaderLabels({"Legislature", "Seats", "Quota", "Dimensions", "Portfolios", "Parties"});
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < columnCount(); ++column) {
        header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    attachment = document->AttachView(this);
    Refill();
}

LegislatureListView::~LegislatureListView()
{
    ReleaseDocument();
}

void LegislatureListView::ReleaseDocument()
{
    // The destructor calls this too, so a null document marks the work as done and makes a second
    // call harmless.
    if (!document)
        return;
    attachment.Detach();
    document = nullptr;
    clear();
}

std::optional<bool> LegislatureListView::HandleNotification(int code, const NotifyArg&)
{
    // The test takes in both end codes and relies on the numeric order of the codes between them;
    // nullopt says the view has no answer.
    if (code < vnLegislatureAdded || code > vnPtfDimensionModified)
        return std::nullopt;
    Refill();
    return true;
}

void LegislatureListView::Refill()
{
    // Clearing deletes the old items, so the selection is lost and no item pointer may be kept
    // across a refill.
    clear();
    if (!document)
        return;
    for (const auto& [name, legislature] : document->Legislatures()) {
        // Passing the tree as parent appends the row and gives the tree ownership of it.
        auto* item = new QTreeWidgetItem(this);
        QString shown = ToQt(name);
        if (legislature->IsMaster())
            shown += "  (master)";
        item->setText(0, shown);
        item->setText(1, QString::number(legislature->totalSeats));
        item->setText(2, QString::number(legislature->WinningThreshold()));
        item->setText(3, QString::number(legislature->dimensions.size()));
        item->setText(4, QString::number(legislature->portfolios.size()));
        item->setText(5, QString::number(legislature->parties.size()));
        for (int column = 1; column < columnCount(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace ui
