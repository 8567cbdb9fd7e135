/*
 * Checks the lexer, which turns one script line into a TokenList of kinds, values and zero-based
 * columns. It also checks the %NAME% expansion that string literals go through when evaluated.
 * ScriptFixture::Lex tokenises a line and returns true on error, after which the fixture exposes
 * the error box text, the marker column and the engine's Ending state. Describe flattens a token
 * list into one string, so each case is a single string compare.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScriptFixture.h"
#include "core/Evaluator.h"
#include "core/BuiltinTable.h"

using namespace kestro;
using kestro::test::ScriptFixture;
using kestro::test::TextOf;

namespace {

// Indexed by the integer value of TokenKind, so this order has to follow the enum's; a kind added
// or moved there needs the same change here.
const char* const kKindNames[] = {
    "Keyword", "Builtin", "Literal", "Equal", "Greater", "Less", "NotEqual", "GreaterEqual",
    "LessEqual", "LeftParen", "RightParen", "Plus", "Minus", "Slash", "Star", "Variable",
    "EndOfLine", "UserFunction", "Comma", "Ampersand", "LeftBracket", "RightBracket", "Macro",
    "DoubleEqual", "Caret",
};

// "Kind(value)@column" per token, separated by spaces; texts in quotes.
std::string Describe(const TokenList& tokens) {
    std::string out;
    for (int i = 0; i < tokens.count(); ++i) {
        const Token& token = tokens.at(i);
        if (!out.empty()) out += ' ';
        out += kKindNames[static_cast<int>(token.kind)];
        switch (token.kind) {
        case TokenKind::Keyword: case TokenKind::Builtin: case TokenKind::Variable:
        case TokenKind::UserFunction: case TokenKind::Macro:
            out += "(" + token.value.AsString() + ")";
            break;
        case TokenKind::Literal:
            out += token.value.IsString() ? "(\"" + token.value.AsString() + "\")" : "(" + token.value.AsString() + ")";
            break;
        default: break;
        }
        out += "@" + std::to_string(token.column);
    }
    return out;
}

struct LexCase {
    const char* line;
    const char* tokens;
};

// Hex literals keep their low 32 bits as a signed value: 0xFFFFFFFF is -1, and 0x123456789 keeps
// 0x23456789, which is 591751049. "0x" alone is 0, and a non-hex letter starts a new token. A lone
// "." reads 0, "1.2.3" splits into 1.2 and .3, and "a=<b" is Equal then Less. EndOfLine's column
// is the line length, even after a ';' comment whose quote is never read.
const LexCase kTokenCases[] = {
    {"$x=1;comment", "Variable(x)@0 Equal@2 Literal(1)@3 EndOfLine@4"},
    {"  $x = 1  ", "Variable(x)@2 Equal@5 Literal(1)@7 EndOfLine@10"},
    {"\"it\"\"s\"", "Literal(\"it\"s\")@0 EndOfLine@7"},
    {"'say \"hi\"'", "Literal(\"say \"hi\"\")@0 EndOfLine@10"},
    {"\"a'b\" 'x''y'", "Literal(\"a'b\")@0 Literal(\"x'y\")@6 EndOfLine@12"},
    {"\"\"", "Literal(\"\")@0 EndOfLine@2"},
    {"0x10 0xFFFFFFFF 0x 0x1G", "Literal(16)@0 Literal(-1)@5 Literal(0)@16 Literal(1)@19 UserFunction(G)@22 EndOfLine@23"},
    {"0x123456789", "Literal(591751049)@0 EndOfLine@11"},
    {"1.5e3 .5 . 5. 1E-2", "Literal(1500)@0 Literal(0.5)@6 Literal(0)@9 Literal(5)@11 Literal(0.01)@14 EndOfLine@18"},
    {"1e5-1", "Literal(100000)@0 Minus@3 Literal(1)@4 EndOfLine@5"},
    {"1.2.3", "Literal(1.2)@0 Literal(0.3)@3 EndOfLine@5"},
    {"12abc", "Literal(12)@0 UserFunction(abc)@2 EndOfLine@5"},
    {"a<>b a<=b a==b a=<b a>=b",
     "UserFunction(a)@0 NotEqual@1 UserFunction(b)@3 UserFunction(a)@5 LessEqual@6 UserFunction(b)@8 "
     "UserFunction(a)@10 DoubleEqual@11 UserFunction(b)@13 UserFunction(a)@15 Equal@16 Less@17 "
     "UserFunction(b)@18 UserFunction(a)@20 GreaterEqual@21 UserFunction(b)@23 EndOfLine@24"},
    {"[]^,&()*+-/<>=", "LeftBracket@0 RightBracket@1 Caret@2 Comma@3 Ampersand@4 LeftParen@5 RightParen@6 "
                       "Star@7 Plus@8 Minus@9 Slash@10 NotEqual@11 Equal@13 EndOfLine@14"},
    {"IF if If msgbox strinGLEN myFunc _x1 unused",
     "Keyword(3)@0 Keyword(3)@3 Keyword(3)@6 Builtin(5)@9 Builtin(49)@16 UserFunction(myFunc)@26 "
     "UserFunction(_x1)@33 Builtin(23)@37 EndOfLine@43"},
    {"And ByRef exitloop", "Keyword(0)@0 Keyword(28)@4 Keyword(16)@10 EndOfLine@18"},
    {"$ @ $a_1 @Error", "Variable()@0 Macro()@2 Variable(a_1)@4 Macro(Error)@9 EndOfLine@15"},
    {"\t$v\t", "Variable(v)@1 EndOfLine@4"},
    {"   ", "EndOfLine@3"},
    {"", "EndOfLine@0"},
    {"$x ; \"unclosed", "Variable(x)@0 EndOfLine@3"},
};

TEST(LexerTest, Tokens) {
    for (const LexCase& c : kTokenCases) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        // Lex returns false for a clean line, and no message box may appear.
        EXPECT_FALSE(script.Lex(c.line));
        EXPECT_EQ(Describe(script.tokens), c.tokens);
        EXPECT_TRUE(script.host.boxes.empty());
    }
}

TEST(LexerTest, NumbersOfTheDecimalFormHaveNoIntegerForm) {
    ScriptFixture script;
    // A literal in decimal form stays a number even when it is whole, while hex gives an integer.
    ASSERT_FALSE(script.Lex("1.0 0x7"));
    EXPECT_TRUE(script.tokens.at(0).value.IsNumber());
    EXPECT_DOUBLE_EQ(script.tokens.at(0).value.AsNumber(), 1.0);
    EXPECT_EQ(script.tokens.at(1).value.AsInt(), 7);
}

struct LexErrorCase {
    const char* line;
    Msg message;
    int column;
    const char* tokensBeforeError;
};

// A bad line keeps the tokens read before the error and ends with EndOfLine at the line length.
// The column points at the opening quote of an unclosed string, and otherwise at the offending
// character, such as 7 for the missing exponent digits of "$x = 1e".
const LexErrorCase kErrorCases[] = {
    {"\"abc", Msg::MissingQuote, 0, "EndOfLine@4"},
    {"$x = 'abc\"", Msg::MissingQuote, 5, "Variable(x)@0 Equal@3 EndOfLine@10"},
    {"\"abc\"\"", Msg::MissingQuote, 0, "EndOfLine@6"},
    {"#include x", Msg::ParseLine, 0, "EndOfLine@10"},
    {"$x = 1e", Msg::ParseLine, 7, "Variable(x)@0 Equal@3 EndOfLine@7"},
    {"1e+ 2", Msg::ParseLine, 3, "EndOfLine@5"},
    {"1.5E.", Msg::ParseLine, 4, "EndOfLine@5"},
    {"$a % 2", Msg::ParseLine, 3, "Variable(a)@0 EndOfLine@6"},
    {"x \xe9", Msg::ParseLine, 2, "UserFunction(x)@0 EndOfLine@3"},
    {"a!", Msg::ParseLine, 1, "UserFunction(a)@0 EndOfLine@2"},
};

TEST(LexerTest, ErrorsReportColumnAndEndTheList) {
    for (const LexErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        // True means the lexer reported an error.
        EXPECT_TRUE(script.Lex(c.line));
        EXPECT_EQ(script.ErrorMessage(), TextOf(c.message));
        EXPECT_EQ(script.MarkerColumn(), c.column);
        EXPECT_EQ(Describe(script.tokens), c.tokensBeforeError);
        EXPECT_EQ(script.engine.state, EngineState::Ending);
    }
}

TEST(LexerTest, PastTheEndIsEndOfLineAtTheLineLength) {
    ScriptFixture script;
    ASSERT_FALSE(script.Lex("$x ;note"));
    EXPECT_EQ(script.tokens.count(), 2);
    EXPECT_EQ(script.tokens.at(1).column, 3);  // the comment's ';'
    // Indexes past the end, and -1, give an EndOfLine token whose column is the line length, 8,
    // although only two tokens are stored.
    EXPECT_TRUE(script.tokens.at(7).Is(TokenKind::EndOfLine));
    EXPECT_EQ(script.tokens.at(7).column, 8);
    EXPECT_TRUE(script.tokens.at(-1).Is(TokenKind::EndOfLine));
}

// The lexer keeps a literal as written; its %NAME% references are expanded
// each time it runs while the option is on.
TEST(LexerTest, EnvironmentExpansionOnlyWhenTheOptionIsOn) {
    ::setenv("KESTRO_LEX_TEMP", "C:\\Temp", 1);
    ::unsetenv("KESTRO_LEX_UNSET");
    // "%%" gives one '%', an unset name gives nothing, and a name without a closing '%' runs to
    // the end of the text. A lone '%' with no name stays as it is, so "%%%" gives "%%".
    const struct { const char* line; const char* expanded; } cases[] = {
        {"\"%KESTRO_LEX_TEMP%\\x\"", "C:\\Temp\\x"},
        {"\"100%%\"", "100%"},
        {"\"[%KESTRO_LEX_UNSET%]\"", "[]"},
        {"\"a%%b%KESTRO_LEX_TEMP%\"", "a%bC:\\Temp"},
        {"\"tail %KESTRO_LEX_TEMP\"", "tail C:\\Temp"},  // no closing '%'
        {"\"%%%\"", "%%"},
        {"\"x%\"", "x%"},
        {"\"%%KESTRO_LEX_TEMP%%\"", "%KESTRO_LEX_TEMP%"},
    };
    auto value = [](ScriptFixture& script) {
        int pos = 0;
        Variant out;
        // Evaluation, not lexing, does the expansion, so one token list can be evaluated again
        // after the option changes.
        EXPECT_EQ(EvaluateExpression(script.engine, script.tokens, pos, out), 0);
        return out.AsString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptFixture script;
        ASSERT_FALSE(script.Lex(c.line));
        script.engine.expandEnvStrings = true;
        EXPECT_EQ(value(script), c.expanded);
    }
    // The same compiled literal, with the option switched between runs.
    ScriptFixture script;
    ASSERT_FALSE(script.Lex("\"%KESTRO_LEX_TEMP%\""));
    EXPECT_EQ(script.tokens.at(0).value.AsString(), "%KESTRO_LEX_TEMP%");
    EXPECT_EQ(value(script), "%KESTRO_LEX_TEMP%");
    script.engine.expandEnvStrings = true;
    EXPECT_EQ(value(script), "C:\\Temp");
    script.engine.expandEnvStrings = false;
    EXPECT_EQ(value(script), "%KESTRO_LEX_TEMP%");
}

TEST(LexerTest, ExpansionIsCutAt4095Characters) {
    std::string big(3000, 'v');
    ::setenv("KESTRO_LEX_BIG", big.c_str(), 1);
    // Two references of 3000 characters would make 6000; the result is cut to 4095.
    std::string expanded = ExpandEnvironmentReferences("%KESTRO_LEX_BIG%%KESTRO_LEX_BIG%");
    EXPECT_EQ(expanded.size(), 4095u);
}

}  // namespace
