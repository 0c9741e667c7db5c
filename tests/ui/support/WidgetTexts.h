// The texts a user reads off a list, a chooser or a row of labels.
#pragma once

#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;

// The texts of a list's items; none without a list.
QStringList Items(const QListWidget* list);
// A chooser's entries.
QStringList Items(const QComboBox* chooser);
// The labels' texts in their order.
QStringList Texts(const QList<QLabel*>& labels);
