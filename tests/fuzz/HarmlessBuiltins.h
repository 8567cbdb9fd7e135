// The built-ins fuzz targets may call: none has an effect outside the
// process, so fuzzing never deletes files or opens windows.
#pragma once

#include <cstdint>

#include "core/BuiltinTable.h"

namespace kestro::fuzz {

inline bool IsHarmlessBuiltin(int32_t index) {
    static const char* const kNames[] = {
        "Chr", "Int", "Number", "String", "StringLen", "StringLeft", "StringRight", "StringMid",
        "StringTrimLeft", "StringTrimRight", "StringInStr", "StringUpper", "StringLower",
        "StringReplace", "StringStripCR", "StringAddCR", "StringIsAlpha", "StringIsLower",
        "StringIsUpper", "StringIsDigit", "StringIsAlNum", "StringIsXDigit", "StringIsSpace",
        "StringIsASCII", "Asc", "UBound", "BitAnd", "BitOr", "SetError", "IsArray", "IsString",
        "IsInt", "IsFloat", "Mod", "StringStripWS", "IsNumber", "Hex", "StringIsInt",
        "StringIsFloat", "StringSplit", "Abs", "Sin", "Cos", "Tan", "ASin", "ACos", "ATan", "Sqrt",
        "Log", "Exp", "Round", "StringFormat", "UNUSED",
    };
    for (const char* name : kNames)
        if (FindBuiltin(name) == index) return true;
    return false;
}

}  // namespace kestro::fuzz
