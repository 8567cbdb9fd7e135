// One expression, assigned, passed and tested as a condition on lines run
// three times, once with translation of kept lines and once without: anything a
// script could observe that differs between the two runs aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "../unit/TranslationProbe.h"
#include "core/Lexer.h"
#include "engine/BuiltinTable.h"

namespace {

using namespace kestro;

// Built-ins without effects outside the process; an expression that names
// any other one is not run, so fuzzing never deletes files or opens
// windows. (The same list guards the lexer and evaluator target.)
bool IsHarmless(int32_t index) {
    static const char* const kNames[] = {
        "Chr", "Int", "Number", "String", "StringLen", "StringLeft", "StringRight", "StringMid",
        "StringTrimLeft", "StringTrimRight", "StringInStr", "StringUpper", "StringLower",
        "StringReplace", "StringStripCR", "StringAddCR", "StringIsAlpha", "StringIsLower",
        "StringIsUpper", "StringIsDigit", "StringIsAlNum", "StringIsXDigit", "StringIsSpace",
        "StringIsASCII", "Asc", "UBound", "BitAnd", "BitOr", "SetError", "IsArray", "IsString",
        "IsInt", "IsFloat", "Mod", "StringStripWS", "IsNumber", "Hex", "StringIsInt",
        "StringIsFloat", "StringSplit", "Abs", "Sin", "Cos", "Tan", "ASin", "ACos", "ATan", "Sqrt",
        "Log", "Exp", "Round", "StringFormat", "UNUSED",
    };
    for (const char* name : kNames)
        if (FindBuiltin(name) == index) return true;
    return false;
}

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
        if (token.Is(TokenKind::Builtin) && !IsHarmless(token.value.AsInt())) return false;
        if (token.Is(TokenKind::UserFunction) && !IsQuickFunction(token.value.AsString())) return false;
    }
    return true;
}

// The outcome of the probe with translation on and off; false when the
// script failed its pre-scan.
bool RunBoth(const std::vector<std::string>& body, kestro::test::Outcome& tree, kestro::test::Outcome& tokens) {
    kestro::test::ProbeRun on, off;
    bool scannedOn = on.Run(body, true);
    bool scannedOff = off.Run(body, false);
    if (scannedOn != scannedOff) {
        std::fprintf(stderr, "pre-scan differs\n");
        std::abort();
    }
    tree = on.outcome;
    tokens = off.outcome;
    return scannedOn;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1024) return 0;
    std::string expression(reinterpret_cast<const char*>(data), size);
    if (expression.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) return 0;
    {
        kestro::test::ScriptFixture lexed;
        if (lexed.Lex(expression) || !WorthRunning(lexed.tokens)) return 0;
    }

    // The expression as a whole line's, as a condition, and as the argument
    // of a call, which reads it from a list of its own.
    std::vector<std::string> body = {"$out[$i] = " + expression, "$log = $log & '|' & f(" + expression + ")",
                                     "If " + expression + " Then $log = $log & '+'"};
    kestro::test::Outcome tree, tokens;
    // A comment or a keyword in the expression can make the If line fail
    // the pre-scan; the other lines are still worth comparing.
    if (!RunBoth(body, tree, tokens)) {
        body.pop_back();
        RunBoth(body, tree, tokens);
    }
    if (tree == tokens) return 0;
    std::fprintf(stderr, "expression: %s\n--- translated:\n%s--- token evaluator:\n%s", expression.c_str(),
                 tree.Text().c_str(), tokens.Text().c_str());
    std::abort();
}
