// Arbitrary format texts with up to 32 values of every kind: formatting must
// never read through a number, overrun a buffer or produce an unbounded piece.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "system/StringFormat.h"

using namespace kestro;

namespace {

Variant MakeValue(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return Variant::FromNumber(data.ConsumeFloatingPoint<double>());
    case 1: return Variant::FromInt(data.ConsumeIntegral<int32_t>());
    case 2: return Variant::FromString(data.ConsumeRandomLengthString(256));
    default: {
        Variant array;
        SubscriptList size;
        size.Push(data.ConsumeIntegralInRange(1, 4));
        array.Dimension(size);
        return array;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    size_t count = data.ConsumeIntegralInRange<size_t>(0, 32);
    std::vector<Variant> values;
    for (size_t i = 0; i < count; ++i) values.push_back(MakeValue(data));
    std::string format = data.ConsumeRemainingBytesAsString();
    std::vector<const Variant*> pointers;
    for (const Variant& v : values) pointers.push_back(&v);
    std::string output = StringFormat(format, pointers);
    // Every conversion adds at most one piece; the literal text adds at most itself.
    if (output.size() > format.size() + count * kMaxFormatPiece) std::abort();
    return 0;
}
