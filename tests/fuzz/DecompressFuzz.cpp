// Any bytes as a compressed block: the decoder must fail cleanly or decode,
// never read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/Decompressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kestro::kBlockHeaderSize) {
        uint8_t none;
        kestro::Decompress(data, size, &none, 0);
        return 0;
    }
    uint32_t decodedSize = (static_cast<uint32_t>(data[4]) << 24) | (data[5] << 16) | (data[6] << 8) | data[7];
    // A byte of input codes at most 514 bytes; larger claims only cost memory.
    if (decodedSize > 514u * size) decodedSize = static_cast<uint32_t>(514u * size);
    std::vector<uint8_t> output(decodedSize);
    kestro::Decompress(data, size, output.data(), output.size());
    return 0;
}
