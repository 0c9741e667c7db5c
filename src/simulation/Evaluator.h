// The expression evaluator of the simulation equations and its variable table.
#pragma once

#include <cstddef>
#include <string>

class EditObject;

// The codes Evaluate returns; 0 is success.
enum EvalError : int {
    evalSyntax = 1,
    evalUnbalancedParenthesis = 2,
    evalDivisionByZero = 3,
    evalUnknownVariable = 4,
    evalTooManyVariables = 5,
    evalUnknownFunction = 6,
    evalWrongArgumentCount = 7,
    evalMissingArgument = 8,
    evalEmptyExpression = 9,
};

inline constexpr std::size_t kEvalVariableCount = 50;
// Names count by their first 15 characters; a token holds at most 31.
inline constexpr std::size_t kEvalNameLength = 15;
inline constexpr std::size_t kEvalTokenLength = 31;
// How deeply an expression may nest, counting each "(", function call and unary
// minus that encloses an operand; one more gets error 1 at the token that passes
// the bound, so no text can overflow the stack of any thread.
inline constexpr int kEvalMaxNesting = 256;

// Evaluates text (up to its first zero byte) afresh. result is 0 at the start and
// the value on success; assigned becomes 1 when the text was an assignment or a
// clearing at the top level, else 0, and is left alone on failure. Returns 0 or
// the error code, after the box "Error evaluating expression at "<token>"". Not
// re-entrant: one evaluation at a time, on the user-interface thread.
int Evaluate(const std::string& text, double& result, int& assigned);

// The fixed text of an error code ("Syntax error" ...); empty for other numbers.
const char* EvalErrorText(int code);
// The deepest nesting the last evaluation reached, however it ended.
int LastEvalNesting();
// The code and the token of the last failed evaluation (0 and empty before any).
int LastEvalError();
const std::string& LastEvalErrorToken();

// The variable table: 50 slots that last until the program ends. Every name is
// cut to 15 characters before it is stored, compared or cleared.
// Stores value under name in the first free slot (a name present gives up its own
// slot first); false, nothing stored, when every slot holds another name.
bool SetVariable(const std::string& name, double value);
// The same with the handle number of a party or dimension as the value.
bool SetHandleVariable(const std::string& name, const EditObject* object);
// The variable's value, else the constant's ("pi", "e"); false when neither exists.
bool GetVariable(const std::string& name, double& value);
// Frees the slot holding name; false when none does.
bool ClearVariable(const std::string& name);
void ClearAllVariables();
// How many slots hold a name.
std::size_t VariablesInUse();
