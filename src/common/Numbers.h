// Number forms of the files and fields, independent of the C locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the longest prefix of text that forms a decimal number, after leading
// white space: optional sign, digits with an optional ".", an optional exponent.
// Gives 0.0 when there is none; "nan", "inf" and hexadecimal are never numbers.
// used, when given, receives the count of characters read (0 when none).
double ScanDouble(const std::string& text, std::size_t* used = nullptr);

// Reads a decimal integer from the start of text after leading white space (an
// optional sign and the digits up to the first other character); 0 when text
// does not begin with one. Values beyond 32 bits saturate, as the old run-time's did.
std::int32_t ScanLong(const std::string& text, std::size_t* used = nullptr);

// The whole text, apart from white space around it, must be a number.
bool ParseDouble(const std::string& text, double& value);
bool ParseLong(const std::string& text, std::int32_t& value);

// printf's %.<precision>g: shortest of fixed and exponent form, exponent of two
// digits at least.
std::string FormatG(double value, int precision = 6);

// printf's %.<decimals>f: the exact binary value rounded, ties to even.
std::string FormatFixed(double value, int decimals);
