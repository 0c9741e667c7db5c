// Qt's values as GoogleTest shows them.
#include "ui/support/QtPrinters.h"

#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds these overloads by argument-dependent lookup when it prints the operands of a
// failed check; a text goes through GoogleTest's own string printer and so comes out quoted, the
// geometry as bare numbers.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << ::testing::PrintToString(text.toStdString());
}

void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}

void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << " x " << size.height();
}

void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.width() << " x " << rect.height() << " at (" << rect.x() << ", " << rect.y() << ")";
}
