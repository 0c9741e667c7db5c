// The number scanner and formatter follow the old run-time's rules in any locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "common/Numbers.h"

TEST(Numbers, ScanDoubleReadsTheLongestDecimalPrefix)
{
    struct Case {
        std::string text;
        double value;
        std::size_t used;
    };
    // The count of characters used includes leading white space, so " 0.5" uses 4. An exponent
    // without digits is given back: "1e+" is 1 with 1 character used. Hexadecimal is not read, so
    // "0x1A" stops after its zero. Where no number is found, both the value and the count are 0.
    const Case cases[] = {
        {"0.5", 0.5, 3},
        {" 0.5", 0.5, 4},
        {"0.5abc", 0.5, 3},
        {"+1.5e2x", 150.0, 6},
        {"-.25", -0.25, 4},
        {"5.", 5.0, 2},
        {"1e", 1.0, 1},
        {"1e+", 1.0, 1},
        {"2E-1", 0.2, 4},
        {"", 0.0, 0},
        {"abc", 0.0, 0},
        {".", 0.0, 0},
        {"-", 0.0, 0},
        {"nan", 0.0, 0},
        {"inf", 0.0, 0},
        {"-infinity", 0.0, 0},
        {"0x1A", 0.0, 1},
        {"1,5", 1.0, 1},
        {"\t\n 7", 7.0, 4},
        // Beyond the range of a double a number cannot be read; too small to tell from 0 it is 0.
        {"1e400", 0.0, 0},
        {"-1e400x", 0.0, 0},
        {"1e-400", 0.0, 6},
        {"1.7976931348623157e308", 1.7976931348623157e308, 22},
    };
    for (const Case& c : cases) {
        // No row expects 99, so a scan that left the count unwritten would fail the comparison.
        std::size_t used = 99;
        EXPECT_EQ(ScanDouble(c.text, &used), c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
}

TEST(Numbers, ANumberBeyondTheRangeOfADoubleIsToldApart)
{
    // The last text has a modest exponent but twenty digits before it, which makes it about 1e320,
    // above the largest double of about 1.8e308.
    for (const char* text : {"1e400", " -1e400", "1e309abc", "99999999999999999999e300"})
        EXPECT_TRUE(BeyondDoubleRange(text)) << text;
    // A number too small for a double counts as 0 and not as out of range, and neither does text
    // that holds no number.
    for (const char* text : {"1e308", "1e-400", "", "inf", "nan", "abc", "1e", "0"})
        EXPECT_FALSE(BeyondDoubleRange(text)) << text;
    double d = 7;
    EXPECT_FALSE(ParseDouble("1e400", d));
    EXPECT_FALSE(ParseDouble("-1e400", d));
    EXPECT_EQ(d, 7);
    // Whole numbers keep the prefix rule: the exponent is not part of them.
    EXPECT_EQ(ScanLong("1e400"), 1);
}

TEST(Numbers, ParseRequiresTheWholeText)
{
    // Blanks on both sides are allowed, but anything else left over refuses the text. A refusal
    // leaves the variable as it was, which is why d still holds 0.6 after three of them.
    double d = -1;
    EXPECT_TRUE(ParseDouble(" 0.6 ", d));
    EXPECT_EQ(d, 0.6);
    EXPECT_FALSE(ParseDouble("0,6", d));
    EXPECT_FALSE(ParseDouble("nan", d));
    EXPECT_FALSE(ParseDouble("", d));
    EXPECT_EQ(d, 0.6);
    std::int32_t n = -1;
    EXPECT_TRUE(ParseLong("-12", n));
    EXPECT_EQ(n, -12);
    EXPECT_FALSE(ParseLong("12.5", n));
    EXPECT_EQ(n, -12);
}

TEST(Numbers, ScanLongTakesTheLeadingIntegerAndSaturates)
{
    EXPECT_EQ(ScanLong("  42abc"), 42);
    EXPECT_EQ(ScanLong("-7"), -7);
    EXPECT_EQ(ScanLong("true"), 0);
    EXPECT_EQ(ScanLong("2.9"), 2);
    EXPECT_EQ(ScanLong("99999999999"), INT32_MAX);
    EXPECT_EQ(ScanLong("-99999999999"), INT32_MIN);
}

TEST(Numbers, AWholeNumberInARangeIsReadExactlyOrRefused)
{
    // The range runs from the least signed to the greatest unsigned 32-bit number, so the rows
    // just outside it still fit the 64-bit result and must be refused by the bounds, not by
    // overflow.
    constexpr std::int64_t least = -2147483648LL;
    constexpr std::int64_t most = 4294967295LL;
    const struct {
        const char* text;
        bool read;
        std::int64_t value;
    } cases[] = {
        {" 42 ", true, 42},
        {"+7", true, 7},
        {"-2147483648", true, least},
        {"4294967295", true, most},
        {"0004294967295", true, most},
        {"4294967296", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999999", false, 0},
        {"-99999999999999999999999999", false, 0},
        {"12.5", false, 0},
        {"1e3", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        // Set back to 0 for every row, since the refused rows expect to find 0 here afterwards.
        std::int64_t value = 0;
        EXPECT_EQ(ParseWholeIn(c.text, least, most, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(Numbers, FormatsMatchPrintf)
{
    // Six significant digits are the default: 100000 fits in them, 1000000 needs a seventh and
    // changes to an exponent.
    EXPECT_EQ(FormatG(0.6), "0.6");
    EXPECT_EQ(FormatG(100000), "100000");
    EXPECT_EQ(FormatG(1000000), "1e+06");
    EXPECT_EQ(FormatG(1.5e-5), "1.5e-05");
    EXPECT_EQ(FormatG(1e100), "1e+100");
    EXPECT_EQ(FormatG(1.0 / 3.0), "0.333333");
    EXPECT_EQ(FormatG(-0.0), "-0");
    EXPECT_EQ(FormatG(123456789.0, 10), "123456789");
    // 0.125 and 0.375 are exact in binary, so both are true ties and go to the even digit: 0.12
    // and 0.38.
    EXPECT_EQ(FormatFixed(0.125, 2), "0.12");
    EXPECT_EQ(FormatFixed(0.375, 2), "0.38");
    EXPECT_EQ(FormatFixed(0.115, 2), "0.12"); // 0.115 is a little above in binary
    EXPECT_EQ(FormatFixed(2.675, 2), "2.67"); // and 2.675 a little below
    EXPECT_EQ(FormatFixed(-1.0, 2), "-1.00");
}

TEST(Numbers, DecimalCommaLocaleChangesNothing)
{
    // setlocale returns null for a locale that is not installed, so the first name that works is
    // taken.
    const char* found = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    if (!found)
        GTEST_SKIP() << "no locale with a decimal comma is installed on this machine";
    EXPECT_EQ(ScanDouble("0.6"), 0.6);
    EXPECT_EQ(ScanDouble("0,6"), 0.0);
    EXPECT_EQ(FormatG(0.6), "0.6");
    EXPECT_EQ(FormatFixed(0.5, 2), "0.50");
    // The locale belongs to the whole process and would stay for later tests. The checks above are
    // EXPECTs, which do not return, so this line is reached even when one fails.
    std::setlocale(LC_ALL, "C");
}
