// The grid pane's party table: an item model over the grid's rules, its cell editors and its keys.
#pragma once

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include "ui/grid/rules/GridRules.h"

namespace ui {

// Every cell is asked of the rules each time it is shown; a confirmed edit goes
// to the rules, which change the model and announce it.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit GridTableModel(GridRules& rules, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Lines and columns told one by one keep an open editor and the current
    // cell on their own; a rebuild starts afresh.
    void BeginReshape(GridSurface::Reshape reshape, int index);
    void EndReshape();
    void CellsChanged(int line, int column);
    void ColumnTitleChanged(int column);

  private:
    GridRules& rules;
    GridSurface::Reshape reshaping = GridSurface::Reshape::Rebuild;
};

// A line editor that refuses to grow beyond its limit but never cuts a longer
// text it was given.
class CellEditor : public QLineEdit {
    Q_OBJECT
  public:
    CellEditor(int limit, QWidget* parent);
    void SetShown(const QString& text);

  private:
    int limit;
    QString accepted;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  protected:
    // A cell the focus leaves is committed once the widget that took the
    // focus has settled, not from inside the change of focus.
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    // While a commit's box is up, the cell it commits is not committed again.
    mutable bool committing = false;
};

// Keys as in a spreadsheet: typing replaces a cell, Enter confirms and goes
// down a line, Tab confirms and goes right, Escape leaves the cell as it was.
class GridTable : public QTableView {
    Q_OBJECT
  public:
    explicit GridTable(QWidget* parent = nullptr);

    // Makes the cell the current one without telling the slider; out of range
    // values are brought within the table. While a cell is edited (its commit
    // adds a party, say) the cell becomes current once the editor has closed.
    void SetCurrentCell(int line, int column);
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

  signals:
    // The user made a cell the current one, or came back into the table.
    void cellFocused(int line, int column);

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    void MoveCurrent(int lines, int columns);

    bool programmatic = false;
    int pendingLine = -1;
    int pendingColumn = 0;
};

} // namespace ui
