// The grid pane's party table.
#include "ui/grid/GridTable.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

#include "model/Legislature.h"
#include "ui/TextCodec.h"
#include "ui/grid/rules/GridRules.h"

namespace ui {

// Shows the lines and columns held by GridRules in a Qt table and hands what the user types back
// to them. The model keeps no cell data: it reads the rules at each request and is told of changes
// through BeginReshape, EndReshape, CellsChanged and ColumnTitleChanged. An edit runs from the
// delegate's CellEditor through setModelData and setData to CommitCell. The table reports the
// user's cell moves by cellFocused, while a move asked for by SetCurrentCell stays silent and
// waits for an open editor to close.
GridTableModel::GridTableModel(GridRules& rules_, QObject* parent) : QAbstractTableModel(parent), rules(rules_) {}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no lines; only the invisible root has them.
    return parent.isValid() ? 0 : rules.LineCount();
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rules.ColumnCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Both roles give the same text, so an editor starts from exactly what the cell shows; the
        // name comparison in setData depends on that.
        return ToQt(rules.CellText(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        if (index.column() == GridRules::kNameColumn)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The display role is answered here for lines too, because the base class would number them.
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return ToQt(rules.ColumnTitle(section));
    // The line marker of the empty line, where a new party's name goes.
    return section == rules.PartyLineCount() ? QStringLiteral("*") : QString();
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (rules.CellEditable(index.row(), index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString text = value.toString();
    // Without a matching party name below, these bytes of the typed text are what gets committed.
    std::string bytes = FromQt(text);
    // A name shown as the user sees it stands for that party's own bytes, so a
    // name that is not UTF-8 is neither rewritten by confirming it nor taken
    // for a new one when it is typed again.
    if (index.column() == GridRules::kNameColumn && rules.CurrentLegislature()) {
        for (const auto& [name, party] : rules.CurrentLegislature()->parties) {
            (void)party;
            if (ToQt(name) == text) {
                // A copy, so the bytes stay valid even if the commit changes the parties.
                bytes = name;
                break;
            }
        }
    }
    rules.CommitCell(index.row(), index.column(), bytes);
    // True says that the text was handed to the rules. No dataChanged is emitted here; views learn
    // of new contents through CellsChanged or a reshape.
    return true;
}

// Must be called before the rules change their lines or columns, with EndReshape after it: Qt
// requires the counts, read live from the rules, to change between the two. The index is where a
// new line or column will stand, or where the one to be removed stands now; a rebuild ignores it.
void GridTableModel::BeginReshape(GridSurface::Reshape reshape, int index)
{
    // Remembered so that EndReshape closes the same kind of change. There is one slot, so reshapes
    // cannot be nested.
    reshaping = reshape;
    switch (reshape) {
    case GridSurface::Reshape::Rebuild:
        beginResetModel();
        break;
    case GridSurface::Reshape::InsertLine:
        beginInsertRows({}, index, index);
        break;
    case GridSurface::Reshape::RemoveLine:
        beginRemoveRows({}, index, index);
        break;
    case GridSurface::Reshape::InsertColumn:
        beginInsertColumns({}, index, index);
        break;
    case GridSurface::Reshape::RemoveColumn:
        beginRemoveColumns({}, index, index);
        break;
    }
}

void GridTableModel::EndReshape()
{
    switch (reshaping) {
    case GridSurface::Reshape::Rebuild:
        endResetModel();
        break;
    case GridSurface::Reshape::InsertLine:
        endInsertRows();
        break;
    case GridSurface::Reshape::RemoveLine:
        endRemoveRows();
        break;
    case GridSurface::Reshape::InsertColumn:
        endInsertColumns();
        break;
    case GridSurface::Reshape::RemoveColumn:
        endRemoveColumns();
        break;
    }
}

// A negative line means the whole table with its column titles, a negative column the whole line.
// Positions past the end are ignored, and so is every call while the table has no lines or no
// columns.
void GridTableModel::CellsChanged(int line, int column)
{
    const int lastLine = rowCount() - 1;
    const int lastColumn = columnCount() - 1;
    if (lastLine < 0 || lastColumn < 0)
        return;
    if (line < 0) {
        emit dataChanged(index(0, 0), index(lastLine, lastColumn));
        emit headerDataChanged(Qt::Horizontal, 0, lastColumn);
        return;
    }
    if (line > lastLine)
        return;
    if (column < 0)
        emit dataChanged(index(line, 0), index(line, lastColumn));
    else if (column <= lastColumn)
        emit dataChanged(index(line, column), index(line, column));
}

void GridTableModel::ColumnTitleChanged(int column)
{
    if (column >= 0 && column < columnCount())
        emit headerDataChanged(Qt::Horizontal, column, column);
}

// A limit of 0 means none. The accepted text is the last one let through, and an edit that breaks
// the limit is undone by putting it back.
CellEditor::CellEditor(int limit_, QWidget* parent) : QLineEdit(parent), limit(limit_)
{
    setFrame(false);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& now) {
        // Only growth is refused, so a text already over the limit when shown can still be
        // shortened step by step.
        if (limit > 0 && now.size() > limit && now.size() > accepted.size()) {
            // setText leaves the cursor at the end, so its place is worked out first. With limit 5
            // and "abcde", typing x after b gives "abxcde" with the cursor at 3; the text grew by
            // 1, so the cursor returns to 2.
            const int cursor = cursorPosition() - static_cast<int>(now.size() - accepted.size());
            setText(accepted);
            setCursorPosition(std::max(cursor, 0));
            return;
        }
        accepted = now;
    });
}

void CellEditor::SetShown(const QString& text)
{
    // setText does not emit textEdited, so the accepted text has to be set by hand here; otherwise
    // the first refused key would bring back an older text.
    accepted = text;
    setText(text);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    (void)option;
    // Dimension columns keep 0, which leaves their length unlimited.
    int limit = 0;
    const char* name = "dimensionEditor";
    if (index.column() == GridRules::kNameColumn) {
        limit = GridRules::kNameLength;
        name = "nameEditor";
    } else if (index.column() == GridRules::kSeatsColumn) {
        limit = GridRules::kSeatsLength;
        name = "seatsEditor";
    }
    auto* editor = new CellEditor(limit, parent);
    editor->setObjectName(name);
    if (index.column() != GridRules::kNameColumn)
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* cell = qobject_cast<CellEditor*>(editor))
        cell->SetShown(index.data(Qt::EditRole).toString());
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* cell = qobject_cast<CellEditor*>(editor);
    if (!cell)
        return;
    // Raised while the model takes the text, since a refusal's box runs an event loop in which the
    // delayed commit from eventFilter may fire; it sees the flag and does not commit a second
    // time.
    committing = true;
    model->setData(index, cell->text(), Qt::EditRole);
    committing = false;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // A refused commit shows a box, which runs a loop of its own. Run from
    // inside the focus change (a menu opening takes the focus as it shows),
    // that loop closed the menu under the menu bar that was still opening it.
    auto* editor = qobject_cast<CellEditor*>(object);
    if (!editor || event->type() != QEvent::FocusOut)
        return QStyledItemDelegate::eventFilter(object, event);
    // One delayed commit is enough, however often the focus leaves before the timer fires.
    if (editor->property("commitPending").toBool())
        return false;
    editor->setProperty("commitPending", true);
    // The delay lets the focus change finish first. The QPointer turns null if the table deletes
    // the editor in the meantime.
    QTimer::singleShot(0, this, [this, cell = QPointer<CellEditor>(editor)] {
        if (!cell)
            return;
        cell->setProperty("commitPending", false);
        // Closed by the table meanwhile (another cell clicked), or being
        // committed by it, the cell is the table's; back in the cell or in its
        // own menu, the edit goes on.
        if (committing || !cell->isVisible())
            return;
        // Walking up the parents also finds the focus in a child of the editor, such as its
        // context menu.
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == cell)
                return;
        emit commitData(cell);
        // The commit's box may have closed the cell already.
        if (cell && cell->isVisible())
            emit closeEditor(cell, QAbstractItemDelegate::NoHint);
    });
    // False lets the editor handle the focus loss itself, while the base delegate's immediate
    // commit is skipped.
    return false;
}

GridTable::GridTable(QWidget* parent) : QTableView(parent)
{
    setObjectName("partyTable");
    // The view does not take ownership of a delegate, so the table is made its parent.
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setMinimumWidth(16);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
}

void GridTable::SetCurrentCell(int line, int column)
{
    // Moving now would disturb the open editor, so the target is kept for closeEditor; a later
    // request replaces an earlier one.
    if (Editing()) {
        pendingLine = line;
        pendingColumn = column;
        return;
    }
    // Also keeps the clamps below valid, as an empty table would give them an upper bound of -1.
    if (!model() || model()->rowCount() == 0 || model()->columnCount() == 0)
        return;
    line = std::clamp(line, 0, model()->rowCount() - 1);
    column = std::clamp(column, 0, model()->columnCount() - 1);
    // setCurrentIndex calls currentChanged before it returns, so the flag covers just this move
    // and cellFocused is not emitted for it.
    programmatic = true;
    setCurrentIndex(model()->index(line, column));
    programmatic = false;
}

void GridTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!programmatic && current.isValid())
        emit cellFocused(current.row(), current.column());
}

// Focus coming back does not change the current cell, so currentChanged stays quiet and the cell
// is announced from here.
void GridTable::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    if (currentIndex().isValid())
        emit cellFocused(currentIndex().row(), currentIndex().column());
}

void GridTable::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Without an editor Enter goes one line down and Shift+Enter one up; with one open the key is
    // left to the base class.
    if (enter && state() != QAbstractItemView::EditingState) {
        MoveCurrent(event->modifiers() & Qt::ShiftModifier ? -1 : 1, 0);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Enter in an editor arrives as SubmitModelCache and moves one line down; Tab and Shift+Tab arrive
// as the next and previous item and move one column.
void GridTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    int lines = 0;
    int columns = 0;
    switch (hint) {
    case QAbstractItemDelegate::SubmitModelCache:
        lines = 1;
        break;
    case QAbstractItemDelegate::EditNextItem:
        columns = 1;
        break;
    case QAbstractItemDelegate::EditPreviousItem:
        columns = -1;
        break;
    default:
        break;
    }
    // The next cell becomes current but is not opened for editing.
    QTableView::closeEditor(editor, lines || columns ? QAbstractItemDelegate::NoHint : hint);
    // Done after the base class has closed the editor, since SetCurrentCell would otherwise only
    // store the request again. A pendingLine of -1 means nothing waits.
    if (pendingLine >= 0) {
        const int line = pendingLine;
        pendingLine = -1;
        SetCurrentCell(line, pendingColumn);
    }
    if (lines || columns)
        MoveCurrent(lines, columns);
}

// Stops at the table's edges without wrapping: Tab in the last column stays there. The move counts
// as the user's, so a real change of cell emits cellFocused.
void GridTable::MoveCurrent(int lines, int columns)
{
    const QModelIndex current = currentIndex();
    if (!model() || !current.isValid())
        return;
    const int line = std::clamp(current.row() + lines, 0, model()->rowCount() - 1);
    const int column = std::clamp(current.column() + columns, 0, model()->columnCount() - 1);
    setCurrentIndex(model()->index(line, column));
}

} // namespace ui
