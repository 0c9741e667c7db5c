// The stand-ins of the tree and grid panes: a list of legislatures that chooses the current one, a table of parties.
#include "ui/worksheet/StandInPanes.h"

#include <QHeaderView>

#include "common/Numbers.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "ui/TextCodec.h"

namespace ui {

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
    for (int i = 0; legislature && i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->data(0, Qt::UserRole).value<void*>() == legislature)
            return topLevelItem(i);
    return nullptr;
}

PartiesPane::PartiesPane(DorvakDoc& document, QWidget* parent) : QTableWidget(parent)
{
    setObjectName("gridPane");
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setMinimumWidth(0);
    attachment = document.AttachView(this);
    Refill();
}

PartiesPane::~PartiesPane() = default;

std::optional<bool> PartiesPane::HandleNotification(int code, const NotifyArg& arg)
{
    if (code == vnCurrentLegislature) {
        legislature = dynamic_cast<Legislature*>(arg.object);
        Refill();
        return true;
    }
    if (code == vnLegislatureDeleted && arg.object == static_cast<EditObject*>(legislature)) {
        legislature = nullptr;
        Refill();
        return true;
    }
    if (code >= vnLegislatureModified && code <= vnPtfDimensionModified) {
        Refill();
        return true;
    }
    return std::nullopt;
}

void PartiesPane::Refill()
{
    clear();
    setRowCount(0);
    QStringList heads = {"Party", "Seats"};
    if (!legislature) {
        setColumnCount(heads.size());
        setHorizontalHeaderLabels(heads);
        return;
    }
    std::vector<Dimension*> dimensions;
    for (const auto& [name, dimension] : legislature->dimensions)
        if (dimension) {
            dimensions.push_back(dimension);
            heads << ToQt(name) << "Salience";
        }
    setColumnCount(heads.size());
    setHorizontalHeaderLabels(heads);
    const double low = legislature->rangeMin;
    const double span = legislature->rangeMax - legislature->rangeMin;
    const auto cell = [this](int row, int column, const QString& text, bool number) {
        auto* item = new QTableWidgetItem(text);
        if (number)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, item);
    };
    for (const auto& [name, party] : legislature->parties) {
        if (!party)
            continue;
        const int row = rowCount();
        insertRow(row);
        cell(row, 0, ToQt(name), false);
        cell(row, 1, QString::number(party->seats), true);
        for (std::size_t k = 0; k < dimensions.size(); ++k) {
            const Locus* locus = party->FindLocus(dimensions[k]);
            const int column = 2 + 2 * static_cast<int>(k);
            cell(row, column, locus ? QString::fromStdString(FormatFixed(low + locus->position * span, 2)) : "", true);
            cell(row, column + 1, locus ? QString::fromStdString(FormatFixed(locus->salience, 2)) : "", true);
        }
    }
    resizeColumnsToContents();
}

} // namespace ui
