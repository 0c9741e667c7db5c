// The evaluator: values, error codes and tokens, the variable table, what survives an error.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <pthread.h>

#include "model/EditObject.h"
#include "platform/Random.h"
#include "simulation/Evaluator.h"
#include "support/CleanProcessState.h"
#include "support/ScriptedServices.h"

namespace {

// Serves both as the value of variable n and as a prefilled result. A NaN compares unequal to
// everything, so a result that was never written cannot pass for an expected value.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Both ints start at -1, which neither an expected code nor an expected flag equals, so a field
// left unwritten shows up in the checks.
struct Outcome {
    int code = -1;
    double value = 0.0;
    int assigned = -1;
};

Outcome Eval(const std::string& text)
{
    Outcome outcome;
    outcome.code = Evaluate(text, outcome.value, outcome.assigned);
    return outcome;
}

// The variable table outlives a single evaluation, so it is emptied on both sides of each test;
// otherwise names stored by one test would take slots and change lookups in the next.
class Evaluator : public CleanProcessTest {
  protected:
    void SetUp() override { ClearAllVariables(); }
    void TearDown() override { ClearAllVariables(); }

    ScriptedServices services;
};

// A model object of no particular kind, for handle variables.
class Thing : public EditObject {
  public:
    explicit Thing(const std::string& name) : EditObject("Thing", name, nullptr, nullptr) {}
    void Edit() override {}
    int Bitmap() const override { return 0; }
};

} // namespace

// Each row: the text, its value and assignment flag, or its error code with the
// token the box names. Variables x = 4 and n (not a number) exist before each row.
TEST_F(Evaluator, ExpressionsGiveTheirValueOrTheirErrorAndToken)
{
    // A value row can hold text that is never reached. After a complete expression one more token
    // is read; if no level takes it, evaluation ends with success. "2 3 $" therefore stops at the
    // 3 and gives 2, while "2 $" reads the $ itself and fails. In the same way "1e5" is the number
    // 1 followed by the name e.
    struct Case {
        std::string text;
        int code;
        double value;      // on success
        int assigned;      // on success
        std::string token; // on failure
    };
    // A power takes one exponent, so "2^3^2" ends at the second ^ with 8, not 64 or 512. A sign
    // binds tighter than ^, so "-2^2" is (-2)^2 = 4, and it cannot be followed by another sign.
    // Names hold letters only: "log10(100)" reads as the variable log followed by 10, which is
    // error 4 at "log". An open group must be closed, but a function call may run to the end of
    // the text, as "sin(1" does. In "a = x = 1" the right side is just x, so a becomes 4 and x
    // keeps its value.
    const Case cases[] = {
        // Precedence and associativity.
        {"2+3*4", 0, 14, 0, ""},
        {"(2+3)*4", 0, 20, 0, ""},
        {"10-2-3", 0, 5, 0, ""},
        {"8/2/2", 0, 2, 0, ""},
        {"2*3^2", 0, 18, 0, ""},
        {"2^3*2", 0, 16, 0, ""},
        {"2^3^2", 0, 8, 0, ""},
        {"-2^2", 0, 4, 0, ""},
        {"2^-1", 0, 0.5, 0, ""},
        {"2*-3", 0, -6, 0, ""},
        {"2--3", 0, 5, 0, ""},
        {"+2", 0, 2, 0, ""},
        {"7%2", 0, 1, 0, ""},
        {"-7%2", 0, -1, 0, ""},
        {"x * x\t- 1", 0, 15, 0, ""},
        // Numbers: digits and points only, the longest decimal prefix.
        {"1.2.3", 0, 1.2, 0, ""},
        {".5", 0, 0.5, 0, ""},
        {".", 0, 0, 0, ""},
        {"007", 0, 7, 0, ""},
        {"1e5", 0, 1, 0, ""},
        {"1234567890123456789012345678901", 0, 1234567890123456789012345678901.0, 0, ""},
        {"12345678901234567890123456789012", 1, 0, 0, "1234567890123456789012345678901"},
        // Evaluation ends at the first token no level takes.
        {"2)", 0, 2, 0, ""},
        {"2 3", 0, 2, 0, ""},
        {"2 3 $", 0, 2, 0, ""},
        {"2 = 3", 0, 2, 0, ""},
        // Constants and names: case matters for names, not for functions.
        {"pi", 0, 3.141592653589793, 0, ""},
        {"e", 0, 2.718281828459045, 0, ""},
        {"Pi", 4, 0, 0, "Pi"},
        {"sin (0)", 0, 0, 0, ""},
        {"SIN(0)", 0, 0, 0, ""},
        {"sin 0", 4, 0, 0, "sin"},
        {"sin(1", 0, std::sin(1.0), 0, ""},
        {"sin(1 2)", 0, std::sin(1.0), 0, ""},
        {"log10(100)", 4, 0, 0, "log"},
        {"abcdefghijklmnopqrst", 4, 0, 0, "abcdefghijklmno"},
        // The error codes.
        {"--2", 1, 0, 0, "-"},
        {"(", 1, 0, 0, ""},
        {"*2", 1, 0, 0, "*"},
        {"2+", 1, 0, 0, ""},
        {"2 $", 1, 0, 0, "$"},
        {"$", 1, 0, 0, "$"},
        {"\xE9t\xE9", 1, 0, 0, "\xE9"},
        {"x\n", 1, 0, 0, "\n"},
        {"(1", 2, 0, 0, ""},
        {"(1 2", 2, 0, 0, "2"},
        {"1/0", 3, 0, 0, ""},
        {"5%0", 3, 0, 0, ""},
        {"1/(2-2) + 1", 3, 0, 0, "+"},
        {"1/n", 3, 0, 0, ""},
        {"y", 4, 0, 0, "y"},
        {"foo(1)", 6, 0, 0, "foo"},
        {"FOO(1)", 6, 0, 0, "foo"},
        {"ABCDEFGHIJKLMNOPQ(1)", 6, 0, 0, "abcdefghijklmno"},
        {"sin(1,2)", 7, 0, 0, "sin"},
        {"hypot(1)", 7, 0, 0, "hypot"},
        {"hypot(1,2,3,4)", 7, 0, 0, "hypot"},
        {"hypot(1,2,3,4,5)", 7, 0, 0, "hypot"},
        {"()", 8, 0, 0, ")"},
        {"sin()", 8, 0, 0, ")"},
        {"sin(,1)", 8, 0, 0, ","},
        {"sin(1,)", 8, 0, 0, ")"},
        {"hypot(1,,2)", 8, 0, 0, ","},
        {"", 9, 0, 0, ""},
        {" \t ", 9, 0, 0, ""},
        // Assignments: the flag only at the top level.
        {"y = 3", 0, 3, 1, ""},
        {"y = 1 2", 0, 1, 1, ""},
        {"(y = 3)", 0, 3, 0, ""},
        {"y =", 0, 0, 1, ""},
        {"a = b = 1", 4, 0, 0, "b"},
        {"a = x = 1", 0, 4, 1, ""},
        // The functions, each row at one argument.
        {"cos(0.5)+tan(0.5)+asin(0.5)+acos(0.5)+atan(0.5)", 0,
         std::cos(0.5) + std::tan(0.5) + std::asin(0.5) + std::acos(0.5) + std::atan(0.5), 0, ""},
        {"sinh(0.5)+cosh(0.5)+tanh(0.5)+exp(0.5)+log(0.5)+sqrt(0.5)", 0,
         std::sinh(0.5) + std::cosh(0.5) + std::tanh(0.5) + std::exp(0.5) + std::log(0.5) + std::sqrt(0.5), 0, ""},
        {"floor(-1.5)*100 + ceil(1.2)*10 + abs(-2.5)", 0, -200 + 20 + 2.5, 0, ""},
        {"hypot(3,4)", 0, 5, 0, ""},
        {"deg(pi)", 0, 180, 0, ""},
        {"rad(180)", 0, 180 * 3.141592653589793 * (1.0 / 180), 0, ""},
    };
    for (const Case& c : cases) {
        // Rows such as "y = 3" leave variables behind. Starting over each time keeps the rows
        // independent of their order, so "y" is still unknown where a row expects error 4.
        ClearAllVariables();
        ASSERT_TRUE(SetVariable("x", 4));
        ASSERT_TRUE(SetVariable("n", kNoValue));
        services.log.clear();
        // 99 is neither flag value, so the failure branch can tell an untouched flag from one
        // written as 0 or 1.
        int assigned = 99;
        double value = kNoValue;
        const int code = Evaluate(c.text, value, assigned);
        EXPECT_EQ(code, c.code) << c.text;
        if (c.code == 0) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
            EXPECT_EQ(assigned, c.assigned) << c.text;
            EXPECT_TRUE(services.log.empty()) << c.text;
        } else {
            EXPECT_EQ(assigned, 99) << c.text << ": the flag is not written on failure";
            EXPECT_EQ(LastEvalError(), c.code) << c.text;
            EXPECT_EQ(LastEvalErrorToken(), c.token) << c.text;
            // Exactly one box per failed evaluation, asserted first because the next check indexes
            // the log.
            ASSERT_EQ(services.log.size(), 1u) << c.text;
            // The box names the token but not the kind of error; that is available only from the
            // returned code or LastEvalError.
            EXPECT_EQ(services.log[0], "box [Error] Error evaluating expression at \"" + c.token + "\"") << c.text;
        }
    }
}

TEST_F(Evaluator, ErrorCodesHaveTheirFixedTexts)
{
    EXPECT_STREQ(EvalErrorText(1), "Syntax error");
    EXPECT_STREQ(EvalErrorText(5), "Maximum variables exceeded");
    EXPECT_STREQ(EvalErrorText(6), "Unrecognised function");
    EXPECT_STREQ(EvalErrorText(7), "Wrong number of arguments to function");
    EXPECT_STREQ(EvalErrorText(9), "Empty expression");
    // 0 and 10 lie just outside the codes 1 to 9. They must give an empty string rather than a
    // null pointer, which would fail this comparison.
    EXPECT_STREQ(EvalErrorText(0), "");
    EXPECT_STREQ(EvalErrorText(10), "");
}

TEST_F(Evaluator, AssignmentStoresClearsAndHidesAConstant)
{
    EXPECT_EQ(Eval("x = 3").code, 0);
    double value = 0;
    ASSERT_TRUE(GetVariable("x", value));
    EXPECT_EQ(value, 3);
    const Outcome cleared = Eval("x =");
    EXPECT_EQ(cleared.code, 0);
    EXPECT_EQ(cleared.value, 0);
    EXPECT_EQ(cleared.assigned, 1);
    // A cleared variable is gone, not set to 0: reading it is an error again.
    EXPECT_EQ(Eval("x").code, evalUnknownVariable);
    EXPECT_EQ(Eval("never =").code, 0) << "clearing a name without a slot is no error";

    // A stored variable is looked up before the constant of the same name, so the assignment
    // covers pi without destroying it, and clearing the variable uncovers the constant.
    EXPECT_EQ(Eval("pi = 3").code, 0);
    EXPECT_EQ(Eval("pi").value, 3);
    EXPECT_TRUE(ClearVariable("pi"));
    EXPECT_EQ(Eval("pi").value, 3.141592653589793);

    // Both names are cut to their first 15 characters, "abcdefghijklmno", and so mean the same
    // variable.
    EXPECT_EQ(Eval("abcdefghijklmnopqrst = 1").code, 0);
    const Outcome longName = Eval("abcdefghijklmnoxyz");
    EXPECT_EQ(longName.code, 0);
    EXPECT_EQ(longName.value, 1);
    // Only the long name is left: x and pi were cleared, and "never =" took no slot.
    EXPECT_EQ(VariablesInUse(), 1u);
}

TEST_F(Evaluator, AssignmentsInsideTheTextStayMadeAlsoWhenTheEvaluationFails)
{
    // An assignment is itself a value, so it can stand as an argument: x is stored as 1 and sin
    // receives 1.
    const Outcome inArgument = Eval("sin(x=1)");
    EXPECT_EQ(inArgument.code, 0);
    EXPECT_DOUBLE_EQ(inArgument.value, std::sin(1.0));
    double value = 0;
    ASSERT_TRUE(GetVariable("x", value));
    EXPECT_EQ(value, 1);

    // The empty right side clears x and yields 0, so the call becomes sin(0) = 0. The missing
    // parenthesis does not matter for a function call.
    const Outcome clearing = Eval("sin(x=");
    EXPECT_EQ(clearing.code, 0);
    EXPECT_EQ(clearing.value, 0);
    EXPECT_FALSE(GetVariable("x", value));

    // Assignments take effect as they are read and are not rolled back, so y keeps 2 although the
    // whole expression fails.
    EXPECT_EQ(Eval("(y = 2) + 1/0").code, evalDivisionByZero);
    ASSERT_TRUE(GetVariable("y", value));
    EXPECT_EQ(value, 2);
    // A fourth argument is read, so its assignment is made before the count fails.
    EXPECT_EQ(Eval("hypot(1,2,3,z=4)").code, evalWrongArgumentCount);
    ASSERT_TRUE(GetVariable("z", value));
    EXPECT_EQ(value, 4);
    // The clearing happens when the text runs out after the equals sign, before the missing
    // parenthesis is noticed.
    EXPECT_EQ(Eval("(y =").code, evalUnbalancedParenthesis);
    EXPECT_FALSE(GetVariable("y", value)) << "the clearing stays made";
}

TEST_F(Evaluator, RandomDrawsBeforeAnErrorStayDrawn)
{
    SeedRandom(123); // draws 9827, 6588, 24191 ...
    // even has used 9827 by the time the division fails. The next number being 6588 shows that the
    // generator was not set back.
    EXPECT_EQ(Eval("even(0,1) + 1/0").code, evalDivisionByZero);
    EXPECT_EQ(DrawRandom(), 6588);
    SeedRandom(123);
    // The surplus fourth argument is evaluated before the count is checked, so the inner even
    // draws. In the later case the surplus belongs to even itself, which is never called, and 9827
    // is still to come.
    EXPECT_EQ(Eval("hypot(1,2,3,even(0,1))").code, evalWrongArgumentCount);
    EXPECT_EQ(DrawRandom(), 6588);
    SeedRandom(123);
    EXPECT_EQ(Eval("even(0,1,2)").code, evalWrongArgumentCount);
    EXPECT_EQ(DrawRandom(), 9827) << "a call that fails its count draws nothing";
}

TEST_F(Evaluator, TheFiftiethSlotIsTheLastAndAPresentNameAlwaysFindsItsSlot)
{
    // Names run from vaa to vaz and then from vba to vbw; for i = 48, 48 / 26 = 1 gives b and 48 %
    // 26 = 22 gives w. With these 49 stored, x takes the fiftieth slot.
    for (int i = 0; i < 49; ++i)
        ASSERT_TRUE(SetVariable("v" + std::string(1, char('a' + i / 26)) + std::string(1, char('a' + i % 26)), i));
    EXPECT_EQ(Eval("x = 2").code, 0);
    EXPECT_EQ(VariablesInUse(), 50u);

    // The slot is sought only after the right side has been read. By then the current token is the
    // parenthesis, which is why the error names that and not w.
    const Outcome full = Eval("w = 2)");
    EXPECT_EQ(full.code, evalTooManyVariables);
    EXPECT_EQ(LastEvalErrorToken(), ")");
    EXPECT_FALSE(SetVariable("w", 1));

    // The name is looked for before a free slot is, so a full table still accepts new values for
    // the variables it holds.
    const Outcome present = Eval("x = 7");
    EXPECT_EQ(present.code, 0);
    double value = 0;
    ASSERT_TRUE(GetVariable("x", value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(SetVariable("vaa", -1));
    EXPECT_TRUE(ClearVariable("vaa"));
    // The second clearing reports false because the slot is already free.
    EXPECT_FALSE(ClearVariable("vaa"));
    EXPECT_TRUE(SetVariable("w", 1)) << "a freed slot takes the next name";
}

TEST_F(Evaluator, HandleNamesCountByTheirFirstFifteenCharacters)
{
    Thing first("a"), second("b");
    // Both names shorten to "LeftZRightZPart", so the second call replaces the first handle
    // instead of taking a second slot. What is stored is the object's serial number as a double.
    EXPECT_TRUE(SetHandleVariable("LeftZRightZPartyOne", &first));
    EXPECT_TRUE(SetHandleVariable("LeftZRightZPartyTwo", &second));
    EXPECT_EQ(VariablesInUse(), 1u);
    double value = 0;
    ASSERT_TRUE(GetVariable("LeftZRightZPart", value));
    EXPECT_EQ(value, static_cast<double>(second.Serial()));
    EXPECT_FALSE(SetVariable("", 1)) << "an empty name marks a free slot and cannot be stored";
}

TEST_F(Evaluator, TheTextEndsAtItsFirstZeroByte)
{
    // The explicit length is needed to get the zero byte and the $ into the string, since
    // construction from the literal alone would stop at the zero. Were the $ read, the result
    // would be error 1.
    const Outcome outcome = Eval(std::string("2+3\0$", 5));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.value, 5);
}

namespace {

// Adds one closing parenthesis for each copy of open, so open must contain exactly one "(". The
// levels per copy may still differ: "-(" counts as two, the minus and the parenthesis.
std::string Nested(const std::string& open, int depth, const std::string& inner = "1")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += ")";
    return text;
}

} // namespace

// Each "(", function call and unary minus is one level; 256 are taken, the
// 257th is error 1 at the token that opens it, however deep the text goes on.
TEST_F(Evaluator, NestingIsBoundedAndTheLevelPastTheBoundIsASyntaxError)
{
    struct Case {
        std::string text;
        int code;
        double value;
        std::string token;
    };
    // The "-(" rows count double: 128 copies make 256 levels and, the signs cancelling, give 2; in
    // 129 copies the 257th level is the last minus. In the "1+" row two full nests follow each
    // other, which passes only if a closed level is given back. The rows 100000 deep show that the
    // refusal comes at the bound, not after recursing through the text.
    const Case cases[] = {
        {Nested("(", 256), 0, 1, ""},
        {Nested("(", 257), evalSyntax, 0, "("},
        {Nested("abs(", 256, "-1"), evalSyntax, 0, "-"}, // the minus is the 257th
        {Nested("abs(", 255, "-1"), 0, 1, ""},
        {Nested("abs(", 257), evalSyntax, 0, "abs"},
        {Nested("-(", 128, "2"), 0, 2, ""},
        {Nested("-(", 129, "2"), evalSyntax, 0, "-"},
        {"1+" + Nested("(", 256) + "*" + Nested("(", 256), 0, 2, ""}, // levels end with their parentheses
        {Nested("(", 100000), evalSyntax, 0, "("},
        {Nested("sin(", 100000), evalSyntax, 0, "sin"},
    };
    for (const Case& c : cases) {
        services.log.clear();
        const Outcome outcome = Eval(c.text);
        // The texts reach hundreds of thousands of characters, so only the first 40 go into a
        // failure message.
        EXPECT_EQ(outcome.code, c.code) << c.text.substr(0, 40);
        if (c.code == 0) {
            EXPECT_EQ(outcome.value, c.value) << c.text.substr(0, 40);
            EXPECT_TRUE(services.log.empty());
        } else {
            EXPECT_EQ(LastEvalErrorToken(), c.token) << c.text.substr(0, 40);
            EXPECT_EQ(services.LogText(), "box [Error] Error evaluating expression at \"" + c.token + "\"\n");
        }
    }
    // A failure deep inside leaves nothing behind for the next text.
    EXPECT_EQ(Eval(Nested("(", 256)).code, 0);
    // The count belongs to the latest evaluation and starts afresh with each one: 256 for the full
    // nest, then 0 for a sum without any level.
    EXPECT_EQ(LastEvalNesting(), 256);
    EXPECT_EQ(Eval("1+2").code, 0);
    EXPECT_EQ(LastEvalNesting(), 0);
}

// The deepest text the bound lets through fits in a small thread stack, even
// under the sanitizers, where every level's frames are larger.
TEST_F(Evaluator, TheDeepestTextFitsInTheStackOfAnyThread)
{
    // Carries the text into the thread and the outcome back through the single pointer a thread
    // function receives. The levels add up to 256, exactly the bound; the 64 minus signs cancel,
    // so the value is 1.
    struct Run {
        std::string text;
        Outcome outcome;
    } run{Nested("abs(", 125, Nested("-(", 64, "(((1)))")), {}}; // 125 + 2 x 64 + 3 levels
    // An eighth of the stack a thread gets by default here.
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1 << 20), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* argument) -> void* {
                      // The lambda captures nothing, as it must to convert to the plain function
                      // pointer pthread_create takes; its data comes through the argument instead.
                      auto* run = static_cast<Run*>(argument);
                      run->outcome = Eval(run->text);
                      return nullptr;
                  },
                  &run),
              0);
    // The thread writes into run, which lives in this function's frame. Joining first makes the
    // outcome complete before it is read and keeps the frame alive while the thread needs it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(run.outcome.code, 0);
    EXPECT_EQ(run.outcome.value, 1);
}
