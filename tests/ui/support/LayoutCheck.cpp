// Measures where labels and buttons draw their texts, as their style draws them, and finds what meets or is cut.
#include "ui/support/LayoutCheck.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

QString Plain(QString text)
{
    // Drops each ampersand that no other follows, so a doubled one leaves one behind: "Save &&
    // &Close" becomes "Save & Close".
    return text.remove(QRegularExpression("&(?!&)"));
}

QString Name(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return QString("label \"%1\"").arg(label->text().left(40));
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QString("button \"%1\"").arg(Plain(button->text()));
    return widget->objectName();
}

QRect InWindow(const QWidget* widget, const QRect& rect, const QWidget& window)
{
    // Mapping the corner is enough, as a child widget is shifted but not scaled within its window.
    return {widget->mapTo(&window, rect.topLeft()), rect.size()};
}

bool InScrolledArea(const QWidget* widget, const QWidget& window)
{
    // A scroll area's contents hang below its viewport, not directly below the area. The climb
    // therefore looks for an ancestor that is its parent's viewport; a widget beside the viewport
    // does not count.
    for (const QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
            area && area->viewport() == up)
            return true;
    return false;
}

bool Shown(const QWidget* widget, const QWidget& window)
{
    // Visibility is judged relative to the window, so a window that has not itself been shown can
    // be measured, while widgets on hidden pages drop out.
    return widget->isVisibleTo(&window) && !widget->size().isEmpty();
}

bool LabelIsRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The text's rectangle in the label's own coordinates, as QLabel lays it out.
QRect LabelText(const QLabel* label, QRect& room)
{
    room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (LabelIsRichText(label)) {
        // A rich text fills its width and is as high as its document.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setHtml(label->text());
        // A document has a margin of its own by default, which would make the text look larger
        // than the label draws it.
        document.setDocumentMargin(0);
        if (label->wordWrap())
            document.setTextWidth(room.width());
        return QRect(room.topLeft(), document.size().toSize());
    }
    int flags = int(label->alignment()) | Qt::TextExpandTabs;
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // Without a buddy QLabel draws an ampersand as a character, so it must count towards the
    // width; with one it becomes an underline.
    flags |= label->buddy() ? Qt::TextShowMnemonic : 0;
    // The rectangle is not clipped to the room. It grows past it when the text does not fit, which
    // is how LayoutFaults sees a cut text.
    return label->fontMetrics().boundingRect(room, flags, label->text());
}

QRect ButtonText(const QAbstractButton* button, QRect& room)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    int flags = Qt::AlignCenter;
    if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        flags = Qt::AlignLeft | Qt::AlignVCenter;
    }
    room = button->style()->subElementRect(contents, &option, button);
    // The icon's width plus 4 pixels comes off the left of the room: with a 16 pixel icon the text
    // has 20 pixels less and is centred in what remains.
    if (!option.icon.isNull())
        room.adjust(option.iconSize.width() + 4, 0, 0, 0);
    return button->fontMetrics().boundingRect(room, flags | Qt::TextShowMnemonic, button->text());
}

} // namespace

QStringList DrawnLines(const QLabel& label)
{
    QRect room;
    // Called for the room alone, whose width decides the breaks. The text is then handled as
    // plain, so markup would come out as literal characters; LayoutFaults skips rich labels before
    // asking.
    LabelText(&label, room);
    QStringList lines;
    for (const QString& paragraph : label.text().split('\n')) {
        if (!label.wordWrap()) {
            lines << paragraph;
            continue;
        }
        // As QPainter lays out a text that it may break at words.
        QTextLayout layout(paragraph, label.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the line's start and length are read, since it
            // settles how much text the line takes and where the next one begins.
            line.setLineWidth(room.width());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

QList<DrawnText> DrawnTexts(const QWidget& window)
{
    QList<DrawnText> texts;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!Shown(label, window) || label->text().isEmpty())
            continue;
        QRect room;
        const QRect text = LabelText(label, room);
        texts.append({label, InWindow(label, text, window), InWindow(label, room, window), true});
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Tool buttons are left out, so LayoutFaults reports neither cut texts nor overlaps for
        // them.
        if (!Shown(button, window) || qobject_cast<const QToolButton*>(button) || button->text().isEmpty())
            continue;
        QRect room;
        const QRect text = ButtonText(button, room);
        texts.append({button, InWindow(button, text, window), InWindow(button, room, window), false});
    }
    return texts;
}

QStringList LayoutFaults(const QWidget& window)
{
    QStringList faults;
    const QList<DrawnText> texts = DrawnTexts(window);
    const QRect inside = window.rect();
    for (const DrawnText& drawn : texts) {
        // Position counts as well as size. A text of 120 x 16 in a room of 100 x 16 is reported as
        // cut, and is then not also reported as reaching out of the window.
        if (!drawn.room.contains(drawn.text))
            faults << QString("%1 is cut: it needs %2 x %3, has %4 x %5")
                          .arg(Name(drawn.widget))
                          .arg(drawn.text.width())
                          .arg(drawn.text.height())
                          .arg(drawn.room.width())
                          .arg(drawn.room.height());
        else if (!InScrolledArea(drawn.widget, window) && !inside.contains(drawn.text))
            faults << QString("%1 reaches out of the window").arg(Name(drawn.widget));
    }
    // A word is never broken at its hyphen: "non-" on one line, "empty" on the next.
    for (const DrawnText& drawn : texts) {
        const auto* label = qobject_cast<const QLabel*>(drawn.widget);
        if (!label || !label->wordWrap() || LabelIsRichText(label))
            continue;
        const QStringList lines = DrawnLines(*label);
        // The lines "may be non-" and "empty here" give the last word of the first and the first
        // word of the second, reported as "non-empty". A following line that starts with a digit
        // or a sign is no fault.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].trimmed().endsWith('-') && !lines[i + 1].isEmpty() && lines[i + 1].front().isLetter())
                faults << QString("%1 breaks \"%2\" at its hyphen")
                              .arg(Name(label), lines[i].trimmed().section(' ', -1) + lines[i + 1].section(' ', 0, 0));
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const DrawnText& a = texts[i];
            const DrawnText& b = texts[j];
            // A widget lying inside another overlaps it by design, so such pairs are not compared.
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
                continue;
            // A label is often stretched over empty space, so just its drawn text counts, while a
            // button counts with its whole frame. Areas must share a pixel to meet: buttons
            // spanning x 0 to 79 and 80 to 159 do not.
            const QRect aArea = a.isLabel ? a.text : InWindow(a.widget, a.widget->rect(), window);
            const QRect bArea = b.isLabel ? b.text : InWindow(b.widget, b.widget->rect(), window);
            if (aArea.intersects(bArea))
                faults << QString("%1 meets %2").arg(Name(a.widget), Name(b.widget));
        }
    }
    return faults;
}

QStringList ButtonsInReadingOrder(const QWidget& window)
{
    struct Placed {
        const QPushButton* button;
        QPoint at;
        int middle;
    };
    std::vector<Placed> buttons;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (Shown(button, window)) {
            const QPoint at = button->mapTo(&window, QPoint(0, 0));
            // Middles are compared because buttons of one row may differ in height: tops 10 and 8
            // with heights 24 and 30 give middles 22 and 23, one row.
            buttons.push_back({button, at, at.y() + button->height() / 2});
        }
    std::sort(buttons.begin(), buttons.end(), [](const Placed& a, const Placed& b) { return a.middle < b.middle; });
    // A row: buttons whose vertical middles lie within a few pixels of its first.
    QStringList names;
    for (std::size_t first = 0; first < buttons.size();) {
        std::size_t end = first;
        // Measured from the row's first button, not the previous one, so a row cannot creep
        // downwards: middles 20, 23 and 26 make a row of two and a new row at 26. The first button
        // always matches itself, so each pass advances.
        while (end < buttons.size() && buttons[end].middle - buttons[first].middle <= 4)
            ++end;
        // The earlier sort went by height alone, so each row found is put in order from the left
        // here.
        std::sort(buttons.begin() + static_cast<std::ptrdiff_t>(first),
                  buttons.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const Placed& a, const Placed& b) { return a.at.x() < b.at.x(); });
        for (std::size_t i = first; i < end; ++i)
            names << Plain(buttons[i].button->text());
        first = end;
    }
    return names;
}
