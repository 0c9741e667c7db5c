// Number forms of the files and fields, independent of the C locale.
#include "common/Numbers.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the number that starts at begin, by the old run-time's rules; 0 when none.
std::size_t NumberLength(std::string_view text, std::size_t begin)
{
    std::size_t i = begin;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - begin;
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

std::size_t SkipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

bool OnlySpaceFrom(const std::string& text, std::size_t i)
{
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i == text.size();
}

} // namespace

namespace {

// The number at the start of text; infinite exactly when it is beyond the range.
double ScanPrefix(std::string_view text, std::size_t& used)
{
    const std::size_t begin = SkipSpace(text);
    const std::size_t length = NumberLength(text, begin);
    used = length ? begin + length : 0;
    if (length == 0)
        return 0.0;
    // Read in place where it can be: both readings round correctly, so they
    // give the same bits. A leading '+', and a number beyond or below the
    // range, are left to strtod below.
    const char* first = text.data() + begin;
    if (*first != '+') {
        double value = 0.0;
        const auto [end, error] = std::from_chars(first, first + length, value);
        if (error == std::errc() && end == first + length)
            return value;
    }
    // The prefix is already known to be plain decimal, so strtod in the C locale
    // cannot take it for anything else, and only an overflow makes it infinite.
    const std::string number(text.substr(begin, length));
    return strtod_l(number.c_str(), nullptr, CLocale());
}

} // namespace

double ScanDouble(const std::string& text, std::size_t* used, bool* beyondRange)
{
    std::size_t length = 0;
    const double value = ScanPrefix(text, length);
    if (beyondRange)
        *beyondRange = std::isinf(value);
    if (std::isinf(value)) {
        if (used)
            *used = 0;
        return 0.0;
    }
    if (used)
        *used = length;
    return value;
}

bool BeyondDoubleRange(const std::string& text)
{
    std::size_t length = 0;
    return std::isinf(ScanPrefix(text, length));
}

double ScanDouble(std::string_view text, bool& beyondRange)
{
    std::size_t length = 0;
    const double value = ScanPrefix(text, length);
    beyondRange = std::isinf(value);
    return beyondRange ? 0.0 : value;
}

std::int32_t ScanLong(const std::string& text, std::size_t* used)
{
    std::size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    std::int64_t value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (value <= std::int64_t{INT32_MAX} + 1)
            value = value * 10 + (text[i] - '0');
        ++i;
    }
    if (i == firstDigit) {
        if (used)
            *used = 0;
        return 0;
    }
    if (used)
        *used = i;
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

bool ParseDouble(const std::string& text, double& value)
{
    std::size_t used = 0;
    const double v = ScanDouble(text, &used);
    if (used == 0 || !OnlySpaceFrom(text, used))
        return false;
    value = v;
    return true;
}

bool ParseLong(const std::string& text, std::int32_t& value)
{
    std::size_t used = 0;
    const std::int32_t v = ScanLong(text, &used);
    if (used == 0 || !OnlySpaceFrom(text, used))
        return false;
    value = v;
    return true;
}

bool ParseWholeIn(const std::string& text, std::int64_t least, std::int64_t most, std::int64_t& value)
{
    std::size_t i = SkipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    // Held at the largest once it would overflow; no range asked for reaches that far.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    std::int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        magnitude = magnitude <= (kLargest - 9) / 10 ? magnitude * 10 + (text[i] - '0') : kLargest;
    if (i == firstDigit || !OnlySpaceFrom(text, i))
        return false;
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < least || number > most)
        return false;
    value = number;
    return true;
}

std::string FormatG(double value, int precision)
{
    char buffer[512];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision < 1 ? 1 : precision);
    return std::string(buffer, result.ptr);
}

std::string FormatFixed(double value, int decimals)
{
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return FormatG(value, 17);
    return std::string(buffer, result.ptr);
}
