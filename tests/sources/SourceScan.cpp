// The scanner: tokens without comments, literals or preprocessor lines, then scopes followed by their braces.
#include "sources/SourceScan.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

namespace {

// A Literal token carries its quote character alone, not its contents. The placeholders that the
// Walker adds for skipped braces are Punct, so a search for a Word passes over them.
enum class Kind { Word, Number, Literal, Punct };

struct Token {
    std::string text;
    int line = 0;
    Kind kind = Kind::Punct;
};

// Both lines are inclusive and count from 1. The text of a line comment lacks its slashes, while a
// block comment keeps its opening and closing marks.
struct Comment {
    int first = 0;
    int last = 0;
    std::string text;
};

// The cast matters: std::isalpha is undefined for a negative value, which a plain char can hold
// for bytes above 127.
bool WordStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool WordPart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Tokens of the text, each with its line; comments kept apart; preprocessor
// lines, attributes and the contents of literals dropped.
class Lexer {
  public:
    // Keeps a reference, so the text has to outlive the Lexer. Run() is called once, and the
    // results are then read from tokens and comments.
    explicit Lexer(const std::string& text_) : text(text_) {}

    void Run()
    {
        // True until something other than white space or a comment is met on the line. A '#' after
        // that is ordinary punctuation, not a directive.
        bool lineStart = true;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '\n') {
                ++line;
                ++at;
                lineStart = true;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++at;
                continue;
            }
            // Comments are tested before punctuation, which would otherwise take the slash as an
            // operator.
            if (c == '/' && Next(1) == '/') {
                LineComment();
                continue;
            }
            if (c == '/' && Next(1) == '*') {
                BlockComment();
                continue;
            }
            if (c == '#' && lineStart) {
                Directive();
                continue;
            }
            lineStart = false;
            if (WordStart(c)) {
                Word();
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       (c == '.' && std::isdigit(static_cast<unsigned char>(Next(1))))) {
                Number();
            } else if (c == '"') {
                Quoted('"', false);
            } else if (c == '\'') {
                Quoted('\'', false);
            } else {
                Punct();
            }
        }
    }

    std::vector<Token> tokens;
    std::vector<Comment> comments;

  private:
    // Gives '\0' past the end, so that looking ahead needs no bounds check by the caller.
    char Next(std::size_t ahead) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }

    void LineComment()
    {
        // Stops at the newline and leaves it to Run(), which counts the line and sets lineStart
        // again.
        const std::size_t end = text.find('\n', at);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        AddComment(line, line, text.substr(at + 2, stop - at - 2));
        at = stop;
    }

    void BlockComment()
    {
        const int first = line;
        const std::size_t end = text.find("*/", at + 2);
        const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
        for (std::size_t k = at; k < stop; ++k)
            if (text[k] == '\n')
                ++line;
        AddComment(first, line, text.substr(at, stop - at));
        at = stop;
    }

    void AddComment(int first, int last, std::string body)
    {
        // Consecutive line comments make one block.
        if (!comments.empty() && comments.back().last == first - 1 && first == last) {
            comments.back().last = last;
            comments.back().text += "\n" + body;
            return;
        }
        comments.push_back({first, last, std::move(body)});
    }

    // A preprocessor line, with its continuations; a comment on it is a comment.
    void Directive()
    {
        while (at < text.size() && text[at] != '\n') {
            // The newline after a backslash is passed here, so it has to be counted here; the
            // directive goes on in the next line.
            if (text[at] == '\\' && Next(1) == '\n') {
                at += 2;
                ++line;
                continue;
            }
            if (text[at] == '/' && Next(1) == '/') {
                // A line comment runs to the end of the line, so the directive ends with it. After
                // a block comment the directive may go on, hence the continue there.
                LineComment();
                return;
            }
            if (text[at] == '/' && Next(1) == '*') {
                BlockComment();
                continue;
            }
            ++at;
        }
    }

    void Word()
    {
        const std::size_t start = at;
        while (at < text.size() && WordPart(text[at]))
            ++at;
        std::string word = text.substr(start, at - start);
        // A literal's prefix: u8"...", L'x', R"(...)".
        if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
            static const char* const prefixes[] = {"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"};
            for (const char* prefix : prefixes) {
                if (word == prefix) {
                    // The prefix itself gives no token. Those that end in R open a raw literal, in
                    // which backslashes mean nothing and newlines are allowed.
                    Quoted(text[at], word.back() == 'R');
                    return;
                }
            }
        }
        // Attributes say nothing of what is declared: they go with their arguments.
        if (word == "__attribute__" || word == "alignas" || word == "__declspec") {
            SkipParentheses();
            return;
        }
        tokens.push_back({std::move(word), line, Kind::Word});
    }

    void SkipParentheses()
    {
        // White space may stand between the attribute and its parenthesis. Without a parenthesis
        // nothing more is skipped.
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            if (text[at] == '\n')
                ++line;
            ++at;
        }
        if (at >= text.size() || text[at] != '(')
            return;
        // Nested parentheses are counted, so __attribute__((unused)) ends at its second closing
        // one.
        int depth = 0;
        for (; at < text.size(); ++at) {
            if (text[at] == '\n')
                ++line;
            else if (text[at] == '(')
                ++depth;
            else if (text[at] == ')' && --depth == 0) {
                ++at;
                return;
            }
        }
    }

    void Number()
    {
        const std::size_t start = at;
        while (at < text.size()) {
            const char c = text[at];
            // A sign belongs to the number only after an exponent letter: 1e+5 is one token, 1+5
            // is three.
            const bool exponentSign =
                (c == '+' || c == '-') && at > start &&
                (text[at - 1] == 'e' || text[at - 1] == 'E' || text[at - 1] == 'p' || text[at - 1] == 'P');
            // A digit separator stands between digits.
            const bool separator = c == '\'' && at > start && WordPart(Next(1));
            if (!(WordPart(c) || c == '.' || exponentSign || separator))
                break;
            ++at;
        }
        tokens.push_back({text.substr(start, at - start), line, Kind::Number});
    }

    void Quoted(char quote, bool raw)
    {
        // The token gets the line on which the literal opens, since a raw one may run over
        // several.
        const int first = line;
        ++at;
        if (raw) {
            const std::size_t open = text.find('(', at);
            // The raw literal R"x(...)x" is closed by the whole sequence )x" and not by the first
            // quote. If that sequence is missing, the literal takes the rest of the text.
            const std::string delimiter = ")" + text.substr(at, open - at) + "\"";
            const std::size_t close = text.find(delimiter, open);
            const std::size_t stop = close == std::string::npos ? text.size() : close + delimiter.size();
            for (std::size_t k = at; k < stop; ++k)
                if (text[k] == '\n')
                    ++line;
            at = stop;
        } else {
            while (at < text.size() && text[at] != quote && text[at] != '\n') {
                // A backslash takes the next character with it, so "a\"b" does not end at the
                // inner quote.
                if (text[at] == '\\')
                    ++at;
                ++at;
            }
            ++at;
        }
        // With the contents gone, a brace or the word static inside a string cannot be mistaken
        // for code.
        tokens.push_back({std::string(1, quote), first, Kind::Literal});
    }

    void Punct()
    {
        // Shifts are left as two tokens, so that template brackets close one at a time.
        static const char* const longest[] = {"<<=", ">>=", "...", "->*", "::", "->", "==", "!=", "<=", ">=", "&&",
                                              "||",  "++",  "--",  "+=",  "-=", "*=", "/=", "%=", "&=", "|=", "^="};
        // The three-character operators come first, or the shorter ones would match their
        // beginnings. Taking "==", "::" and "->" whole lets later code read a lone "=", ":" or ">"
        // as an initialiser, a colon or a closing template bracket.
        for (const char* op : longest) {
            const std::size_t size = std::char_traits<char>::length(op);
            if (text.compare(at, size, op) == 0) {
                tokens.push_back({op, line, Kind::Punct});
                at += size;
                return;
            }
        }
        // An attribute in double brackets.
        if (text[at] == '[' && Next(1) == '[') {
            // Dropped whole like the attributes in Word(), with its newlines counted so that later
            // tokens keep their lines.
            const std::size_t end = text.find("]]", at);
            const std::size_t stop = end == std::string::npos ? text.size() : end + 2;
            for (std::size_t k = at; k < stop; ++k)
                if (text[k] == '\n')
                    ++line;
            at = stop;
            return;
        }
        tokens.push_back({std::string(1, text[at]), line, Kind::Punct});
        ++at;
    }

    const std::string& text;
    std::size_t at = 0;
    int line = 1;
};

bool Is(const Token& token, const char* text)
{
    return token.text == text;
}

// An enum counts as a class here: its braces hold a body as well, and a variable can be declared
// after them.
bool IsClassKey(const Token& token)
{
    return token.kind == Kind::Word &&
           (Is(token, "class") || Is(token, "struct") || Is(token, "union") || Is(token, "enum"));
}

// Positions of a statement read at the top level, outside parentheses,
// brackets and template arguments.
struct Shape {
    // npos means that the statement has no such token. The first "=", "(" and class key are kept,
    // but the last class body.
    std::size_t equals = std::string::npos;
    std::size_t paren = std::string::npos;
    std::size_t classKey = std::string::npos;
    std::size_t bodyPlaceholder = std::string::npos;
};

// The placeholder for a brace the scan skipped: an initialiser's or a class body's.
const char* const kInitialiser = "{init}";
// Neither text can come from the Lexer, which gives a brace as a token of its own, so the
// placeholders cannot be confused with source.
const char* const kClassBody = "{class}";

Shape ShapeOf(const std::vector<Token>& s, std::size_t from)
{
    Shape shape;
    int parens = 0;
    int angles = 0;
    for (std::size_t k = from; k < s.size(); ++k) {
        const Token& token = s[k];
        if (Is(token, "(") || Is(token, "[")) {
            // Only the parenthesis that can open parameters or constructor arguments is wanted:
            // the first one outside template arguments and before any "=". The one right after
            // "operator" is part of a name, so in "bool operator()(int a)" the second, at index 4,
            // is recorded.
            if (parens == 0 && angles == 0 && Is(token, "(") && shape.paren == std::string::npos &&
                shape.equals == std::string::npos && !(k > 0 && Is(s[k - 1], "operator")))
                shape.paren = k;
            ++parens;
        } else if (Is(token, ")") || Is(token, "]")) {
            --parens;
        } else if (parens == 0 && Is(token, "<") && k > 0 &&
                   (s[k - 1].kind == Kind::Word && !Is(s[k - 1], "operator"))) {
            // A "<" opens template arguments only after a word, and not after "operator", where it
            // is the operator's name. In "std::function<void(int)> f" this keeps the inner
            // parenthesis from making f look like a function.
            ++angles;
        } else if (parens == 0 && angles > 0 && Is(token, ">")) {
            --angles;
        } else if (parens == 0 && angles == 0) {
            if (Is(token, "=") && shape.equals == std::string::npos && !(k > 0 && Is(s[k - 1], "operator")))
                shape.equals = k;
            else if (IsClassKey(token) && shape.classKey == std::string::npos && shape.paren == std::string::npos &&
                     shape.equals == std::string::npos)
                shape.classKey = k;
            else if (Is(token, kClassBody))
                shape.bodyPlaceholder = k;
        }
    }
    return shape;
}

// Past "template <...>" at the start of a statement.
std::size_t AfterTemplateHeads(const std::vector<Token>& s)
{
    // Gives 0 when there is no template head. For "template <class T> void F" it gives 5, the
    // index of void. Several heads in a row are passed too, and an unclosed one gives the size of
    // the statement.
    std::size_t k = 0;
    while (k + 1 < s.size() && Is(s[k], "template") && Is(s[k + 1], "<")) {
        int angles = 0;
        for (k = k + 1; k < s.size(); ++k) {
            if (Is(s[k], "<"))
                ++angles;
            else if (Is(s[k], ">") && --angles == 0) {
                ++k;
                break;
            }
        }
    }
    return k;
}

// The tokens of a declaration's type before its name say it is a constant:
// constexpr, or const at every level of pointers.
bool IsConstant(const std::vector<Token>& s, std::size_t first, std::size_t name)
{
    // Says whether the level read last is const. "const char* const kText" goes true, false at the
    // star, then true again, and is a constant. "const Party* planted" ends on false, since the
    // pointer itself can change.
    bool level = false;
    int angles = 0;
    for (std::size_t k = first; k < name; ++k) {
        const Token& token = s[k];
        if (Is(token, "constexpr"))
            return true;
        // A const inside template arguments says nothing of the variable: std::vector<const int*>
        // can still be changed.
        if (Is(token, "<"))
            ++angles;
        else if (Is(token, ">") && angles > 0)
            --angles;
        else if (angles == 0 && Is(token, "const"))
            level = true;
        else if (angles == 0 && Is(token, "*")) {
            // What stands before this star is not const, so what the pointer leads to can change,
            // even if the pointer itself is const.
            if (!level)
                return false;
            level = false;
        }
    }
    return level;
}

// The name declared before position end: the last word, its qualification kept.
std::string DeclaredName(const std::vector<Token>& s, std::size_t end, std::size_t* at)
{
    // Brackets, placeholders and other punctuation before end are passed over. Without any word
    // the result is empty and *at is left alone, so callers set it beforehand.
    std::size_t k = end;
    while (k > 0 && s[k - 1].kind != Kind::Word)
        --k;
    if (k == 0)
        return {};
    std::size_t first = k - 1;
    // Goes back over pairs of a word and "::". For "std::uint64_t Planted::knob" it starts at
    // knob, takes Planted, and stops there because uint64_t is not followed by "::".
    while (first >= 2 && Is(s[first - 1], "::") && s[first - 2].kind == Kind::Word)
        first -= 2;
    std::string name;
    for (std::size_t j = first; j < k; ++j)
        name += s[j].text;
    if (at)
        *at = first;
    return name;
}

// Walks the tokens once with a stack of open scopes. Outside functions, tokens gather in statement
// until a semicolon or a brace shows what they declare. The tokens and comments are held by
// reference and have to outlive the Walker.
class Walker {
  public:
    Walker(const std::vector<Token>& tokens_, const std::vector<Comment>& comments_, ScannedSource& out_)
        : tokens(tokens_), comments(comments_), out(out_)
    {
    }

    void Run()
    {
        // k is a member because SkipBraces() moves it forward in the middle of a step.
        for (k = 0; k < tokens.size(); ++k) {
            const Token& token = tokens[k];
            // Function bodies come first: in them a brace only changes the depth, and a semicolon
            // must not be read as the end of a namespace's declaration.
            if (!scopes.empty() && scopes.back().kind == ScopeKind::Function) {
                InFunction(token);
                continue;
            }
            const bool inClass = !scopes.empty() && scopes.back().kind == ScopeKind::Class;
            if (Is(token, ";")) {
                if (inClass)
                    ClassMember();
                else
                    NamespaceDeclaration();
                statement.clear();
            } else if (Is(token, "{")) {
                OpenBrace();
            } else if (Is(token, "}")) {
                if (scopes.empty()) {
                    // The scopes cannot be relied on after this, so the walk stops. State found so
                    // far stays in out.
                    Trouble(token, "a closing brace without its opening one");
                    return;
                }
                // The saved statement and the kind are taken before pop_back destroys them. After
                // a class body the statement goes on, because a variable may follow, as in "struct
                // { int a; } planted;".
                statement = std::move(scopes.back().saved);
                const bool wasClass = scopes.back().kind == ScopeKind::Class;
                scopes.pop_back();
                if (wasClass)
                    statement.push_back({kClassBody, token.line, Kind::Punct});
                else
                    statement.clear();
            } else if (inClass && Is(token, ":") && !statement.empty() &&
                       (Is(statement.back(), "public") || Is(statement.back(), "private") ||
                        Is(statement.back(), "protected") || Is(statement.back(), "signals") ||
                        Is(statement.back(), "slots") || Is(statement.back(), "Q_SLOTS") ||
                        Is(statement.back(), "Q_SIGNALS"))) {
                // An access label has no semicolon. Left in place, it would become the beginning
                // of the next member's declaration.
                statement.clear();
            } else {
                statement.push_back(token);
            }
        }
        // Names the innermost scope still open. For a function that is the line of its first
        // brace, even if a brace further inside is the one left open.
        if (!scopes.empty())
            out.trouble = "a brace opened at line " + std::to_string(scopes.back().line) + " is never closed";
    }

  private:
    enum class ScopeKind { Namespace, Class, Function };
    // Only functions use function, name and depth, and only classes use saved. An extern "C" block
    // is kept as a Namespace, since its contents are declared in the same way.
    struct Scope {
        ScopeKind kind;
        int line = 0;
        // The statement that opened it, taken up again after a class body.
        std::vector<Token> saved;
        // A function's index in out.functions, and its name.
        std::size_t function = 0;
        std::string name;
        int depth = 0;
    };

    // The first trouble is kept, as later ones may merely follow from it.
    void Trouble(const Token& token, const std::string& what)
    {
        if (out.trouble.empty())
            out.trouble = what + " at line " + std::to_string(token.line);
    }

    // Skips a braced initialiser whole, from the brace at k.
    void SkipBraces()
    {
        // Leaves k on the closing brace, and the loop in Run() then steps past it.
        int depth = 0;
        for (; k < tokens.size(); ++k) {
            if (Is(tokens[k], "{"))
                ++depth;
            else if (Is(tokens[k], "}") && --depth == 0)
                return;
        }
    }

    void OpenBrace()
    {
        const Token& brace = tokens[k];
        // Template heads are passed first, so that the class in "template <class T>" is not read
        // as the key of a class definition.
        const std::size_t from = AfterTemplateHeads(statement);
        const Shape shape = ShapeOf(statement, from);
        const bool linkage = statement.size() == 2 && Is(statement[0], "extern") && statement[1].kind == Kind::Literal;
        if (linkage || std::any_of(statement.begin(), statement.end(),
                                   [](const Token& t) { return t.kind == Kind::Word && Is(t, "namespace"); })) {
            scopes.push_back({ScopeKind::Namespace, brace.line, {}, 0, {}, 0});
            statement.clear();
            return;
        }
        if (shape.classKey != std::string::npos) {
            // Saved so that what stood before the body, such as a const, is still known when a
            // variable follows it.
            scopes.push_back({ScopeKind::Class, brace.line, std::move(statement), 0, {}, 0});
            statement.clear();
            return;
        }
        // With an "=" before the brace this is an initialiser, so the body of a lambda in "auto f
        // = [](int a) { ... };" is skipped whole rather than opened as a function.
        if (shape.equals == std::string::npos && shape.paren != std::string::npos && !InitialiserList(shape.paren)) {
            OpenFunction(shape.paren);
            return;
        }
        SkipBraces();
        // The placeholder marks where the braces stood. In "int a{1};" it tells the declaration's
        // reader that the name ends before it.
        statement.push_back({kInitialiser, brace.line, Kind::Punct});
    }

    // The brace at k belongs to a constructor's member initialiser: the
    // parameters are followed by ':' and the brace by a member's name.
    bool InitialiserList(std::size_t paren) const
    {
        // Finds the parenthesis that closes the parameters, so that the colon is looked for only
        // behind them.
        int depth = 0;
        std::size_t close = paren;
        for (; close < statement.size(); ++close) {
            if (Is(statement[close], "("))
                ++depth;
            else if (Is(statement[close], ")") && --depth == 0)
                break;
        }
        bool colon = false;
        for (std::size_t j = close + 1; j < statement.size() && !colon; ++j)
            colon = Is(statement[j], ":");
        if (!colon || statement.empty())
            return false;
        // For "A() : b{1}, c{2} {}" the first two braces follow the words b and c and are skipped.
        // The third follows a placeholder, so it opens the body. After "b(1)" the brace follows a
        // parenthesis and opens the body as well.
        const Token& before = statement.back();
        return before.kind == Kind::Word || Is(before, ">");
    }

    void OpenFunction(std::size_t paren)
    {
        std::string name;
        if (paren > 0) {
            // An operator's name runs from "operator" to its parameters.
            std::size_t op = paren;
            // Looks back over at most four tokens. For "operator()(int)" it passes the first pair
            // of parentheses, and the name becomes "operator()". A class in front of "operator" is
            // not kept.
            while (op > 0 && paren - op < 4 && !Is(statement[op - 1], "operator"))
                --op;
            if (op > 0 && Is(statement[op - 1], "operator")) {
                name = "operator";
                for (std::size_t j = op; j < paren; ++j)
                    name += statement[j].text;
            } else {
                name = DeclaredName(statement, paren, nullptr);
            }
        }
        ScannedFunction function;
        function.name = name;
        // The first line is that of the statement's first token, so a return type or template head
        // on a line of its own belongs to the function, and the comment is looked for above it.
        function.firstLine = statement.front().line;
        function.comment = CommentAbove(function.firstLine);
        out.functions.push_back(function);
        // The scope keeps an index, not a pointer, because out.functions may move as it grows. The
        // depth starts at 1 for the brace just read.
        scopes.push_back({ScopeKind::Function, tokens[k].line, {}, out.functions.size() - 1, name, 1});
        statement.clear();
        functionStatementStart = true;
    }

    std::string CommentAbove(int line) const
    {
        std::string text;
        int want = line - 1;
        for (auto c = comments.rbegin(); c != comments.rend(); ++c) {
            if (c->last > want)
                continue;
            if (c->last < want)
                break;
            text = c->text + (text.empty() ? "" : "\n" + text);
            want = c->first - 1;
        }
        return text;
    }

    void InFunction(const Token& token)
    {
        Scope& scope = scopes.back();
        if (Is(token, "{")) {
            ++scope.depth;
            functionStatementStart = true;
            return;
        }
        if (Is(token, "}")) {
            if (--scope.depth == 0) {
                // Written before pop_back, because scope refers to the element that it removes.
                out.functions[scope.function].lastLine = token.line;
                scopes.pop_back();
                statement.clear();
                return;
            }
            functionStatementStart = true;
            return;
        }
        if (Is(token, ";")) {
            functionStatementStart = true;
            return;
        }
        // The flag is cleared at the first token of a statement, so a static or thread_local
        // further inside it starts nothing.
        const bool starts = functionStatementStart;
        functionStatementStart = false;
        if (!starts || !(Is(token, "static") || Is(token, "thread_local")))
            return;
        // A static of the function: its type and name up to what ends the declarator.
        std::vector<Token> declaration;
        // Reads ahead with its own index. k stays where it is, so Run() still passes these tokens
        // and InFunction() still counts their braces and semicolons.
        std::size_t j = k;
        int angles = 0;
        for (; j < tokens.size(); ++j) {
            const Token& t = tokens[j];
            if (Is(t, "<"))
                ++angles;
            else if (Is(t, ">") && angles > 0)
                --angles;
            // Inside template arguments nothing ends the declarator: "static std::function<void()>
            // f;" is read up to its semicolon, not to the parenthesis.
            if (angles == 0 && (Is(t, "=") || Is(t, ";") || Is(t, "{") || Is(t, "(") || Is(t, "[")))
                break;
            declaration.push_back(t);
        }
        bool threadLocal = false;
        for (const Token& t : declaration)
            threadLocal = threadLocal || Is(t, "thread_local");
        std::size_t nameAt = 0;
        const std::string name = DeclaredName(declaration, declaration.size(), &nameAt);
        // A thread_local is state even if const, since each thread has its own. "static prefMap*
        // const store" in Planted() is recorded as Planted()::store because what it points to can
        // change.
        if (!name.empty() && (threadLocal || !IsConstant(declaration, 0, nameAt)))
            out.state.push_back({scope.name + "()::" + name, token.line});
    }

    void NamespaceDeclaration()
    {
        std::size_t from = AfterTemplateHeads(statement);
        // A stray semicolon leaves an empty statement, and front() below needs at least one token.
        if (from != 0 || statement.empty())
            return;
        const Shape shape = ShapeOf(statement, 0);
        const Token& first = statement.front();
        // Past a class body: what follows it is declared of that class.
        std::size_t start = 0;
        if (shape.bodyPlaceholder != std::string::npos) {
            // "struct A { ... };" has nothing after its body and declares no variable. In "struct
            // A { ... } a;" the name is looked for from here on.
            start = shape.bodyPlaceholder + 1;
            if (start >= statement.size())
                return;
        } else if (Is(first, "using") || Is(first, "typedef") || Is(first, "friend") || Is(first, "static_assert") ||
                   Is(first, "namespace") || IsClassKey(first)) {
            return;
        }
        bool external = false;
        bool threadLocal = false;
        for (const Token& t : statement) {
            external = external || Is(t, "extern");
            threadLocal = threadLocal || Is(t, "thread_local");
        }
        // "extern int x;" only announces a variable that is defined elsewhere. With an initialiser
        // it is a definition and goes on.
        if (external && shape.equals == std::string::npos)
            return;
        std::size_t end = statement.size();
        if (shape.paren != std::string::npos && shape.paren >= start) {
            const bool pointer = shape.paren + 1 < statement.size() && Is(statement[shape.paren + 1], "*");
            // A parenthesis followed by a number or a literal holds constructor arguments, as in
            // "Party p(3);", and the name ends before it. What is neither this nor a pointer to a
            // function is taken for a function's declaration.
            const bool arguments =
                shape.paren + 1 < statement.size() &&
                (statement[shape.paren + 1].kind == Kind::Number || statement[shape.paren + 1].kind == Kind::Literal);
            if (pointer) {
                // A pointer to a function: its name follows the star.
                if (shape.paren + 2 < statement.size() && statement[shape.paren + 2].kind == Kind::Word)
                    out.state.push_back({statement[shape.paren + 2].text, statement[shape.paren + 2].line});
                return;
            }
            if (!arguments)
                return;
            end = shape.paren;
        }
        if (shape.equals != std::string::npos)
            end = std::min(end, shape.equals);
        // The name ends at the earliest of these marks: "int table[3] = {1};" is cut at the
        // bracket, which leaves table as the last word.
        for (std::size_t j = start; j < end; ++j)
            if (Is(statement[j], kInitialiser) || Is(statement[j], "[") || Is(statement[j], ":")) {
                end = j;
                break;
            }
        std::size_t nameAt = 0;
        const std::string name = DeclaredName(statement, end, &nameAt);
        // A word from before the class body would be the name of the class, not of a variable.
        if (name.empty() || nameAt < start)
            return;
        // What stands before a class body says what is declared after it.
        const bool constant =
            shape.bodyPlaceholder != std::string::npos
                ? IsConstant(statement, 0, shape.bodyPlaceholder) || IsConstant(statement, start, nameAt)
                : IsConstant(statement, 0, nameAt);
        // Only a constant shared by the threads is left out; a thread_local one still has an
        // instance for each thread.
        if (threadLocal || !constant)
            out.state.push_back({name, statement[nameAt].line});
    }

    // A data member defined in its class (inline static) is state; one only
    // declared there is found where it is defined.
    void ClassMember()
    {
        bool isStatic = false;
        bool isInline = false;
        bool threadLocal = false;
        for (const Token& t : statement) {
            isStatic = isStatic || Is(t, "static");
            isInline = isInline || Is(t, "inline");
            threadLocal = threadLocal || Is(t, "thread_local");
        }
        // A plain "static int count;" is passed over here, and so is a static constexpr member
        // without inline.
        if (!isStatic || !(isInline || threadLocal))
            return;
        const Shape shape = ShapeOf(statement, AfterTemplateHeads(statement));
        // Parameters before any "=" make it a static member function, not data.
        if (shape.paren != std::string::npos && (shape.equals == std::string::npos || shape.paren < shape.equals))
            return;
        std::size_t end = shape.equals == std::string::npos ? statement.size() : shape.equals;
        for (std::size_t j = 0; j < end; ++j)
            if (Is(statement[j], kInitialiser) || Is(statement[j], "[")) {
                end = j;
                break;
            }
        std::size_t nameAt = 0;
        // The name is recorded as it stands in the class, without the class's name: "inline static
        // int count = 0;" gives count.
        const std::string name = DeclaredName(statement, end, &nameAt);
        if (!name.empty() && (threadLocal || !IsConstant(statement, 0, nameAt)))
            out.state.push_back({name, statement[nameAt].line});
    }

    const std::vector<Token>& tokens;
    const std::vector<Comment>& comments;
    ScannedSource& out;
    std::size_t k = 0;
    // The tokens read since the last semicolon or brace at the current level. It is set aside in
    // the scope while a class body is read.
    std::vector<Token> statement;
    std::vector<Scope> scopes;
    bool functionStatementStart = true;
};

} // namespace

ScannedSource ScanSource(const std::string& text)
{
    // The Walker refers to the Lexer's two vectors, so the Lexer has to be run first and live
    // until the walk is over.
    Lexer lexer(text);
    lexer.Run();
    ScannedSource out;
    // A last line without a newline counts as well: "a\nb" has 2 lines, "a\n" has 1 and an empty
    // text has 0.
    out.lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && text.back() != '\n')
        ++out.lines;
    Walker walker(lexer.tokens, lexer.comments, out);
    walker.Run();
    return out;
}
