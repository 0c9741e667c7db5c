// Pieces the simulation's forms share: the modal frame, the fixed-pitch listing, the bytes of an edited field.
#pragma once

#include <QFont>
#include <QString>
#include <string>
#include <vector>

class QDialog;
class QDialogButtonBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace ui {

// An application-modal dialog with this caption; the core's dialogs have no
// parent window.
void PrepareModal(QDialog& dialog, const char* caption);

// The closing buttons of a dialog, with the texts the core gives them: the
// accepting one is the default (Enter), the rejecting one, when there is one,
// answers Escape too. Accepting only calls accept; the form connects its rule.
QDialogButtonBox* NewClosingButtons(QDialog& dialog, const char* acceptText, const char* rejectText);

// A width for a field that shows its whole text, within 20 to 80 of the
// font's average characters, and no less than columns of them; a longer text
// scrolls inside the field.
int FieldWidth(const QLineEdit& field, int columns);

// The text with every TAB expanded to the next stop, the stops eight columns
// apart as a list box sets them when it is given none.
QString ExpandTabs(const QString& text);

// The listings' font: 10 points of the desktop's fixed font, or of another
// family of the machine when that one's letters, digits and blanks do not all
// take the same room.
QFont ListingFont();

// A list of lines in the listing font, one item per line in the given order;
// it scrolls both ways when the lines do not fit.
QListWidget* NewListing(QWidget* parent, const std::vector<std::string>& lines);

// What a text field holds now, as the core keeps it: the shown bytes themselves
// when the text is unchanged, so that bytes that are not UTF-8 survive being
// shown; otherwise the typed text as UTF-8.
std::string EditedBytes(const std::string& shown, const QString& now);

// The answer of a finished dialog: AnswerOk when it was accepted.
int Answer(int dialogResult);

} // namespace ui
