// Reading C++ sources without a compiler: their function definitions and the variables that outlive a call.
#pragma once

#include <string>
#include <vector>

// A function defined in the text, from the first line of its signature to its
// closing brace, with the comment that stands right above it.
struct ScannedFunction {
    std::string name;
    int firstLine = 0;
    int lastLine = 0;
    std::string comment;

    int Lines() const { return lastLine - firstLine + 1; }
};

// A variable that lives as long as the process or a thread and can change: a
// thread_local, a static of a function, or a variable at namespace scope (a
// static data member's definition among them) that is not a constant.
struct ScannedState {
    // Unqualified: "store", "splitWork".
    std::string name;
    int line = 0;
};

struct ScannedSource {
    int lines = 0;
    std::vector<ScannedFunction> functions;
    std::vector<ScannedState> state;
    // Empty when the text read as C++ this scanner understands; else why not.
    std::string trouble;
};

// The scan of one file's text. It reads tokens, not the language: a macro
// that hides a brace, or a variable initialised with parentheses and no
// literal first (`Foo foo(bar);`, read as a function's declaration), goes by
// unseen; what the tree holds it reads.
ScannedSource ScanSource(const std::string& text);
