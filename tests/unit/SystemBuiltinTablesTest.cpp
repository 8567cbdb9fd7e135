/*
 * Checks that the five system builtin tables together register exactly the expected names, each
 * with a handler and none twice.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "system/ConversionBuiltins.h"
#include "system/FileBuiltins.h"
#include "system/MathBuiltins.h"
#include "system/StringBuiltins.h"
#include "system/StringTestBuiltins.h"

using namespace kestro;

// The dispatch finds handlers by these names, so each must be written
// exactly as the built-in table writes it, once, with a handler.
TEST(SystemBuiltinTablesTest, EveryValueAndFileBuiltinOnceByItsTableName) {
    const std::set<std::string> expected = {
        "Chr", "Int", "Number", "String", "StringLen", "StringLeft", "StringRight", "StringMid",
        "StringTrimLeft", "StringTrimRight", "StringInStr", "StringUpper", "StringLower", "StringReplace",
        "FileOpen", "FileClose", "FileReadLine", "FileWriteLine", "StringStripCR", "StringAddCR",
        "StringIsAlpha", "StringIsLower", "StringIsUpper", "StringIsDigit", "StringIsAlNum",
        "StringIsXDigit", "StringIsSpace", "StringIsASCII", "Asc", "BitAnd", "BitOr", "Random", "IsArray",
        "IsString", "IsInt", "IsFloat", "Mod", "StringStripWS", "IsNumber", "Hex", "StringIsInt",
        "StringIsFloat", "StringSplit", "Abs", "Sin", "Cos", "Tan", "ASin", "ACos", "ATan", "Sqrt", "Log",
        "Exp", "Round", "StringFormat",
    };
    std::multiset<std::string> found;
    for (auto table : {ConversionBuiltins(), StringBuiltins(), StringTestBuiltins(), MathBuiltins(), FileBuiltins()}) {
        for (const BuiltinRegistration& entry : table) {
            // Streaming the name makes a missing handler show which entry it belongs to.
            EXPECT_NE(entry.handler, nullptr) << entry.name;
            found.insert(std::string(entry.name));
        }
    }
    // The multiset keeps a name registered twice, which the set comparison below would collapse,
    // so equal sizes rule out duplicates once the sets match.
    EXPECT_EQ(found.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), expected);
}
