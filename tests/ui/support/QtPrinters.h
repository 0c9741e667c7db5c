// How GoogleTest shows Qt's values in a failed check: texts as text, points, sizes and rectangles by their numbers.
#pragma once

#include <iosfwd>

class QPoint;
class QRect;
class QSize;
class QString;

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QPoint& point, std::ostream* out);
void PrintTo(const QSize& size, std::ostream* out);
void PrintTo(const QRect& rect, std::ostream* out);
