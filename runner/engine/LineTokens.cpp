/*
 * Lexes a stored line on first use and caches its tokens in a per-line slot, so later calls skip
 * lexing.
 */
#include "engine/LineTokens.h"

#include "core/Lexer.h"
#include "engine/Engine.h"

namespace kestro {

void LineTokenCache::Keep(int32_t line, const TokenList& tokens) {
    // A negative line is never kept.
    if (line < 0) return;
    if (static_cast<size_t>(line) >= entries_.size()) entries_.resize(static_cast<size_t>(line) + 1);
    auto entry = std::make_unique<Entry>();
    entry->tokens = tokens;
    // Keeping a line again replaces its whole entry, block shape included.
    entries_[static_cast<size_t>(line)] = std::move(entry);
}

const TokenList* LineTokens(Engine& engine, int32_t line, TokenList& scratch) {
    if (const TokenList* tokens = KeptLineTokens(engine.lineTokens, line)) return tokens;
    auto text = engine.lines.LineText(line);
    if (!text) return nullptr;
    // A line that fails to lex is not kept, so it is lexed again the next time it is reached.
    if (Tokenize(engine, *text, scratch)) return nullptr;
    engine.lineTokens.Keep(line, scratch);
    // Returns the kept copy, not `scratch`, so the pointer stays valid after the caller reuses
    // `scratch`.
    return KeptLineTokens(engine.lineTokens, line);
}

}  // namespace kestro
