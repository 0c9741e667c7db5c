// Small pieces the forms and the input dialogs share: exact name entries, plain labels, OK and Cancel, rows that
// scroll.
#pragma once

#include <QByteArray>
#include <QScrollArea>
#include <QString>
#include <QVariant>

#include <string>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QWidget;

namespace ui {

// An entry shows a name decoded for the eye but keeps its bytes, so that what the
// user picks is looked up exactly, whatever its character set.
QVariant NameData(const std::string& name);
std::string NameFromData(const QVariant& data);

// A plain label: the text is never read as rich text.
QLabel* PlainLabel(const QString& text, QWidget* parent);

// Lays a label's text out for its dialog to grow around: every line whole
// where it fits in three quarters of the screen's width, a longer one broken
// at blanks only (never at a hyphen) to that width; the label at least
// leastWidth wide.
void FitText(QLabel* label, int leastWidth);

// OK and Cancel wired to the dialog's accept and reject; OK is the default button.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

// Rows that may not fit: they scroll vertically, and the area asks for room for
// at most visibleRows of them, at least for one.
class RowsArea : public QScrollArea {
  public:
    RowsArea(QWidget* rows, int rowCount, int visibleRows, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  private:
    int HeightFor(int rowsShown) const;

    int rowCount;
    int visibleRows;
};

} // namespace ui
