// Calls built-in handlers the way the dispatch does: result preset to the
// integer 1, @error to 0, a real Engine over a headless host.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "HeadlessHost.h"
#include "engine/BuiltinCall.h"
#include "engine/Engine.h"
#include "startup/Families.h"

namespace kestro::test {

inline Variant N(double v) { return Variant::FromNumber(v); }
inline Variant S(std::string_view s) { return Variant::FromString(s); }
inline Variant IntegerArray(std::initializer_list<int32_t> values) {
    Variant array;
    SubscriptList size;
    size.Push(static_cast<int32_t>(values.size()));
    array.Dimension(size);
    int32_t i = 0;
    for (int32_t v : values) {
        SubscriptList at;
        at.Push(i++);
        array.Element(at)->SetInt(v);
    }
    return array;
}

class BuiltinCaller {
public:
    explicit BuiltinCaller(std::span<const BuiltinRegistration> table) : table_(table) {
        InstallPortableFamilies(engine, host, host);
        lines.AddLine(1, "$x = Call()", -1);
        lines.Freeze();
        engine.frame.currentLine = 1;
    }

    // The handler's return value; result and engine.errorCode hold the rest.
    int Call(std::string_view name, std::initializer_list<Variant> args) {
        ArgList list;
        for (const Variant& v : args) list.Append(v);
        return CallWith(name, list);
    }

    int CallWith(std::string_view name, ArgList& list) {
        result.SetInt(1);
        engine.errorCode = 0;
        for (const BuiltinRegistration& entry : table_)
            if (entry.name == name) return entry.handler(engine, list, result);
        ADD_FAILURE() << "no handler named " << name;
        return -1;
    }

    HeadlessHost host;
    ScriptLineStore lines;
    Engine engine{host, host, lines};
    Variant result;

private:
    std::span<const BuiltinRegistration> table_;
};

// A call and its expected result, compared as text and kind.
struct TextCase {
    const char* name;
    std::vector<Variant> args;
    const char* text;  // expected result as text
    bool isString;     // expected kind: String, else Number
    int32_t error = 0;
};

inline void ExpectTextResult(BuiltinCaller& caller, const TextCase& c) {
    ArgList list;
    for (const Variant& v : c.args) list.Append(v);
    ASSERT_EQ(caller.CallWith(c.name, list), 0);
    EXPECT_EQ(caller.result.AsString(), c.text);
    EXPECT_EQ(caller.result.IsString(), c.isString);
    EXPECT_EQ(caller.engine.errorCode, c.error);
}

}  // namespace kestro::test
