// An engine over a headless host with a script of a few lines, and what its
// error box said.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessHost.h"
#include "core/Environment.h"
#include "core/Evaluator.h"
#include "core/Lexer.h"
#include "engine/Engine.h"
#include "startup/Families.h"
#include "engine/PreScan.h"
#include "engine/RunLoop.h"

namespace kestro::test {

class ScriptFixture {
public:
    ScriptFixture() : engine(host, host, lines) { InstallPortableFamilies(engine, host, host); }

    // The script's lines, numbered from 1; line 1 is current.
    void Load(const std::vector<std::string>& script) {
        lines.Clear();
        for (size_t i = 0; i < script.size(); ++i)
            lines.AddLine(static_cast<int32_t>(i + 1), script[i], -1);
        lines.Freeze();
        engine.frame.currentLine = 1;
    }

    // Tokenizes `line` as line 1 of the script; true on a lexical error.
    bool Lex(std::string_view line) {
        Load({std::string(line)});
        return Tokenize(engine, line, tokens);
    }

    // Evaluates `expression` from its first token; 1 after an error.
    int Evaluate(std::string_view expression, Variant& out) {
        if (Lex(expression)) return 1;
        pos = 0;
        return EvaluateExpression(engine, tokens, pos, out);
    }

    // Pre-scans and runs the script as the program does; false when the
    // pre-scan failed.
    bool Run(const std::vector<std::string>& script) {
        Load(script);
        if (!CheckBlocks(engine) || !ScanFunctions(engine)) return false;
        RunLoop(engine, 1);
        return true;
    }

    Variant* Var(std::string_view name) { return engine.variables.Find(name, ScopeMode::Any); }

    // The message of the one error box shown, "" when none was.
    std::string ErrorMessage() const {
        if (host.boxes.size() != 1) return host.boxes.empty() ? "" : "more than one box";
        const std::string& text = host.boxes[0].text;
        size_t at = text.rfind("\nError: ");
        return at == std::string::npos ? text : text.substr(at + 8);
    }

    // The line number the error box names; 0 without a box.
    int BoxLine() const {
        if (host.boxes.empty()) return 0;
        const std::string& text = host.boxes[0].text;
        return text.rfind("Line ", 0) == 0 ? std::atoi(text.c_str() + 5) : 0;
    }

    // The column of the marker of the error box; -1 without one.
    int MarkerColumn() const {
        if (host.boxes.empty()) return -2;
        const std::string& text = host.boxes[0].text;
        size_t caret = text.find("^ ERROR");
        if (caret == std::string::npos) return -1;
        size_t lineStart = text.rfind('\n', caret);
        return static_cast<int>(caret - (lineStart + 1));
    }

    HeadlessHost host;
    ScriptLineStore lines;
    Engine engine;
    TokenList tokens;
    int pos = 0;
};

inline std::string TextOf(Msg message) { return std::string(MessageText(message)); }

}  // namespace kestro::test
