// The worksheet's right pane: table, mode button and slider over the grid's rules.
#include "ui/grid/GridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>

#include <algorithm>

#include "document/DorvakDoc.h"
#include "ui/TextCodec.h"
#include "ui/grid/GridSlider.h"
#include "ui/grid/GridTable.h"

namespace ui {

// The rules are built first and get this view as their surface while the child pointers are still
// unset, so their constructor must not draw through it. Attaching comes last, because a
// notification leads through the rules to the surface methods, which use the table, slider, button
// and model without a null check.
GridView::GridView(DorvakDoc& document, QWidget* parent) : QWidget(parent), rules(document, *this)
{
    setObjectName("gridView");
    modeButton = new QPushButton(QString::fromLatin1(GridRules::kPositionsCaption), this);
    modeButton->setObjectName("modeButton");
    slider = new GridSlider(this);
    table = new GridTable(this);
    model = new GridTableModel(rules, this);
    table->setModel(model);

    connect(modeButton, &QPushButton::clicked, this, [this] { rules.ToggleMode(); });
    connect(slider, &QSlider::valueChanged, this, &GridView::SliderValueChanged);
    connect(slider, &QSlider::sliderReleased, this, &GridView::SliderReleased);
    connect(table, &GridTable::cellFocused, this, [this](int line, int column) { rules.CellFocused(line, column); });
    connect(qApp, &QApplication::focusChanged, this, &GridView::FocusChanged);

    attachment = document.AttachView(this);
}

GridView::~GridView()
{
    // The attachment's own destructor would run after this body, when the children are already
    // deleted, so the view leaves the document here first.
    attachment.Detach();
    // The children go while the rules still stand, and without telling them.
    QObject::disconnect(qApp, nullptr, this, nullptr);
    // Left to QWidget, the children would be deleted after the members, and the model would
    // outlive the rules it was built on. The table goes before the model it shows.
    delete table;
    delete slider;
    delete modeButton;
    delete model;
}

std::optional<bool> GridView::HandleNotification(int code, const NotifyArg& arg)
{
    return rules.HandleNotification(code, arg.object);
}

bool GridView::OnlyWatches(int code) const
{
    (void)code;
    return true;
}

QSize GridView::sizeHint() const
{
    return {375, 325};
}

// The slider takes what the button leaves of the first row, and the table the rest below. With a
// button of 80 by 24 in a pane of 375 by 325, the slider starts at 83 and is 291 wide, and the
// table starts at 26 and is 299 high. The zero floors keep a tiny pane from giving negative sizes.
void GridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize button = modeButton->sizeHint();
    const int w = width();
    const int h = height();
    modeButton->setGeometry(1, 1, button.width(), button.height());
    slider->setGeometry(button.width() + 3, 2, std::max(w - button.width() - 4, 0), button.height());
    table->setGeometry(0, button.height() + 2, w, std::max(h - (button.height() + 2), 0));
}

// Pairs with EndReshape, which needs the kind and the column stored here. The column is read
// before the model is told, since a reshape can take the current cell away.
void GridView::BeginReshape(Reshape reshape, int index)
{
    reshaping = reshape;
    const QModelIndex current = table->currentIndex();
    savedColumn = current.isValid() ? current.column() : 0;
    model->BeginReshape(reshape, index);
}

void GridView::EndReshape()
{
    model->EndReshape();
    // A rebuild measures the columns afresh, with floors of 120 and 56 pixels, and goes back to
    // the first line in the saved column. An insertion sizes just the last column, so widths the
    // user has set elsewhere stay.
    if (reshaping == Reshape::Rebuild) {
        table->resizeColumnsToContents();
        table->setColumnWidth(GridRules::kNameColumn, std::max(table->columnWidth(GridRules::kNameColumn), 120));
        for (int column = GridRules::kSeatsColumn; column < model->columnCount(); ++column)
            table->setColumnWidth(column, std::max(table->columnWidth(column), 56));
        table->SetCurrentCell(0, savedColumn);
    } else if (reshaping == Reshape::InsertColumn) {
        const int column = model->columnCount() - 1;
        table->resizeColumnToContents(column);
        table->setColumnWidth(column, std::max(table->columnWidth(column), 56));
    }
}

void GridView::CellsChanged(int line, int column)
{
    model->CellsChanged(line, column);
}

void GridView::ColumnTitleChanged(int column)
{
    model->ColumnTitleChanged(column);
    table->resizeColumnToContents(column);
}

void GridView::SelectLine(int line)
{
    const QModelIndex current = table->currentIndex();
    table->SetCurrentCell(line, current.isValid() ? current.column() : 0);
    table->scrollTo(table->currentIndex());
}

void GridView::ShowSliderValue(const std::string& label, int position)
{
    showing = true;
    // setValue emits valueChanged before it returns, so the flag has to be up around this call and
    // down right after it.
    slider->setValue(position);
    showing = false;
    slider->SetLabel(ToQt(label));
}

void GridView::ShowMode(bool positions)
{
    modeButton->setText(QString::fromLatin1(positions ? GridRules::kPositionsCaption : GridRules::kSaliencesCaption));
}

void GridView::SliderValueChanged(int position)
{
    if (showing || stopping)
        return;
    // A change with the thumb held down is part of a drag; one from the keyboard or the wheel is a
    // complete step.
    const auto move = slider->isSliderDown() ? GridRules::SliderMove::DragStep : GridRules::SliderMove::Step;
    AfterSliderMove(rules.MoveSlider(position, move));
}

void GridView::SliderReleased()
{
    if (stopping)
        return;
    AfterSliderMove(rules.MoveSlider(slider->value(), GridRules::SliderMove::Release));
}

void GridView::AfterSliderMove(GridRules::SliderOutcome outcome)
{
    // A deferred move leaves the thumb under the user's hand; putting it back now would fight the
    // drag.
    if (outcome == GridRules::SliderOutcome::Deferred)
        return;
    if (outcome == GridRules::SliderOutcome::Refused) {
        // One box per refused drag: the thumb is let go at once.
        stopping = true;
        slider->StopDrag();
        stopping = false;
    }
    // The thumb where the model now stands; a move that wrote nothing goes back.
    rules.ReshowSlider();
}

bool GridView::InTable(const QWidget* widget) const
{
    // The focus may sit on a child of the table, such as an open cell editor, so descendants count
    // too.
    return widget && (widget == table || table->isAncestorOf(widget));
}

void GridView::FocusChanged(QWidget* old, QWidget* now)
{
    if (!InTable(old) || InTable(now))
        return;
    // Going to the slider or the mode button keeps what the slider shows; so does
    // a box or another window, after which the focus comes back.
    if (!now || now == slider || now == modeButton || now->window() != window())
        return;
    rules.ClearSlider();
}

} // namespace ui
