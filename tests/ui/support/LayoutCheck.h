// What a user sees wrong in a window as it is laid out: texts cut, texts over buttons or over each other.
#pragma once

#include <QRect>
#include <QStringList>

class QLabel;
class QWidget;

// Where each label and button shown in window draws its text, in window
// coordinates, measured with the widget's own font and style.
struct DrawnText {
    const QWidget* widget;
    QRect text;
    // The text's room: a label's contents, a button's contents.
    QRect room;
    bool isLabel;
};
QList<DrawnText> DrawnTexts(const QWidget& window);

// The lines a label draws, as its width breaks them.
QStringList DrawnLines(const QLabel& label);

// One line per fault, naming the widgets by their texts: a text larger than
// its room or reaching out of the window, a label's text meeting a button or
// another label's text, two buttons meeting, a word broken at its hyphen. Widgets inside a scrolled area
// are measured against their own room only.
QStringList LayoutFaults(const QWidget& window);

// The visible push buttons of window, in reading order (top to bottom, then
// left to right), by their texts without mnemonics.
QStringList ButtonsInReadingOrder(const QWidget& window);
