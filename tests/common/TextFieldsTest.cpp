// SplitFields and ParseNamedPair over the cases of the record readers.
#include <gtest/gtest.h>

#include <cmath>

#include "common/TextFields.h"

// Table-driven checks of the two text helpers: a row's text goes through SplitFields or
// ParseNamedPair, and both the return value and the outputs are compared with the row. The outputs
// hold stale values before a call, so the tables also show when they are overwritten and when they
// are left alone.
TEST(TextFields, SplitFieldsKeepsEmptyFieldsAndClearsTheOutput)
{
    struct Case {
        std::string text;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"a\tb", {"a", "b"}}, {"a\t\tb", {"a", "", "b"}}, {"a\t", {"a", ""}}, {"\t", {"", ""}},
        {"\ta", {"", "a"}},   {"abc", {"abc"}},           {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out = {"stale", "values"};
        EXPECT_EQ(SplitFields(c.text, out, '\t'), static_cast<int>(c.fields.size())) << c.text;
        EXPECT_EQ(out, c.fields) << c.text;
    }
    std::vector<std::string> out;
    EXPECT_EQ(SplitFields("x,y,,z", out, ','), 4);
}

TEST(TextFields, ParseNamedPairCases)
{
    struct Case {
        std::string text;
        bool ok;
        std::string name;
        double x, y;
    };
    // A number that cannot be read gives 0, and text after a number is passed over. In
    // "A(B)(0.5,0.5)" the name ends at the first parenthesis, so the first number is sought in
    // "B)(0.5" and gives 0, while the second gives 0.5.
    const Case cases[] = {
        {"Left(0.25,0.75)", true, "Left", 0.25, 0.75},
        {"(1,2)", true, "", 1.0, 2.0},
        {"a(,)", true, "a", 0.0, 0.0},
        {"a(1,2,3)", true, "a", 1.0, 2.0},
        {"A(B)(0.5,0.5)", true, "A", 0.0, 0.5},
        {"a( 0.5,0.5xyz)", true, "a", 0.5, 0.5},
        {" name (0.5e1,-.5) tail", true, " name ", 5.0, -0.5},
        {"a(1,2", false, "untouched", 9, 9},
        {"a(1)", false, "untouched", 9, 9},
        {"a1,2)", false, "untouched", 9, 9},
    };
    for (const Case& c : cases) {
        std::string name = "untouched";
        double x = 9, y = 9;
        EXPECT_EQ(ParseNamedPair(c.text, name, x, y), c.ok) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
}

TEST(TextFields, ParseNamedPairTellsOfANumberBeyondTheRange)
{
    const std::pair<std::string, bool> cases[] = {
        {"E(1e400,0.5)", true}, {"E(0.5,-1e400)", true}, {"E(1e308,1e-400)", false}, {"E(x,y)", false}};
    for (const auto& [text, beyond] : cases) {
        std::string name;
        double x = 9, y = 9;
        // Starts as the opposite of the expected value, so a row passes only if the call writes
        // the flag, to false as well as to true.
        bool beyondRange = !beyond;
        EXPECT_TRUE(ParseNamedPair(text, name, x, y, &beyondRange)) << text;
        EXPECT_EQ(beyondRange, beyond) << text;
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << text;
    }
}
