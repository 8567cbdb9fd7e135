// A script that runs the lines of a function body three times, so that the
// lines run again compiled, and what the run leaves that a script or its
// user can observe. The unit tests and the fuzz target run it with the
// compiled expressions and with the reference evaluator and compare.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "ReferenceEvaluator.h"

namespace kestro::test {

// Kind, text and exact number of a value; arrays element by element. An
// element never touched reads as the Number 0 it would be created as.
inline std::string Describe(const Variant& value) {
    char number[40];
    std::snprintf(number, sizeof number, "%a", value.AsNumber());
    switch (value.Kind()) {
    case VariantKind::Number: return "N:" + value.AsString() + "/" + number + "/" + std::to_string(value.AsInt());
    case VariantKind::String: return "S:" + value.AsString();
    case VariantKind::Reference: return "R";
    case VariantKind::Array: break;
    }
    const ArrayData& data = *value.Array();
    std::string text = "A(";
    for (uint32_t k = 0; k < data.dimensionCount; ++k) text += std::to_string(data.dimensionSizes[k]) + " ";
    text += ")[";
    for (uint32_t i = 0; i < data.elementCount; ++i) {
        Variant element;
        data.Read(i, element);
        text += Describe(element) + "; ";
    }
    return text + "]";
}

// Globals every probe may read and change, and functions that log their
// calls: f returns its argument, inc adds one to a ByRef argument, fact
// recurses, seta makes $a a new array of one dimension.
inline const std::vector<std::string> kProbePrelude = {
    "Global $log", "$log = ''", "Global $n", "$n = 3", "Global $x", "$x = 2.5", "Global $s", "$s = 'text'",
    "Global $t", "$t = '10'", "Global $e", "$e = ''",
    "Dim $a[3][2]", "$a[0][0] = 1", "$a[0][1] = 'one'", "$a[1][0] = 2", "$a[1][1] = 0.5", "$a[2][0] = -3",
    "Dim $b[4]", "$b[0] = 2", "$b[1] = 1", "$b[3] = '2'",
    "Dim $out[4]",
    "Func f($v)", "$log = $log & 'f' & $v & ';'", "Return $v", "EndFunc",
    "Func inc(ByRef $r)", "$r = $r + 1", "$log = $log & 'inc' & $r & ';'", "Return $r", "EndFunc",
    "Func fact($k)", "If $k <= 1 Then Return 1", "Return $k * fact($k - 1)", "EndFunc",
    "Func seta($v)", "Dim $a[2]", "$a[1] = $v", "Return 1", "EndFunc",
};

inline const char* const kProbeGlobals[] = {"log", "n", "x", "s", "t", "e", "a", "b", "out"};

// All a run leaves that a script or its user can observe.
struct Outcome {
    std::string globals;
    std::vector<std::string> boxes;
    int32_t exitCode = 0;
    int32_t errorCode = 0;
    bool errorReported = false;

    bool operator==(const Outcome&) const = default;
    std::string Text() const {
        std::string text = globals;
        for (const std::string& box : boxes) text += "box: " + box + "\n";
        return text + "exit " + std::to_string(exitCode) + ", @error " + std::to_string(errorCode) +
               (errorReported ? ", error reported\n" : "\n");
    }
};

class ProbeRun {
public:
    // Runs probe($i) for $i from 1 to 3, its body being `body`; false when
    // the script failed its pre-scan.
    bool Run(const std::vector<std::string>& body, bool reference) {
        std::vector<std::string> lines = kProbePrelude;
        lines.push_back("Func probe($i)");
        lines.insert(lines.end(), body.begin(), body.end());
        lines.insert(lines.end(), {"EndFunc", "For $i = 1 To 3", "probe($i)", "Next"});
        if (reference) script.engine.evaluateInstead = EvaluateByReference;
        if (!script.Run(lines)) return false;
        for (const char* name : kProbeGlobals) {
            Variant* value = script.Var(name);
            outcome.globals += std::string(name) + "=" + (value ? Describe(*value) : "none") + "\n";
        }
        for (const auto& box : script.host.boxes) outcome.boxes.push_back(box.title + "\n" + box.text);
        outcome.exitCode = script.engine.exitCode;
        outcome.errorCode = script.engine.errorCode;
        outcome.errorReported = script.engine.errorReported;
        return true;
    }

    ScriptFixture script;
    Outcome outcome;

    static int EvaluateByReference(EvalContext& context, const TokenList& tokens, int& pos, Variant& out) {
        return ReferenceEvaluator::Evaluate(static_cast<Engine&>(context), tokens, pos, out);
    }
};

}  // namespace kestro::test
