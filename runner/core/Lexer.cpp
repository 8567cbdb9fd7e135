/*
 * Turns one script line into a token list, each token keeping its starting column. Spaces and tabs
 * are skipped, a ';' ends the line as a comment, and each other token is chosen by its first
 * character: an operator, a quoted string, a $variable or @macro name, a decimal or hex number, or
 * a word looked up as keyword, then built-in, else kept as a user function name. On every path the
 * list ends with an EndOfLine token, even after an error, which is reported to the context where
 * it is met.
 */
#include "core/Lexer.h"

#include <cstdint>
#include <string>

#include "core/ErrorReporter.h"
#include "core/EvalContext.h"
#include "core/BuiltinTable.h"

namespace kestro {

namespace {

// ASCII only: any other byte, such as part of a UTF-8 character, starts no token and fails the
// line.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// -1 marks a non-hex character, which ends a hex literal.
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Lexer {
public:
    Lexer(EvalContext& context, std::string_view text, TokenList& out)
        : context_(context), text_(text), out_(out) {}

    bool Run();

private:
    // Past the end reads '\0', which no branch takes as part of a token, so lookahead needs no
    // bounds check.
    char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
    // Columns are byte offsets into the line from 0, so a tab counts as one.
    int32_t Column(size_t i) const { return static_cast<int32_t>(i); }
    void Add(TokenKind kind, size_t start, Variant value = Variant()) {
        out_.Append(kind, Column(start), std::move(value));
    }
    bool Fail(Msg message, size_t column);
    bool ReadToken();
    void ReadOperator(char c);
    bool ReadString();
    std::string_view ReadName(size_t from);
    bool ReadNumber();
    void ReadHexNumber();
    void ReadWord();

    EvalContext& context_;
    std::string_view text_;
    TokenList& out_;
    size_t pos_ = 0;
};

// Returns true once an error has been reported, false for a line read in full.
bool Lexer::Run() {
    out_.Clear();
    out_.SetLineLength(Column(text_.size()));
    for (;;) {
        while (At(pos_) == ' ' || At(pos_) == '\t') ++pos_;
        if (pos_ >= text_.size()) break;
        if (At(pos_) == ';') {  // comment: the rest of the line is ignored
            // The EndOfLine token takes the column of the ';'.
            Add(TokenKind::EndOfLine, pos_);
            return false;
        }
        // The failing reader has already ended the list.
        if (!ReadToken()) return true;
    }
    Add(TokenKind::EndOfLine, text_.size());
    return false;
}

// After reporting, the list still gets its EndOfLine at the line's end.
bool Lexer::Fail(Msg message, size_t column) {
    ReportError(context_, message, Column(column));
    Add(TokenKind::EndOfLine, text_.size());
    return false;
}

// False after a reported error.
bool Lexer::ReadToken() {
    char c = At(pos_);
    switch (c) {
    // One or two characters; ReadOperator picks the two-character forms <=, <>, == and >=.
    case '[': case ']': case '^': case ',': case '&': case '(': case ')':
    case '*': case '+': case '-': case '/': case '<': case '=': case '>':
        ReadOperator(c);
        return true;
    case '"': case '\'':
        return ReadString();
    // The name leaves out the sigil and may be empty: in "$ x" no name character follows '$', so
    // the token's name is empty and x is read as a word.
    case '$': case '@': {
        size_t start = pos_;
        std::string_view name = ReadName(pos_ + 1);
        Add(c == '$' ? TokenKind::Variable : TokenKind::Macro, start, Variant::FromString(name));
        return true;
    }
    default:
        break;
    }
    // A leading '.' starts a number, as in ".5".
    if (IsDigit(c) || c == '.') {
        if (ReadNumber()) return true;
        return Fail(Msg::ParseLine, pos_);  // just after what the number took
    }
    if (IsLetter(c) || c == '_') {
        ReadWord();
        return true;
    }
    // Any other character, such as '!', fails at its own column.
    return Fail(Msg::ParseLine, pos_);
}

void Lexer::ReadOperator(char c) {
    size_t start = pos_;
    char next = At(pos_ + 1);
    TokenKind kind = TokenKind::EndOfLine;
    size_t length = 1;
    switch (c) {
    case '[': kind = TokenKind::LeftBracket; break;
    case ']': kind = TokenKind::RightBracket; break;
    case '^': kind = TokenKind::Caret; break;
    case ',': kind = TokenKind::Comma; break;
    case '&': kind = TokenKind::Ampersand; break;
    case '(': kind = TokenKind::LeftParen; break;
    case ')': kind = TokenKind::RightParen; break;
    case '*': kind = TokenKind::Star; break;
    case '+': kind = TokenKind::Plus; break;
    case '-': kind = TokenKind::Minus; break;
    case '/': kind = TokenKind::Slash; break;
    case '<':
        kind = next == '=' ? TokenKind::LessEqual : next == '>' ? TokenKind::NotEqual : TokenKind::Less;
        if (kind != TokenKind::Less) length = 2;
        break;
    case '=':
        kind = next == '=' ? TokenKind::DoubleEqual : TokenKind::Equal;
        if (next == '=') length = 2;
        break;
    case '>':
        kind = next == '=' ? TokenKind::GreaterEqual : TokenKind::Greater;
        if (next == '=') length = 2;
        break;
    default: break;
    }
    pos_ += length;
    Add(kind, start);
}

// Either quote may open a string and only the same one closes it; inside, a doubled quote stands
// for one, so 'it''s' reads it's. A line ending first reports MissingQuote at the opening quote.
bool Lexer::ReadString() {
    size_t start = pos_;
    char quote = At(pos_);
    std::string value;
    size_t i = pos_ + 1;
    for (;;) {
        if (i >= text_.size()) return Fail(Msg::MissingQuote, start);
        if (text_[i] == quote) {
            // A quote that ends the line reads '\0' next and so closes the string.
            if (At(i + 1) != quote) break;
            ++i;  // a doubled quote stands for one
        }
        value += text_[i++];
    }
    pos_ = i + 1;
    Add(TokenKind::Literal, start, Variant::FromString(std::move(value)));
    return true;
}

std::string_view Lexer::ReadName(size_t from) {
    size_t end = from;
    while (IsNameChar(At(end))) ++end;
    pos_ = end;
    return text_.substr(from, end - from);
}

// False when the number is malformed; pos_ is then past what was taken.
bool Lexer::ReadNumber() {
    // "0x" with no hex digits after it reads as 0.
    if (At(pos_) == '0' && (At(pos_ + 1) == 'x' || At(pos_ + 1) == 'X')) {
        ReadHexNumber();
        return true;
    }
    size_t start = pos_;
    bool pointAllowed = true, exponentAllowed = true, signAllowed = false, digitNeeded = true;
    // Trace "1.5e-3": digits, one point, 'e' after a digit, one sign, then digits; a second point
    // ends the number, so "1.2.3" gives "1.2" and then ".3".
    for (;; ++pos_) {
        char c = At(pos_);
        if (IsDigit(c)) {
            digitNeeded = signAllowed = false;
        } else if (c == '.' && pointAllowed) {
            pointAllowed = digitNeeded = false;
        } else if ((c == 'e' || c == 'E') && exponentAllowed && !digitNeeded) {
            signAllowed = digitNeeded = true;
            pointAllowed = exponentAllowed = false;
        } else if ((c == '+' || c == '-') && signAllowed) {
            signAllowed = false;
            digitNeeded = true;
        } else {
            break;
        }
    }
    // "1e" and "1e+" stop still needing a digit and fail.
    if (digitNeeded) return false;
    Add(TokenKind::Literal, start, Variant::FromNumber(ParseDecimal(text_.substr(start, pos_ - start))));
    return true;
}

// 0x with any number of hex digits, kept modulo 2^32 as a signed integer.
void Lexer::ReadHexNumber() {
    size_t start = pos_;
    pos_ += 2;
    uint32_t value = 0;
    for (int digit; (digit = HexValue(At(pos_))) >= 0; ++pos_)
        value = value * 16 + static_cast<uint32_t>(digit);
    Add(TokenKind::Literal, start, Variant::FromInt(static_cast<int32_t>(value)));
}

void Lexer::ReadWord() {
    size_t start = pos_;
    std::string_view word = ReadName(pos_);
    // Keywords are tried before built-ins; a word matching neither is kept as text for a user
    // function.
    if (int32_t keyword = FindKeyword(word); keyword >= 0) {
        Add(TokenKind::Keyword, start, Variant::FromInt(keyword));
    } else if (int32_t builtin = FindBuiltin(word); builtin >= 0) {
        Add(TokenKind::Builtin, start, Variant::FromInt(builtin));
    } else {
        Add(TokenKind::UserFunction, start, Variant::FromString(word));
    }
}

}  // namespace

// True after a reported error.
bool Tokenize(EvalContext& context, std::string_view lineText, TokenList& out) {
    return Lexer(context, lineText, out).Run();
}

}  // namespace kestro
