// Conversion between the core's byte strings and Qt's text.
#pragma once

#include <QString>
#include <string>

// Bytes shown as UTF-8 where they are valid, else as Windows-1252.
QString ToQt(const std::string& bytes);

// What the user typed, stored as UTF-8.
std::string FromQt(const QString& text);
