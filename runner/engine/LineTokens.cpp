#include "engine/LineTokens.h"

#include "core/Lexer.h"
#include "engine/Engine.h"

namespace kestro {

namespace {

bool HasStringLiteral(const TokenList& tokens) {
    for (int i = 0; i < tokens.count(); ++i) {
        const Token& token = tokens.at(i);
        if (token.Is(TokenKind::Literal) && token.value.IsString()) return true;
    }
    return false;
}

}  // namespace

void LineTokenCache::Keep(int32_t line, const TokenList& tokens, bool hasString) {
    if (line < 0) return;
    if (static_cast<size_t>(line) >= entries_.size()) entries_.resize(static_cast<size_t>(line) + 1);
    auto entry = std::make_unique<Entry>();
    entry->tokens = tokens;
    entry->tokens.MarkKept();
    entry->hasString = hasString;
    entries_[static_cast<size_t>(line)] = std::move(entry);
}

const TokenList* LineTokens(Engine& engine, int32_t line, TokenList& scratch) {
    bool expandEnvStrings = engine.options.expandEnvStrings;
    if (const TokenList* tokens = KeptLineTokens(engine.lineTokens, expandEnvStrings, line)) return tokens;
    LineTokenCache::Entry* kept = engine.lineTokens.Find(line);
    auto text = engine.lines.LineText(line);
    if (!text) return nullptr;
    if (Tokenize(engine, *text, scratch, expandEnvStrings)) return nullptr;
    // Lists lexed with ExpandEnvStrings on carry expanded values; only the
    // literal text is kept.
    bool hasString = HasStringLiteral(scratch);
    if (!kept && !(hasString && expandEnvStrings)) engine.lineTokens.Keep(line, scratch, hasString);
    return &scratch;
}

}  // namespace kestro
