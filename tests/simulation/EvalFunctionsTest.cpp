// The evaluator's value tables, random functions and normal-deviate table.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/Random.h"
#include "simulation/EvalFunctions.h"
#include "simulation/Evaluator.h"
#include "support/ScriptedServices.h"

namespace {

// Checks the code with EXPECT because gtest's ASSERT macros cannot be used in a function that
// returns a value. A failed evaluation is therefore recorded with its text, and the caller goes on
// with whatever result holds.
double Value(const std::string& text)
{
    double result = 0;
    int assigned = 0;
    EXPECT_EQ(Evaluate(text, result, assigned), 0) << text;
    return result;
}

} // namespace

TEST(EvalFunctions, TheTableHasItsRowsInSearchOrder)
{
    const char* const names[] = {"sin", "cos",   "tan",       "asin", "acos",    "atan", "sinh",    "cosh",  "tanh",
                                 "exp", "log",   "log10",     "sqrt", "floor",   "ceil", "abs",     "hypot", "deg",
                                 "rad", "seats", "baseseats", "pos",  "basepos", "imp",  "baseimp", "even",  "normal"};
    int row = 0;
    // The row with an empty name ends the table. The bound is asserted before names is indexed, so
    // a table with extra rows stops the test instead of reading past the 27 names.
    for (; EvalFunctions[row].name[0] != '\0'; ++row) {
        ASSERT_LT(row, 27);
        EXPECT_STREQ(EvalFunctions[row].name, names[row]);
        // Searching for "pos" also catches basepos, and "imp" also catches baseimp; no other name
        // in the list contains either.
        const bool two = std::string(names[row]) == "hypot" ||
                         std::string(names[row]).find("pos") != std::string::npos ||
                         std::string(names[row]).find("imp") != std::string::npos ||
                         std::string(names[row]) == "even" || std::string(names[row]) == "normal";
        EXPECT_EQ(EvalFunctions[row].argumentCount, two ? 2 : 1) << names[row];
    }
    // A table that ends early would pass the loop without complaint, so the row count is checked
    // on its own.
    EXPECT_EQ(row, 27);
    // Counting from sin at 0, log is row 10 and log10 row 11. Comparing addresses shows that the
    // shorter name does not win as a prefix.
    EXPECT_EQ(FindEvalFunction("log10"), &EvalFunctions[11]);
    EXPECT_EQ(FindEvalFunction("Sin"), nullptr) << "the caller lowers the name";
}

TEST(EvalFunctions, ValueTablesAreKeyedByTruncatedHandlesPartyFirst)
{
    ScriptedServices services;
    ClearAllVariables();
    SetSeatsValueAt(900001, 42);
    SetBaseSeatsValueAt(900001, 40);
    SetPosValueAt(900001, 900002, 0.25);
    SetBasePosValueAt(900001, 900002, 0.2);
    SetImpValueAt(900001, 900002, 0.75);
    SetBaseImpValueAt(900001, 900002, 0.7);
    SetSeatsValueAt(900001, 43); // overwrites
    // The keys travel through the evaluator as plain doubles, so the functions must turn their
    // arguments back into whole handles before looking them up.
    ASSERT_TRUE(SetVariable("p", 900001));
    ASSERT_TRUE(SetVariable("d", 900002));
    EXPECT_EQ(Value("seats(p)"), 43);
    EXPECT_EQ(Value("baseseats(p)"), 40);
    EXPECT_EQ(Value("pos(p,d)"), 0.25);
    EXPECT_EQ(Value("basepos(p,d)"), 0.2);
    EXPECT_EQ(Value("imp(p,d)"), 0.75);
    EXPECT_EQ(Value("BaseImp(p,d)"), 0.7);
    // 900001.9 becomes 900001. Rounding to the nearest would ask for 900002, which has no seats
    // value here.
    EXPECT_EQ(Value("seats(p+0.9)"), 43) << "truncated toward zero";
    EXPECT_EQ(Value("seats(3)"), 0) << "no such party";
    EXPECT_EQ(Value("pos(d,p)"), 0) << "arguments swapped";
    EXPECT_EQ(Value("pos(p,p)"), 0);
    // 10^300 is finite but beyond any integer type, and C++ leaves the conversion of such a double
    // undefined. The same holds for the NaN in the next check.
    EXPECT_EQ(Value("seats(10^300)"), 0) << "beyond every key";
    EXPECT_EQ(Value("seats(sqrt(0-1))"), 0) << "not a number";
    EXPECT_TRUE(services.log.empty());
    ClearAllVariables();
}

TEST(EvalFunctions, UniformAndNormalTermsAfterASeedGiveTheSameNumbersEveryRun)
{
    ScriptedServices services;
    // Seed 123 draws 9827, 6588, 24191.
    SeedRandom(123);
    // 0 + 9827 x 10 x (1/32767)
    EXPECT_EQ(Value("even(0,10)"), 2.999053926206244);
    // u = 6588/32767 = 0.20106, k = 2011, between T[52] = 1985 and T[53] = 2019:
    // 10 + 2 x 0.01 x (53 - 8/34)
    EXPECT_EQ(Value("normal(10,2)"), 11.055294117647058);

    // The inner call completes, and draws, first.
    SeedRandom(123);
    // even takes 9827 and gives 0.299905; normal then takes 6588, whose deviate is 0.527647, and
    // the sum is 0.827552. Drawing for normal first would swap the two numbers.
    EXPECT_EQ(Value("normal(even(0,1), 1)"), 0.8275524514441539);
    EXPECT_EQ(DrawRandom(), 24191);

    SeedRandom(123);
    // A range or deviation of zero makes the draw irrelevant to the value, but it is still taken,
    // so later terms see the same sequence whatever the arguments are.
    EXPECT_EQ(Value("even(2,2)"), 2);
    EXPECT_EQ(Value("normal(10,0)"), 10);
    EXPECT_EQ(DrawRandom(), 24191) << "each drew once";

    // even(5,1) runs from 5 down to 1.
    SeedRandom(1);
    for (int i = 0; i < 200; ++i) {
        const double v = Value("even(5,1)");
        EXPECT_GE(v, 1.0);
        EXPECT_LE(v, 5.0);
    }
    EXPECT_TRUE(services.log.empty());
}

TEST(EvalFunctions, EvenReachesBothEndsOfItsRange)
{
    // r = 0 gives a; r = 32767 gives b up to rounding. Seed 0 draws 0 first.
    SeedRandom(0);
    EXPECT_EQ(FnEven(3, 8), 3);
    // 1119742947 x 22695477 + 1 = 0x7FFF0000 (mod 2^32): the first draw is 32767.
    SeedRandom(1119742947u);
    EXPECT_DOUBLE_EQ(FnEven(3, 8), 8);
}

TEST(EvalFunctions, NormalDeviateTableFollowsItsRuleButForTheEightListedEntries)
{
    const std::map<int, std::uint32_t> listed = {{4, 159},    {68, 2518},  {158, 4430}, {163, 4485},
                                                 {198, 4762}, {221, 4865}, {287, 4980}, {292, 4983}};
    for (int i = 0; i < 320; ++i) {
        // An entry is 10000 times the area under the normal curve between 0 and 0.01 x i
        // deviations. For i = 100 the area is 0.3413, so the entry is 3413.
        const double exact = 10000.0 * 0.5 * std::erf(0.01 * i / std::sqrt(2.0));
        const auto rule = static_cast<std::uint32_t>(std::floor(exact + 0.5));
        const auto found = listed.find(i);
        const std::uint32_t expected = found == listed.end() ? rule : found->second;
        EXPECT_EQ(NormalDeviateTable[i], expected) << "T[" << i << "], rule " << rule;
        if (found != listed.end()) {
            // Also proves that each listed entry really departs from the rule: entry 4 by one
            // below, the others by one above.
            EXPECT_EQ(found->second, i == 4 ? rule - 1 : rule + 1) << "T[" << i << "]";
        }
        // Interpolation looks for the neighbours around k, which needs a table that does not fall.
        // Equal neighbours are allowed, as entries 318 and 319, both 4993.
        if (i > 0) {
            EXPECT_LE(NormalDeviateTable[i - 1], NormalDeviateTable[i]);
        }
    }
    // Lies far above the largest k, 5000, so the last interval brackets it: 3.19 + 0.01 x 7/27767
    // = 3.190003.
    EXPECT_EQ(NormalDeviateTable[320], 32760u);
    // Rows to check the rule itself by.
    const std::pair<int, std::uint32_t> rows[] = {{0, 0},      {1, 40},     {10, 398},   {50, 1915},
                                                  {100, 3413}, {150, 4332}, {200, 4772}, {250, 4938},
                                                  {300, 4987}, {318, 4993}, {319, 4993}};
    for (const auto& [i, value] : rows)
        EXPECT_EQ(NormalDeviateTable[i], value) << "T[" << i << "]";
}

TEST(EvalFunctions, NormalDeviateInterpolatesBetweenTableEntries)
{
    // Up to 0.5 the deviate is positive with k = 10000u; above it, negative with k = 10000(u -
    // 0.5). For 0.6, k = 1000 lies between T[25] = 987 and T[26] = 1026, giving -(0.25 + 0.01 x
    // 13/39) = -0.253333. Just past 0.5, k is 0 again, so the deviate jumps to 0.
    const std::pair<double, double> cases[] = {
        {0.0, 0.0},        {0.0001, 0.00025}, {0.25, 0.674375}, {0.6, -0.253333}, {0.9, -1.281667},
        {0.99, -2.326667}, {0.5, 3.190003},   {1.0, -3.190003}, {0.5 + 1e-9, 0},  {-0.25, 0},
    };
    for (const auto& [u, deviate] : cases)
        EXPECT_NEAR(NormalDeviate(u), deviate, 5e-7) << "u = " << u;
    EXPECT_EQ(NormalDeviate(std::nan("")), 0);
    // k = 159 lands on the entry that differs from the rule: exactly 0.04, where
    // the rule's T[4] = 160 would give 0.03975.
    EXPECT_EQ(NormalDeviate(0.0159), 0.04);
    // As normal() forms u from a draw r.
    const std::pair<int, double> draws[] = {{0, 0},     {1, 0},     {16383, 3.190003},
                                            {16384, 0}, {16385, 0}, {32767, -3.190003}};
    // k is rounded: r = 16385 gives 10000(u - 0.5) = 0.46, hence k = 0 and deviate 0.
    for (const auto& [r, deviate] : draws)
        EXPECT_NEAR(NormalDeviate(r * (1.0 / 32767)), deviate, 5e-7) << "r = " << r;
}
