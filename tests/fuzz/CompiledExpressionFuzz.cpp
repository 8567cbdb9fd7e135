// One expression, assigned, passed and tested as a condition on lines run
// three times, once compiled and once by the reference evaluator: anything
// a script could observe that differs between the two runs aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "../unit/ExpressionProbe.h"
#include "core/Lexer.h"
#include "HarmlessBuiltins.h"
#include "core/BuiltinTable.h"

namespace {

using namespace kestro;

// The probe's own functions that return at once: fact could recurse to
// the depth limit and probe itself without end, which only costs time.
bool IsQuickFunction(const std::string& name) {
    for (const char* quick : {"f", "inc", "seta"})
        if (CompareNoCase(name, quick) == 0) return true;
    return false;
}

bool WorthRunning(const TokenList& tokens) {
    for (int i = 0; i < tokens.count(); ++i) {
        const Token& token = tokens.at(i);
        if (token.Is(TokenKind::Builtin) && !fuzz::IsHarmlessBuiltin(token.value.AsInt())) return false;
        if (token.Is(TokenKind::UserFunction) && !IsQuickFunction(token.value.AsString())) return false;
    }
    return true;
}

// The outcome of the probe compiled and by the reference; false when the
// script failed its pre-scan.
bool RunBoth(const std::vector<std::string>& body, kestro::test::Outcome& compiled, kestro::test::Outcome& reference) {
    kestro::test::ProbeRun product, oracle;
    bool scanned = product.Run(body, false);
    if (scanned != oracle.Run(body, true)) {
        std::fprintf(stderr, "pre-scan differs\n");
        std::abort();
    }
    compiled = product.outcome;
    reference = oracle.outcome;
    return scanned;
}

// Input that starts with a NUL byte spells an expression choice by choice
// from the pieces below, so that most of them are well formed; any other input is taken as the expression's text.
class ExpressionWriter {
public:
    ExpressionWriter(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    std::string Write() {
        std::string text;
        Expression(0, text);
        return text;
    }

private:
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    template <size_t N> const char* Pick(const char* const (&pieces)[N]) { return pieces[Next() % N]; }

    void Expression(int depth, std::string& out) {
        // Past some depth only operands, so every input ends.
        switch (Next() % (depth > 8 ? 3 : 12)) {
        case 0: out += Pick(kLiterals); break;
        case 1: out += Pick(kVariables); break;
        case 2: out += Pick(kMacros); break;
        case 3: case 4: case 5:
            Expression(depth + 1, out);
            out += Pick(kOperators);
            Expression(depth + 1, out);
            break;
        case 6: out += Pick(kPrefixes); Expression(depth + 1, out); break;
        case 7: out += "("; Expression(depth + 1, out); out += ")"; break;
        case 8: out += Pick(kArrays); Subscripts(depth, out); break;
        default: Call(depth, out); break;
        }
    }

    void Subscripts(int depth, std::string& out) {
        for (int count = 1 + Next() % 3; count > 0; --count) {
            out += "[";
            Expression(depth + 1, out);
            out += "]";
        }
    }

    // Some calls have a count of arguments the function does not take, or
    // a comma before ')'.
    void Call(int depth, std::string& out) {
        out += Pick(kFunctions);
        out += "(";
        int count = Next() % 4;
        for (int i = 0; i < count; ++i) {
            if (i > 0) out += ", ";
            Expression(depth + 1, out);
        }
        if (count > 0 && Next() % 8 == 0) out += ",";
        out += ")";
    }

    static constexpr const char* kLiterals[] = {"0", "1", "2", "0.5", "3", "'10'", "''", "'text'", "'ABC'",
                                                "4294967297", "1e300", "0x10"};
    static constexpr const char* kVariables[] = {"$i", "$n", "$x", "$s", "$t", "$e", "$a", "$b", "$nosuch"};
    static constexpr const char* kMacros[] = {"@error", "@TAB", "@nosuch"};
    static constexpr const char* kOperators[] = {" + ", " - ", " * ", " / ", " ^ ", " & ", " = ", " == ", " <> ",
                                                 " < ", " > ", " <= ", " >= ", " And ", " Or "};
    static constexpr const char* kPrefixes[] = {"-", "Not ", "- -"};
    static constexpr const char* kArrays[] = {"$a", "$b", "$n", "$nosuch"};
    static constexpr const char* kFunctions[] = {"f", "inc", "seta", "StringLen", "StringLeft", "StringMid",
                                                 "UBound", "BitAnd", "SetError", "IsArray", "StringSplit",
                                                 "Abs", "Round", "UNUSED", "StringFormat"};

    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1024) return 0;
    std::string expression(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] == 0) expression = ExpressionWriter(data + 1, size - 1).Write();
    if (expression.size() > 1024 || expression.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
        return 0;
    {
        kestro::test::ScriptFixture lexed;
        if (lexed.Lex(expression) || !WorthRunning(lexed.tokens)) return 0;
    }

    // The expression as a whole line's, as a condition, and as the argument
    // of a call, which reads it from a list of its own.
    std::vector<std::string> body = {"$out[$i] = " + expression, "$log = $log & '|' & f(" + expression + ")",
                                     "If " + expression + " Then $log = $log & '+'"};
    kestro::test::Outcome compiled, reference;
    // A comment or a keyword in the expression can make the If line fail
    // the pre-scan; the other lines are still worth comparing.
    if (!RunBoth(body, compiled, reference)) {
        body.pop_back();
        RunBoth(body, compiled, reference);
    }
    if (compiled == reference) return 0;
    std::fprintf(stderr, "expression: %s\n--- compiled:\n%s--- reference:\n%s", expression.c_str(),
                 compiled.Text().c_str(), reference.Text().c_str());
    std::abort();
}
