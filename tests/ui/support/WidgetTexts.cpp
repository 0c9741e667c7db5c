// The texts of lists, choosers and labels.
#include "ui/support/WidgetTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

// Reads the texts in display order by index; the list overload takes null and gives no texts,
// while the chooser and the labels must not be null.
QStringList Items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList Items(const QComboBox* chooser)
{
    QStringList items;
    for (int i = 0; i < chooser->count(); ++i)
        items << chooser->itemText(i);
    return items;
}

QStringList Texts(const QList<QLabel*>& labels)
{
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}
