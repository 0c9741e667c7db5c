// Exact name entries, plain labels, OK and Cancel, and rows that scroll.
#include "ui/forms/FormParts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace ui {

// Builds the widgets and text layout that several dialogs share. Names travel as bytes: NameData
// wraps them for an entry's data and NameFromData unwraps them, so a lookup uses the stored bytes
// and not the displayed text. FitText measures with the label's own font and hands its lines to
// BreakAtBlanks when one is too wide. RowsArea takes its size hints from the rows widget, with
// HeightFor turning a number of rows into a share of that widget's height.
QVariant NameData(const std::string& name)
{
    return QByteArray(name.data(), static_cast<qsizetype>(name.size()));
}

std::string NameFromData(const QVariant& data)
{
    const QByteArray bytes = data.toByteArray();
    // The explicit size keeps a zero byte inside a name from ending it early; an invalid QVariant
    // gives an empty name.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

namespace {

// The line broken at blanks into lines of at most width, a word longer than
// that standing alone on its line.
QString BreakAtBlanks(const QString& line, const QFontMetrics& metrics, int width)
{
    QString broken;
    QString current;
    for (const QString& word : line.split(u' ')) {
        const QString longer = current.isEmpty() ? word : current + u' ' + word;
        // With room for ten equal characters, "aaaa bbbb cccc" becomes "aaaa bbbb" and "cccc". The
        // test for an empty current keeps an overlong first word from leaving a blank line above
        // it.
        if (!current.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            broken += current + u'\n';
            current = word;
        } else {
            current = longer;
        }
    }
    return broken + current;
}

} // namespace

void FitText(QLabel* label, int leastWidth)
{
    label->setWordWrap(false);
    const QFontMetrics metrics = label->fontMetrics();
    const QStringList lines = label->text().split(u'\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen* screen = label->screen();
    // Without a screen the widest line is itself the limit, so nothing gets broken. A leastWidth
    // above three quarters of the screen wins.
    const int most = std::max(leastWidth, screen ? screen->availableGeometry().width() * 3 / 4 : widest);
    if (widest > most) {
        QStringList broken;
        for (const QString& line : lines)
            broken << BreakAtBlanks(line, metrics, most);
        label->setText(broken.join(u'\n'));
    }
    // A label that does not wrap asks for room for every line of its text.
    label->setMinimumWidth(std::max(leastWidth, label->sizeHint().width()));
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // SelectPartySetDialog finds this box by its object name to set the tab order.
    buttons->setObjectName("buttons");
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // QDialog::accept is virtual, so InputDialog's override runs its check before the dialog
    // closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

RowsArea::RowsArea(QWidget* rows, int rowCount_, int visibleRows_, QWidget* parent)
    : QScrollArea(parent), rowCount(rowCount_), visibleRows(visibleRows_)
{
    setObjectName("rows");
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area owns rows from here on, and the size hints reach it through widget().
    setWidget(rows);
}

int RowsArea::HeightFor(int rowsShown) const
{
    const int full = widget()->sizeHint().height();
    if (rowCount <= 0)
        return 0;
    if (rowsShown >= rowCount)
        return full;
    // Counts the rows as equally high: 8 of 20 rows that need 600 pixels get 600 * 8 / 20 = 240.
    return full * rowsShown / rowCount;
}

QSize RowsArea::sizeHint() const
{
    // The scroll bar's width is always included, so that the bar takes no room from the rows when
    // it appears.
    const int width = widget()->sizeHint().width() + verticalScrollBar()->sizeHint().width();
    return {width, HeightFor(visibleRows)};
}

QSize RowsArea::minimumSizeHint() const
{
    const int width = widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width();
    return {width, HeightFor(std::min(rowCount, 1))};
}

} // namespace ui
