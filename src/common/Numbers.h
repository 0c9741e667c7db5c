// Number forms of the files and fields, independent of the C locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Every number read from a file or typed by the user goes through these: the
// data file and the random data file, the dialog fields, and the values of the
// initialisation file when they are used (numeric preferences are read with
// ScanLong or ParseLong, never converted by the file's own reader). None of them
// ever gives an infinity or a NaN.

// Reads the longest prefix of text that forms a decimal number, after leading
// white space: optional sign, digits with an optional ".", an optional exponent.
// Gives 0.0 when there is none; "nan", "inf" and hexadecimal are never numbers,
// and neither is a number beyond the range of a double ("1e400"), which also
// gives 0.0. used, when given, receives the count of characters read (0 when none);
// beyondRange, when given, whether the number was one beyond the range.
double ScanDouble(const std::string& text, std::size_t* used = nullptr, bool* beyondRange = nullptr);

// True when text begins, as ScanDouble reads it, with a number beyond the range
// of a double: one that cannot be read, where a reader must say so rather than
// take 0 for it. A number too small to tell from 0 is not beyond the range.
bool BeyondDoubleRange(const std::string& text);
// ScanDouble and BeyondDoubleRange of the same text, read once.
double ScanDouble(std::string_view text, bool& beyondRange);

// Reads a decimal integer from the start of text after leading white space (an
// optional sign and the digits up to the first other character); 0 when text
// does not begin with one. Values beyond 32 bits saturate, as the old run-time's did.
std::int32_t ScanLong(const std::string& text, std::size_t* used = nullptr);

// The whole text, apart from white space around it, must be a number (within
// the range of a double, for ParseDouble; ParseLong saturates as ScanLong does).
bool ParseDouble(const std::string& text, double& value);
bool ParseLong(const std::string& text, std::int32_t& value);
// The same for a field that must hold exactly what was typed: the whole text, white
// space around it apart, an optional sign and decimal digits whose value lies in
// least..most (ranges well inside 64 bits). A number beyond them is refused,
// never saturated.
bool ParseWholeIn(const std::string& text, std::int64_t least, std::int64_t most, std::int64_t& value);

// printf's %.<precision>g: shortest of fixed and exponent form, exponent of two
// digits at least.
std::string FormatG(double value, int precision = 6);

// printf's %.<decimals>f: the exact binary value rounded, ties to even.
std::string FormatFixed(double value, int decimals);
