/*
 * Implements the string built-ins, each reading its ArgList and writing a Variant result;
 * kStringBuiltins registers them under their script names. Counts and positions pass through
 * UnsignedArg. Searching, with or without case, goes through FindSubText, which is shared by
 * StringInStr and StringReplace. Failures set the engine's error and still return 0 with whatever
 * result was built.
 */
#include "system/StringBuiltins.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "engine/Engine.h"
#include "system/StringFormat.h"

namespace kestro {

namespace {

// Only ASCII A to Z fold; code-page letters compare as they are.
unsigned char FoldAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// The same set isspace uses in the "C" locale: space, tab, LF, VT, FF and CR.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Counts and positions compare as unsigned, so a negative one behaves as a
// very large one.
uint32_t UnsignedArg(const ArgList& args, int i) { return static_cast<uint32_t>(args.at(i).AsInt()); }

// The case-sense flag is on for any non-zero value, 0.5 included.
bool FlagArg(const ArgList& args, int i) { return args.count() > i && args.at(i).AsNumber() != 0; }

// The length is counted in bytes, not characters.
int StringLen(Engine&, ArgList& args, Variant& result) {
    result.SetNumber(static_cast<double>(args.at(0).AsString().size()));
    return 0;
}

int StringLeft(Engine&, ArgList& args, Variant& result) {
    const std::string& text = args.at(0).AsString();
    // substr clamps an oversized count, so a negative count returns the whole text.
    result.SetString(text.substr(0, UnsignedArg(args, 1)));
    return 0;
}

int StringRight(Engine&, ArgList& args, Variant& result) {
    const std::string& text = args.at(0).AsString();
    size_t count = UnsignedArg(args, 1);
    // For example, "abcdef" with 2 gives substr(4), which is "ef"; a negative count returns the
    // whole text.
    result.SetString(count >= text.size() ? text : text.substr(text.size() - count));
    return 0;
}

int StringMid(Engine&, ArgList& args, Variant& result) {
    const std::string& text = args.at(0).AsString();
    // The start is 1-based: 3 on "abcdef" gives begin 2. The length goes through UnsignedArg, so a
    // negative length takes the rest of the text.
    uint32_t begin = UnsignedArg(args, 1) - 1u;  // start 0 wraps past any length
    result.SetString(begin >= text.size() ? std::string() : text.substr(begin, UnsignedArg(args, 2)));
    return 0;
}

int StringTrimLeft(Engine&, ArgList& args, Variant& result) {
    const std::string& text = args.at(0).AsString();
    size_t count = UnsignedArg(args, 1);
    result.SetString(count >= text.size() ? std::string() : text.substr(count));
    return 0;
}

int StringTrimRight(Engine&, ArgList& args, Variant& result) {
    const std::string& text = args.at(0).AsString();
    size_t count = UnsignedArg(args, 1);
    result.SetString(count >= text.size() ? std::string() : text.substr(0, text.size() - count));
    return 0;
}

int StringInStr(Engine&, ArgList& args, Variant& result) {
    bool caseSense = FlagArg(args, 2);
    size_t at = FindSubText(args.at(0).AsString(), args.at(1).AsString(), caseSense);
    // The position is 1-based, with 0 meaning not found. An empty text gives 0 even for an empty
    // sub, because FindSubText rejects from >= size.
    result.SetNumber(at == std::string_view::npos ? 0.0 : static_cast<double>(at + 1));
    return 0;
}

int StringReplace(Engine&, ArgList& args, Variant& result) {
    const std::string& text = args.at(0).AsString();
    const std::string& find = args.at(1).AsString();
    // An empty search text returns without setting the result.
    if (find.empty()) return 0;
    const std::string& replacement = args.at(2).AsString();
    // A count of 0 (or a negative one, which is never reached) replaces all.
    int32_t limit = args.count() > 3 ? args.at(3).AsInt() : 0;
    bool caseSense = FlagArg(args, 4);
    std::string output;
    size_t rest = 0;
    // For example, "aXbXc" with "X" replaced by "-" and limit 1 finds index 1, writes "a-", sets
    // rest to 2, stops, and appends "bXc" to give "a-bXc".
    for (int32_t done = 0; limit <= 0 || done < limit; ++done) {
        size_t at = FindSubText(text, find, caseSense, rest);
        if (at == std::string_view::npos) break;
        output.append(text, rest, at - rest);
        output += replacement;
        // Searching resumes after the match, so the replacement is never searched again and
        // matches do not overlap: "aaa" with "aa" is replaced once. A match at the very end makes
        // rest equal the size, and FindSubText then returns npos.
        rest = at + find.size();
    }
    output.append(text, rest, std::string::npos);
    result.SetString(std::move(output));
    return 0;
}

bool BuildSplitArray(const std::vector<std::string_view>& pieces, Variant& array) {
    SubscriptList size;
    // Element 0 holds the count and the pieces fill 1..n, so "a,b" split on "," gives [2, "a",
    // "b"].
    size.Push(static_cast<int32_t>(pieces.size() + 1));
    // The limit is checked before Dimension so that no oversized array is attempted.
    if (pieces.size() + 1 > kMaxArrayElements || !array.Dimension(size)) return false;
    SubscriptList index;
    index.Push(0);
    array.Element(index)->SetInt(static_cast<int32_t>(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        index.Clear();
        index.Push(static_cast<int32_t>(i + 1));
        array.Element(index)->SetString(pieces[i]);
    }
    return true;
}

int StringSplit(Engine& engine, ArgList& args, Variant& result) {
    std::string_view text = args.at(0).AsString();
    const std::string& delimiters = args.at(1).AsString();
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // Each character of the delimiters is its own separator, and adjacent ones give empty pieces:
    // "a,,b" gives "a", "", "b". An empty delimiter text never splits.
    for (size_t i = 0; i < text.size(); ++i) {
        if (delimiters.find(text[i]) == std::string::npos) continue;
        pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    // This is measured before the final piece is added, so it is true only if some delimiter was
    // found.
    bool separated = !pieces.empty();
    pieces.push_back(text.substr(start));
    Variant array;
    // An array past the element limit fails like a text without separators.
    if (!BuildSplitArray(pieces, array)) {
        engine.SetError(1);
        return 0;
    }
    // A text with no delimiter still returns the array [1, text], but with the error set.
    if (!separated) engine.SetError(1);
    result = std::move(array);
    return 0;
}

// Flag 1 strips leading white space, 2 strips trailing white space, and 4 shortens runs inside the
// text; the flags are applied in that order.
std::string StripWhiteSpace(std::string text, int32_t flags) {
    if (flags & 1) {
        size_t first = 0;
        while (first < text.size() && IsCSpace(text[first])) ++first;
        text.erase(0, first);
    }
    if (flags & 2) {
        size_t end = text.size();
        while (end > 0 && IsCSpace(text[end - 1])) --end;
        text.erase(end);
    }
    if (flags & 4) {
        // Every run of white space keeps its first character.
        std::string shortened;
        for (size_t i = 0; i < text.size(); ++i)
            if (!(IsCSpace(text[i]) && i > 0 && IsCSpace(text[i - 1]))) shortened += text[i];
        text = std::move(shortened);
    }
    return text;
}

int StringStripWS(Engine& engine, ArgList& args, Variant& result) {
    const Variant& value = args.at(0);
    int32_t flags = args.at(1).AsInt();
    // Flags of 0 return the value unchanged, even an array, without an error.
    if (flags == 0) {
        result = value;
        return 0;
    }
    if (value.IsArray()) {
        engine.SetError(1);
        return 0;
    }
    std::string stripped = StripWhiteSpace(value.AsString(), flags);
    // A number keeps its numeric type only if stripping changed nothing and flag 4 is not set.
    bool stayNumber = value.IsNumber() && !(flags & 4) && stripped == value.AsString();
    if (stayNumber) result = value;
    else result.SetString(std::move(stripped));
    return 0;
}

int StringStripCR(Engine&, ArgList& args, Variant& result) {
    std::string text = args.at(0).AsString();
    // Every CR is removed, not only those before an LF.
    std::erase(text, '\r');
    result.SetString(std::move(text));
    return 0;
}

int StringAddCR(Engine&, ArgList& args, Variant& result) {
    std::string output;
    for (char c : args.at(0).AsString()) {
        // Every LF gets a CR in front of it, even one already preceded by CR: "\r\n" becomes
        // "\r\r\n".
        if (c == '\n') output += '\r';
        output += c;
    }
    result.SetString(std::move(output));
    return 0;
}

int StringUpper(Engine&, ArgList& args, Variant& result) {
    std::string text = args.at(0).AsString();
    codepage::UpperInPlace(text);
    result.SetString(std::move(text));
    return 0;
}

int StringLower(Engine&, ArgList& args, Variant& result) {
    std::string text = args.at(0).AsString();
    codepage::LowerInPlace(text);
    result.SetString(std::move(text));
    return 0;
}

int StringFormatBuiltin(Engine&, ArgList& args, Variant& result) {
    std::vector<const Variant*> values;
    // The arguments after the format are passed as pointers, in order; StringFormat consumes them
    // one per conversion.
    for (int i = 1; i < args.count(); ++i) values.push_back(&args.at(i));
    result.SetString(StringFormat(args.at(0).AsString(), values));
    return 0;
}

constexpr BuiltinRegistration kStringBuiltins[] = {
    {"StringLen", StringLen},
    {"StringLeft", StringLeft},
    {"StringRight", StringRight},
    {"StringMid", StringMid},
    {"StringTrimLeft", StringTrimLeft},
    {"StringTrimRight", StringTrimRight},
    {"StringInStr", StringInStr},
    {"StringReplace", StringReplace},
    {"StringSplit", StringSplit},
    {"StringStripWS", StringStripWS},
    {"StringStripCR", StringStripCR},
    {"StringAddCR", StringAddCR},
    {"StringUpper", StringUpper},
    {"StringLower", StringLower},
    {"StringFormat", StringFormatBuiltin},
};

}  // namespace

std::span<const BuiltinRegistration> StringBuiltins() { return kStringBuiltins; }

size_t FindSubText(std::string_view text, std::string_view sub, bool caseSense, size_t from) {
    // A from at or past the end gives npos even for an empty sub, so an empty text never matches.
    if (from >= text.size()) return std::string_view::npos;
    if (caseSense) return text.find(sub, from);
    // The bound keeps at + i inside the text, so a sub longer than the rest of the text is never
    // compared.
    for (size_t at = from; at + sub.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < sub.size() && FoldAscii(static_cast<unsigned char>(text[at + i])) ==
                                     FoldAscii(static_cast<unsigned char>(sub[i])))
            ++i;
        if (i == sub.size()) return at;
    }
    return std::string_view::npos;
}

}  // namespace kestro
