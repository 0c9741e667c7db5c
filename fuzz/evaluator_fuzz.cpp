// Fuzz target for the expression evaluator: each input line is evaluated in turn.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Random.h"
#include "simulation/EquationLookup.h"
#include "simulation/EvalFunctions.h"
#include "simulation/Evaluator.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

#ifdef DORVAK_FUZZ_BUILD
// libFuzzer counts these as coverage. Nesting deeper runs the same code as
// nesting shallower, so without them the fuzzer would keep no deeper input and
// never grow one far; with a counter for every 16 levels it climbs.
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t nestingReached[1024];

void NoteNesting(const std::string& text)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (const char c : text) {
        if (c == '(')
            deepest = std::max(deepest, ++depth);
        else if (c == ')' && depth > 0)
            --depth;
    }
    nestingReached[std::min(deepest / 16, sizeof nestingReached - 1)] = 1;
}
#else
void NoteNesting(const std::string&) {}
#endif

void Evaluates(const std::string& text)
{
    double result = 0;
    int assigned = -1;
    const int code = Evaluate(text, result, assigned);
    Check(code >= 0 && code <= 9);
    if (code == 0) {
        Check(assigned == 0 || assigned == 1);
    } else {
        Check(assigned == -1);
        Check(LastEvalError() == code);
        Check(LastEvalErrorToken().size() <= kEvalTokenLength);
    }
    Check(VariablesInUse() <= kEvalVariableCount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The same starting state for every input, so that a crash replays.
    ClearAllVariables();
    SeedRandom(1);
    SetSeatsValueAt(7, 40);
    SetPosValueAt(7, 9, 0.25);
    SetImpValueAt(7, 9, 0.5);
    SetVariable("p", 7);
    SetVariable("d", 9);

    // Lines share the variable table, as the equations of one run do; a line is
    // evaluated as stored and in the evaluator's form of an equation.
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t begin = 0;
    for (int line = 0; line < 64 && begin <= input.size(); ++line) {
        std::size_t end = input.find('\n', begin);
        if (end == std::string::npos)
            end = input.size();
        const std::string text = input.substr(begin, end - begin);
        NoteNesting(text);
        Evaluates(text);
        Evaluates(EvaluatorForm(text));
        begin = end + 1;
    }
    return 0;
}
