/*
 * Finds, without running a script, the errors its run would stop on, using the engine's own
 * compiler, block scan and function scan behind an inert host. CheckScript first compiles every
 * line into the engine's statement table and turns each reported error into a finding. Only when
 * every line compiled are the block structure and the function table scanned, and only when both
 * pass are unknown-function errors reported. A LineCheck then walks each compiled line statement
 * by statement, visiting compiled expressions and calls through the visitor callbacks, and stops
 * at the line's first error. Findings the scans already named are dropped and the rest are sorted
 * by line.
 */
#include "engine/ScriptCheck.h"

#include <algorithm>
#include <optional>

#include "core/BuiltinTable.h"
#include "core/CompiledExpression.h"
#include "core/ErrorReporter.h"
#include "core/Lexer.h"
#include "engine/Engine.h"
#include "engine/OptionBuiltins.h"
#include "engine/PreScan.h"

namespace kestro {

namespace {

// A host for an engine that never runs a line: errors are only recorded.
class QuietHost final : public Host, public SystemQueries {
public:
    // Message text comes from the same table a run uses, so findings carry the run's wording;
    // every other query answers with an empty or zero value, and FullPathOf leaves the path
    // unchanged.
    std::string LoadMessage(int number) override { return std::string(MessageText(number)); }
    void ShowErrorBox(std::string_view, std::string_view) override {}
    uint32_t Milliseconds() override { return 0; }
    void Sleep(uint32_t) override {}
    void OpenMainWindow(std::string_view) override {}
    std::string MainWindowTitle() override { return {}; }
    void SetMainWindowTitle(std::string_view) override {}
    bool PumpMessages() override { return false; }
    void PostCloseToMainWindow() override {}
    void WaitForQuit() override {}

    std::string ProgramPath() override { return {}; }
    OsVersionInfo QueryOsVersion() override { return {}; }
    LocalTime ReadLocalTime() override { return {}; }
    std::string ReadRegistryText(RegistryRoot, std::string_view, std::string_view) override { return {}; }
    std::string QuerySystemText(SystemText) override { return {}; }
    std::string FullPathOf(std::string_view path) override { return std::string(path); }
    bool ProgramFileVersion(uint32_t&, uint32_t&) override { return false; }
    std::vector<std::string> LocalAddresses() override { return {}; }
    void DesktopEdges(int32_t&, int32_t&) override {}
};

// The first error of one line, statement by statement, as its run would
// meet it when no value decides otherwise.
class LineCheck final : public CompiledExpression::Visitor {
public:
    // functionsKnown is true only when the block and function scans both passed; otherwise the
    // function table is not known to be complete, so unknown-function errors are not reported.
    LineCheck(Engine& engine, bool functionsKnown) : engine_(engine), functionsKnown_(functionsKnown) {}

    // The previous line's finding is cleared first, so one LineCheck serves every line; an empty
    // result means the line passed.
    std::optional<Finding> Check(const TokenList& tokens, int32_t line) {
        line_ = line;
        finding_.reset();
        Statement(tokens, 0);
        return finding_;
    }

    // Called by the expression walk at each '[' of an element read; the bracket index refers to
    // the list the innermost Expression call put in tokens_.
    bool Element(int32_t bracket) override { return Subscripts(*tokens_, bracket, Msg::SubscriptFormat) >= 0; }
    // A non-negative index marks a built-in; otherwise call.function points at the user function's
    // entry.
    bool Call(const CallSite& call) override {
        return call.index >= 0 ? BuiltinArguments(call) : UserArguments(call);
    }

private:
    // Always returns false, so callers can return it to stop the walk. A suppressed
    // unknown-function message still stops the walk but leaves no finding, so that line passes.
    // The line number comes from the engine frame, which CheckScript sets before each check.
    bool Found(Msg message, int32_t column) {
        if (message == Msg::UnknownFunction && !functionsKnown_) return false;
        finding_ = Finding{engine_.frame.currentLine, column, message};
        return false;
    }
    // True at the end of the line; any other token is reported as text after the statement, at
    // that token's column.
    bool EndOfLine(const TokenList& tokens, int pos) {
        const Token& token = tokens.at(pos);
        return token.Is(TokenKind::EndOfLine) || Found(Msg::TextAfterStatement, token.column);
    }

    // The expression at `pos` and everything it reads on its way: the end
    // where it stops, or -1 after a finding or where the end is known only
    // when it runs.
    int Expression(const TokenList& tokens, int pos) {
        // tokens_ is swapped in and restored because walks nest: a subscript inside an argument
        // list calls back here with another list, and the outer walk must see its own list again
        // afterwards.
        const TokenList* outer = tokens_;
        tokens_ = &tokens;
        int end = Walk(CompiledExpressionAt(engine_, tokens, pos));
        tokens_ = outer;
        return end;
    }
    int Walk(const CompiledExpression& expression) {
        Msg message = Msg::ExpressionError;
        int32_t column = -1;
        int end = -1;
        // A failed walk supplies its own message and column; a walk that succeeds may still have
        // recorded a finding through the visitor callbacks, which is checked next.
        if (!expression.Walk(*this, message, column, end)) {
            Found(message, column);
            return -1;
        }
        return finding_ ? -1 : end;
    }

    // `[e]...` from `bracket`: each expression must end at its ']'; the
    // token after the last one, or -1.
    int Subscripts(const TokenList& tokens, int bracket, Msg badlyFormatted) {
        // With no '[' at bracket the position comes back unchanged. For $a[1][2] = 3, starting at
        // the first '[' (index 1), the loop checks both subscripts and returns 7, the index of
        // '='.
        int p = bracket;
        while (tokens.at(p).Is(TokenKind::LeftBracket)) {
            int32_t column = tokens.at(p + 1).column;
            int end = Expression(tokens, p + 1);
            if (end < 0) return -1;
            if (!tokens.at(end).Is(TokenKind::RightBracket)) {
                // The error points at the first token inside the bracket, not at the bracket
                // itself.
                Found(badlyFormatted, column);
                return -1;
            }
            p = end + 1;
        }
        return p;
    }

    bool BuiltinArguments(const CallSite& call) {
        const TokenList& args = call.arguments;
        int32_t count = 0;
        // Each argument is an expression, optionally followed by a comma; an empty list counts
        // zero arguments.
        for (int i = 0; !args.at(i).Is(TokenKind::EndOfLine); ++count) {
            int end = Expression(args, i);
            if (end < 0) return false;
            i = args.at(end).Is(TokenKind::Comma) ? end + 1 : end;
        }
        // The count is checked only after every argument walked cleanly, so an error inside an
        // argument is reported ahead of a wrong count.
        if (count < BuiltinMin(call.index) || count > BuiltinMax(call.index))
            return Found(Msg::ParameterCount, call.nameColumn);
        if (call.index == FindBuiltin("KestroSetOption")) return OptionName(args);
        return true;
    }

    // A literal option name must be one KestroSetOption takes.
    bool OptionName(const TokenList& args) {
        const Token& name = args.at(0);
        // Only a string literal standing alone as the first argument is known before the run; a
        // computed name, or a literal that starts a longer expression, is left to the run.
        if (!name.Is(TokenKind::Literal) || !name.value.IsString() || !args.at(1).Is(TokenKind::Comma)) return true;
        // Names match without regard to case.
        for (std::string_view option : OptionNames())
            if (CompareNoCase(name.value.AsString(), option) == 0) return true;
        return Found(Msg::BadOption, name.column);
    }

    // The arguments against the declaration: a ByRef parameter takes a
    // variable or an element, the others an expression each.
    bool UserArguments(const CallSite& call) {
        // A missing argument is reported at the function name, a surplus one at its first extra
        // token. Unlike the run, a ByRef variable is not checked for being declared or for being
        // an array, since that depends on the run.
        const auto* function = static_cast<const FunctionEntry*>(call.function);
        const TokenList& args = call.arguments;
        int a = 0;
        for (const FunctionParameter& parameter : function->parameters) {
            if (args.at(a).Is(TokenKind::EndOfLine)) return Found(Msg::ParameterCount, call.nameColumn);
            if (parameter.byRef) {
                if (!args.at(a).Is(TokenKind::Variable)) return Found(Msg::ExpectedVariable, args.at(a).column);
                a = Subscripts(args, a + 1, Msg::SubscriptFormat);
                if (a < 0) return false;
                const Token& after = args.at(a);
                if (!after.Is(TokenKind::Comma) && !after.Is(TokenKind::EndOfLine))
                    return Found(Msg::ExpectedVariable, after.column);
            } else {
                a = Expression(args, a);
                if (a < 0) return false;
            }
            // A comma moves on to the next argument; if the line ends instead, a further parameter
            // is caught as missing on the next pass.
            if (args.at(a).Is(TokenKind::Comma)) ++a;
        }
        const Token& extra = args.at(a);
        return extra.Is(TokenKind::EndOfLine) || Found(Msg::ParameterCount, extra.column);
    }

    // The statement that starts at `pos`.
    void Statement(const TokenList& tokens, int pos) {
        // The first token decides the statement's form, the same split StatementKind makes for the
        // run.
        const Token& first = tokens.at(pos);
        switch (first.kind) {
        case TokenKind::EndOfLine: return;
        case TokenKind::Keyword: KeywordStatement(tokens, pos); return;
        case TokenKind::Variable: Assignment(tokens, pos); return;
        case TokenKind::Builtin:
        case TokenKind::UserFunction: {
            const TokenList* outer = tokens_;
            tokens_ = &tokens;
            // A call standing as a statement is walked from its compiled call form and must then
            // end the line.
            int end = Walk(CompiledCallAt(engine_, tokens, pos));
            tokens_ = outer;
            if (end >= 0) EndOfLine(tokens, end);
            return;
        }
        // Any other first token makes the line unparsable.
        default: Found(Msg::ParseLine, first.column); return;
        }
    }

    void Assignment(const TokenList& tokens, int pos) {
        // Subscripts starts past the variable; with none it returns pos + 1, where the '=' must
        // stand.
        int p = Subscripts(tokens, pos + 1, Msg::SubscriptFormat);
        if (p < 0) return;
        if (!tokens.at(p).Is(TokenKind::Equal)) {
            Found(Msg::ExpectedEquals, tokens.at(p).column);
            return;
        }
        int end = Expression(tokens, p + 1);
        if (end >= 0) EndOfLine(tokens, end);
    }

    // An optional expression, then the end of the line.
    void OptionalExpression(const TokenList& tokens, int pos) {
        if (tokens.at(pos).Is(TokenKind::EndOfLine)) return;
        int end = Expression(tokens, pos);
        if (end >= 0) EndOfLine(tokens, end);
    }

    void KeywordStatement(const TokenList& tokens, int pos) {
        switch (static_cast<Keyword>(tokens.at(pos).value.AsInt())) {
        // In If cond Then stmt, the part after Then is checked as a statement of its own from a
        // list that starts there; with nothing after Then the If opens a block.
        case Keyword::If: {
            int end = Expression(tokens, pos + 1);
            if (end < 0) return;
            if (!tokens.at(end).IsKeyword(Keyword::Then)) {
                Found(Msg::IfWithoutThen, tokens.at(end).column);
                return;
            }
            if (!tokens.at(end + 1).Is(TokenKind::EndOfLine)) {
                TokenList rest;
                rest.BorrowRest(tokens, end + 1);
                Statement(rest, 0);
            }
            return;
        }
        case Keyword::ElseIf: {
            int end = Expression(tokens, pos + 1);
            // On an ElseIf line only the condition and its Then are checked.
            if (end >= 0 && !tokens.at(end).IsKeyword(Keyword::Then)) Found(Msg::IfWithoutThen, tokens.at(end).column);
            return;
        }
        case Keyword::Case:
            // Case Else takes nothing more; a plain Case takes an optional expression.
            if (tokens.at(pos + 1).IsKeyword(Keyword::Else)) {
                EndOfLine(tokens, pos + 2);
            } else {
                OptionalExpression(tokens, pos + 1);
            }
            return;
        case Keyword::While:
        case Keyword::Until: {
            int end = Expression(tokens, pos + 1);
            if (end >= 0) EndOfLine(tokens, end);
            return;
        }
        case Keyword::For: For(tokens, pos); return;
        case Keyword::Dim:
        case Keyword::Local:
        case Keyword::Global: Declaration(tokens, pos); return;
        case Keyword::ExitLoop:
        case Keyword::Return:
        // A value after these keywords is optional and is checked as an expression when present.
        case Keyword::Exit: OptionalExpression(tokens, pos + 1); return;
        case Keyword::Else:
        case Keyword::EndIf:
        case Keyword::Select:
        case Keyword::EndSelect:
        case Keyword::Wend:
        case Keyword::Next:
        case Keyword::Do:
        case Keyword::ContinueLoop: EndOfLine(tokens, pos + 1); return;
        case Keyword::Func:      // the function scan reads Func lines
        case Keyword::EndFunc: return;
        case Keyword::And: case Keyword::Or: case Keyword::Not: case Keyword::Then:
        case Keyword::To: case Keyword::Step: case Keyword::ByRef:
            // Column -1 marks the whole line.
            Found(Msg::InvalidKeyword, -1);
            return;
        }
    }

    // Checks For $v = start To end [Step step], each bound a full expression; every problem with
    // this shape is BadFor at the token where it shows.
    void For(const TokenList& tokens, int pos) {
        const Token& variable = tokens.at(pos + 1);
        if (!variable.Is(TokenKind::Variable)) {
            Found(Msg::BadFor, variable.column);
            return;
        }
        if (!tokens.at(pos + 2).Is(TokenKind::Equal)) {
            Found(Msg::BadFor, tokens.at(pos + 2).column);
            return;
        }
        int end = Expression(tokens, pos + 3);
        if (end < 0) return;
        if (!tokens.at(end).IsKeyword(Keyword::To)) {
            Found(Msg::BadFor, tokens.at(end).column);
            return;
        }
        end = Expression(tokens, end + 1);
        if (end < 0) return;
        if (tokens.at(end).IsKeyword(Keyword::Step)) {
            end = Expression(tokens, end + 1);
            if (end < 0) return;
        }
        EndOfLine(tokens, end);
    }

    // One name per declaration: after it comes the line end or its subscripts, and anything else,
    // such as a comma, is reported as a subscript format error. A missing name is reported at the
    // keyword's column.
    void Declaration(const TokenList& tokens, int pos) {
        if (!tokens.at(pos + 1).Is(TokenKind::Variable)) {
            Found(Msg::NoDeclarationVariable, tokens.at(pos).column);
            return;
        }
        int p = pos + 2;
        if (tokens.at(p).Is(TokenKind::EndOfLine)) return;
        if (!tokens.at(p).Is(TokenKind::LeftBracket)) {
            Found(Msg::SubscriptFormat, tokens.at(p).column);
            return;
        }
        p = Subscripts(tokens, p, Msg::SubscriptFormat);
        if (p >= 0) EndOfLine(tokens, p);
    }

    Engine& engine_;
    bool functionsKnown_;
    const TokenList* tokens_ = nullptr;  // the list of the expression being walked
    // The line being checked, set by Check.
    int32_t line_ = 0;
    // The first error of the current line; empty while none.
    std::optional<Finding> finding_;
};

// The error just reported, as a finding; the engine goes on as if none was.
Finding TakeError(Engine& engine) {
    // Line and column come from the engine's record of the last reported error, not from the
    // frame.
    Finding finding{engine.lastErrorLine, engine.lastError.column, engine.lastError.message};
    engine.state = EngineState::Running;
    engine.errorReported = false;
    return finding;
}

}  // namespace

std::vector<Finding> CheckScript(ScriptLineStore& lines) {
    QuietHost host;
    Engine engine(host, host, lines);
    std::vector<Finding> findings;
    // Indexed by 1-based line number, so slot 0 is unused; only lines marked here have a kept
    // statement for the second pass.
    std::vector<bool> lexed(static_cast<size_t>(lines.Count()) + 1, false);
    for (int32_t line = 1; line <= lines.Count(); ++line) {
        // Found takes its line from the frame, so it is set before each line.
        engine.frame.currentLine = line;
        if (CompileLine(engine, line)) {
            lexed[static_cast<size_t>(line)] = true;
        } else {
            findings.push_back(TakeError(engine));
        }
    }
    bool functionsKnown = false;
    // The scans run only when every line compiled, and the function scan only after the block scan
    // passed, so at most one of them adds a finding.
    if (findings.empty()) {
        if (!CheckBlocks(engine)) {
            findings.push_back(TakeError(engine));
        } else if (!ScanFunctions(engine)) {
            findings.push_back(TakeError(engine));
        } else {
            functionsKnown = true;
        }
    }
    LineCheck check(engine, functionsKnown);
    for (int32_t line = 1; line <= lines.Count(); ++line) {
        if (!lexed[static_cast<size_t>(line)]) continue;
        engine.frame.currentLine = line;
        // Find is not null here: CompileLine kept a statement for every line marked as compiled.
        std::optional<Finding> finding = check.Check(engine.statements.Find(line)->tokens, line);
        // The pre-scan may have named the same error on this line already.
        bool named = finding && std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.line == line && f.message == finding->message;
        });
        if (finding && !named) findings.push_back(*finding);
    }
    // The stable sort keeps, within a line, the order in which findings were added: compile and
    // scan findings before the line check's.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings;
}

}  // namespace kestro
