// Arbitrary lines through the lexer and, when they lex, the evaluator: no
// crash, leak or hang, whatever the line holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "../unit/HeadlessHost.h"
#include "core/Evaluator.h"
#include "core/Lexer.h"
#include "HarmlessBuiltins.h"
#include "core/BuiltinTable.h"
#include "engine/Engine.h"
#include "startup/Families.h"

namespace {

using namespace kestro;

bool OnlyHarmlessCalls(const TokenList& tokens) {
    for (int i = 0; i < tokens.count(); ++i) {
        const Token& token = tokens.at(i);
        if (token.Is(TokenKind::Builtin) && !fuzz::IsHarmlessBuiltin(token.value.AsInt())) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxLineLength) return 0;
    std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\0') != std::string::npos) return 0;  // lines hold no NUL
    kestro::test::HeadlessHost host;
    ScriptLineStore lines;
    lines.AddLine(1, line, -1);
    lines.Freeze();
    Engine engine(host, host, lines);
    InstallPortableFamilies(engine, host, host);
    engine.frame.currentLine = 1;
    // Half the inputs also go through the expansion of %NAME% references.
    engine.expandEnvStrings = size > 0 && (data[size - 1] & 1) != 0;
    // A few variables, one an array, so the readers have something to find.
    engine.variables.Assign("x", Variant::FromInt(3), ScopeMode::Any);
    engine.variables.Assign("s", Variant::FromString("text"), ScopeMode::Any);
    engine.variables.Assign("a", Variant(), ScopeMode::Any);
    SubscriptList sizes;
    sizes.Push(3);
    sizes.Push(2);
    engine.variables.Find("a", ScopeMode::Any)->Dimension(sizes);

    TokenList tokens;
    if (Tokenize(engine, line, tokens) || !OnlyHarmlessCalls(tokens)) return 0;
    for (int start = 0; start < tokens.count() && engine.state != EngineState::Ending; ++start) {
        int pos = start;
        Variant value;
        if (EvaluateExpression(engine, tokens, pos, value)) break;
        if (pos < start || pos >= tokens.count()) __builtin_trap();  // must stop inside the line
    }
    return 0;
}
