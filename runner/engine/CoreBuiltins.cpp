#include "engine/CoreBuiltins.h"

#include "engine/Engine.h"
#include "engine/RunLoop.h"
#include "engine/UserFunctions.h"

namespace kestro {

namespace {

// UBound(array [, dimension]): a dimension's size; dimension 0 gives the
// number of dimensions. @error 1 when there is no such size.
int UBound(Engine& engine, ArgList& args, Variant& result) {
    const Variant& array = args.at(0);
    if (!array.IsArray()) {
        engine.SetError(1);
        return 0;
    }
    uint32_t dimension = args.count() > 1 ? static_cast<uint32_t>(args.at(1).AsInt()) : 1;
    result.SetInt(array.DimensionSize(dimension));
    if (result.AsInt() == 0) engine.SetError(1);
    return 0;
}

int SetError(Engine& engine, ArgList& args, Variant& result) {
    engine.SetError(args.at(0).AsInt());
    return 0;
}

// Sleep(ms): a negative duration is taken as unsigned (about 49 days).
// Hot keys and the adlib function keep running during the wait.
int Sleep(Engine& engine, ArgList& args, Variant&) {
    SleepInLoop(engine, static_cast<uint32_t>(args.at(0).AsInt()));
    return 0;
}

constexpr BuiltinRegistration kCoreBuiltins[] = {
    {"UBound", UBound},
    {"SetError", SetError},
    {"Sleep", Sleep},
    {"Call", CallBuiltinFunction},
};

}  // namespace

std::span<const BuiltinRegistration> CoreBuiltins() { return kCoreBuiltins; }

}  // namespace kestro
