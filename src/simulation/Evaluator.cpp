// The expression evaluator: tokens, the grammar levels, variables, constants and errors.
#include "simulation/Evaluator.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "model/EditObject.h"
#include "simulation/EvalFunctions.h"

namespace {

enum class TokenKind { End, Name, Delimiter, Number };

struct Variable {
    std::string name; // empty: the slot is free; at most 15 characters, so never allocated
    double value = 0.0;
};

struct Constant {
    const char* name;
    double value;
};

const Constant EvalConstants[] = {
    {"pi", 3.141592653589793},
    {"e", 2.718281828459045},
    {"", 0.0},
};

const char* const errorTexts[] = {
    "Syntax error",
    "Unbalanced parenthesis",
    "Division by zero",
    "Unknown variable",
    "Maximum variables exceeded",
    "Unrecognised function",
    "Wrong number of arguments to function",
    "Missing an argument",
    "Empty expression",
};

std::array<Variable, kEvalVariableCount> EvalVariables;

// The state of the one evaluation under way. The token is a view into the text
// being read, or into lowered while a function name is reported.
const char* input = nullptr;
std::string_view token;
TokenKind kind = TokenKind::End;
char lowered[kEvalNameLength + 1];

// How many "(", function calls and unary minus enclose the operand being read,
// and the most there were in this evaluation.
int nesting = 0;
int deepest = 0;

int lastErrorCode = 0;
std::string lastErrorToken;

// Leaves a failed evaluation: thrown only by RaiseEvalError, caught only by Evaluate.
struct EvalFailure {
    int code;
};

[[noreturn]] void RaiseEvalError(int code)
{
    lastErrorCode = code;
    lastErrorToken.assign(token);
    ShowError("Error evaluating expression at \"" + lastErrorToken + "\"");
    // The code travels with the exception: the box may let another evaluation
    // run and overwrite the module's last error before this one unwinds.
    throw EvalFailure{code};
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDelimiterChar(char c)
{
    switch (c) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '(':
    case ')':
    case ',':
    case '=':
        return true;
    default:
        return false;
    }
}

// One level of nesting while it lives; the level past the bound is an error at
// the current token, which is the one that opens it.
class NestingLevel {
  public:
    NestingLevel()
    {
        if (nesting >= kEvalMaxNesting)
            RaiseEvalError(evalSyntax);
        if (++nesting > deepest)
            deepest = nesting;
    }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    ~NestingLevel() { --nesting; }
};

std::string_view CutName(std::string_view name)
{
    return name.substr(0, kEvalNameLength);
}

bool Is(char delimiter)
{
    return kind == TokenKind::Delimiter && token[0] == delimiter;
}

void NextToken()
{
    kind = TokenKind::End;
    while (IsBlank(*input))
        ++input;
    const char* start = input;
    const char c = *input;
    if (c == '\0') {
        token = {};
    } else if (IsDelimiterChar(c)) {
        kind = TokenKind::Delimiter;
        token = std::string_view(start, 1);
        ++input;
    } else if (IsDigit(c) || c == '.') {
        kind = TokenKind::Number;
        while (IsDigit(*input) || *input == '.')
            ++input;
        token = std::string_view(start, static_cast<std::size_t>(input - start));
        // A longer number would have to be cut to fit the token, silently giving
        // another value; it is refused instead.
        if (token.size() > kEvalTokenLength) {
            token = token.substr(0, kEvalTokenLength);
            RaiseEvalError(evalSyntax);
        }
    } else if (IsLetter(c)) {
        kind = TokenKind::Name;
        while (IsLetter(*input))
            ++input;
        token = CutName(std::string_view(start, static_cast<std::size_t>(input - start)));
    } else {
        token = std::string_view(start, 1);
        RaiseEvalError(evalSyntax);
    }
    while (IsBlank(*input))
        ++input;
}

Variable* FindSlot(std::string_view name)
{
    name = CutName(name);
    for (Variable& slot : EvalVariables) {
        if (!slot.name.empty() && slot.name == name)
            return &slot;
    }
    return nullptr;
}

bool Clear(std::string_view name)
{
    Variable* slot = FindSlot(name);
    if (!slot)
        return false;
    slot->name.clear();
    slot->value = 0.0;
    return true;
}

bool Store(std::string_view name, double value)
{
    // An empty name marks a free slot, so it cannot be stored.
    if (name.empty())
        return false;
    name = CutName(name);
    Clear(name);
    for (Variable& slot : EvalVariables) {
        if (slot.name.empty()) {
            slot.name.assign(name);
            slot.value = value;
            return true;
        }
    }
    return false;
}

bool Lookup(std::string_view name, double& value)
{
    if (const Variable* slot = FindSlot(name)) {
        value = slot->value;
        return true;
    }
    for (const Constant* constant = EvalConstants; constant->name[0] != '\0'; ++constant) {
        if (name == constant->name) {
            value = constant->value;
            return true;
        }
    }
    return false;
}

int ParseAssignment(double& value);
void ParseSum(double& value);

void ParsePrimary(double& value)
{
    if (Is('(')) {
        const NestingLevel level;
        NextToken();
        if (Is(')'))
            RaiseEvalError(evalMissingArgument);
        ParseAssignment(value);
        if (!Is(')'))
            RaiseEvalError(evalUnbalancedParenthesis);
        NextToken();
    } else if (kind == TokenKind::Number) {
        // The token holds at most 31 characters, so the text stays unallocated.
        value = ScanDouble(std::string(token));
        NextToken();
    } else if (kind == TokenKind::Name && *input == '(') {
        const NestingLevel level;
        std::size_t length = 0;
        for (char c : token)
            lowered[length++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        lowered[length] = '\0';
        const EvalFunction* function = FindEvalFunction(std::string_view(lowered, length));
        if (!function) {
            token = std::string_view(lowered, length);
            RaiseEvalError(evalUnknownFunction);
        }
        NextToken(); // the "("
        double arguments[3] = {0.0, 0.0, 0.0};
        int count = 0;
        do {
            NextToken();
            if (Is(')') || Is(','))
                RaiseEvalError(evalMissingArgument);
            // A fourth argument is read, and may assign or draw, but is not kept.
            double extra = 0.0;
            ParseAssignment(count < 3 ? arguments[count] : extra);
            ++count;
        } while (Is(',') && count < 4);
        NextToken(); // taken as the ")", whatever it is
        if (count != function->argumentCount) {
            token = function->name;
            RaiseEvalError(evalWrongArgumentCount);
        }
        value = function->handler(arguments);
    } else if (kind == TokenKind::Name) {
        if (!Lookup(token, value))
            RaiseEvalError(evalUnknownVariable);
        NextToken();
    } else {
        RaiseEvalError(evalSyntax);
    }
}

void ParseSign(double& value)
{
    if (Is('-')) {
        const NestingLevel level;
        NextToken();
        ParsePrimary(value);
        value = -value;
        return;
    }
    if (Is('+'))
        NextToken();
    ParsePrimary(value);
}

void ParsePower(double& value)
{
    ParseSign(value);
    if (Is('^')) {
        NextToken();
        double exponent = 0.0;
        ParseSign(exponent);
        value = std::pow(value, exponent);
    }
}

void ParseProduct(double& value)
{
    ParsePower(value);
    while (Is('*') || Is('/') || Is('%')) {
        const char op = token[0];
        NextToken();
        double right = 0.0;
        ParsePower(right);
        if (op == '*') {
            value *= right;
            continue;
        }
        if (!(right < 0.0 || right > 0.0))
            RaiseEvalError(evalDivisionByZero);
        value = op == '/' ? value / right : std::fmod(value, right);
    }
}

void ParseSum(double& value)
{
    ParseProduct(value);
    while (Is('+') || Is('-')) {
        const bool add = token[0] == '+';
        NextToken();
        double right = 0.0;
        ParseProduct(right);
        value = add ? value + right : value - right;
    }
}

int ParseAssignment(double& value)
{
    if (kind != TokenKind::Name || *input != '=') {
        ParseSum(value);
        return 0;
    }
    const std::string_view name = token; // a view into the text, which stays put
    NextToken();                         // the "="
    NextToken();
    if (kind == TokenKind::End) {
        Clear(name);
        return 1;
    }
    // The right side is a sum: assignments do not chain.
    ParseSum(value);
    if (!Store(name, value))
        RaiseEvalError(evalTooManyVariables);
    return 1;
}

} // namespace

int Evaluate(const std::string& text, double& result, int& assigned)
{
    try {
        input = text.c_str();
        nesting = 0;
        deepest = 0;
        result = 0.0;
        NextToken();
        if (kind == TokenKind::End)
            RaiseEvalError(evalEmptyExpression);
        assigned = ParseAssignment(result);
        return 0;
    } catch (const EvalFailure& failure) {
        return failure.code;
    }
}

const char* EvalErrorText(int code)
{
    if (code < 1 || code > static_cast<int>(std::size(errorTexts)))
        return "";
    return errorTexts[code - 1];
}

int LastEvalNesting()
{
    return deepest;
}

int LastEvalError()
{
    return lastErrorCode;
}

const std::string& LastEvalErrorToken()
{
    return lastErrorToken;
}

bool SetVariable(const std::string& name, double value)
{
    return Store(name, value);
}

bool SetHandleVariable(const std::string& name, const EditObject* object)
{
    return Store(name, static_cast<double>(EvalHandle(object)));
}

bool GetVariable(const std::string& name, double& value)
{
    return Lookup(name, value);
}

bool ClearVariable(const std::string& name)
{
    return Clear(name);
}

void ClearAllVariables()
{
    for (Variable& slot : EvalVariables) {
        slot.name.clear();
        slot.value = 0.0;
    }
}

std::size_t VariablesInUse()
{
    std::size_t count = 0;
    for (const Variable& slot : EvalVariables)
        count += slot.name.empty() ? 0 : 1;
    return count;
}
