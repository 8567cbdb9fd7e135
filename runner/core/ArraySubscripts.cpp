/*
 * Evaluates each bracketed integer subscript in turn, then fetches the element they address.
 * ReadElement reads all subscripts before touching the array, so their side effects are seen. Both
 * functions return 0, or 1 once an error has been reported.
 */
#include "core/ArraySubscripts.h"

#include "core/ErrorReporter.h"
#include "core/EvalContext.h"
#include "core/Evaluator.h"

namespace kestro {

int ReadSubscripts(EvalContext& context, const TokenList& tokens, int& pos,
                   SubscriptList& subscripts, int32_t& lastColumn) {
    subscripts.Clear();
    while (tokens.at(pos).Is(TokenKind::LeftBracket)) {
        ++pos;
        // Updated per bracket, so later errors point at the start of the subscript being read.
        lastColumn = tokens.at(pos).column;
        int32_t value = 0;
        if (EvaluateInteger(context, tokens, pos, value)) return 1;
        if (!tokens.at(pos).Is(TokenKind::RightBracket))
            return ReportError(context, Msg::SubscriptFormat, lastColumn);
        ++pos;
        // A full list refuses the push; that is reported as a range error.
        if (!subscripts.Push(value)) return ReportError(context, Msg::SubscriptRange, lastColumn);
    }
    return 0;
}

int ReadElement(EvalContext& context, const TokenList& tokens, int& pos, const Variant& array, Variant& out) {
    SubscriptList subscripts;
    int32_t lastColumn = tokens.at(pos).column;
    if (ReadSubscripts(context, tokens, pos, subscripts, lastColumn)) return 1;
    if (!array.ReadElement(subscripts, out)) return ReportError(context, Msg::SubscriptRange, lastColumn);
    return 0;
}

}  // namespace kestro
