// Small helpers the forms share: sizes in dialog units, and fields that keep the bytes they were filled with.
#pragma once

#include <QLineEdit>
#include <QWidget>

#include <string>

#include "ui/TextCodec.h"

namespace ui {

// A quarter of the font's average character width across, an eighth of its
// height down, as the old dialog resources measured.
inline int DialogUnitsAcross(const QWidget* widget, int units)
{
    return widget->fontMetrics().averageCharWidth() * units / 4;
}

inline int DialogUnitsDown(const QWidget* widget, int units)
{
    return widget->fontMetrics().height() * units / 8;
}

// Shows bytes in a field, unless it shows them already (so the cursor stays put).
inline void ShowText(QLineEdit* field, const std::string& bytes)
{
    const QString text = ToQt(bytes);
    if (field->text() != text)
        field->setText(text);
}

// Takes what the user typed into bytes. A text still as shown keeps its
// original bytes: a Windows-1252 text is not rewritten as UTF-8 by showing it.
inline void TakeText(const QLineEdit* field, std::string& bytes)
{
    if (field->text() != ToQt(bytes))
        bytes = FromQt(field->text());
}

} // namespace ui
