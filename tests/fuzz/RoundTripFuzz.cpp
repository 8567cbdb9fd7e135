// The packer's compressor against the runner's decoder: whatever the input,
// the block must decode to it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Compressor.h"
#include "archive/Decompressor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> block = kestro::pack::Compress(data, size);
    std::vector<uint8_t> output(size);
    if (kestro::Decompress(block.data(), block.size(), output.data(), output.size()) != 0) std::abort();
    for (size_t i = 0; i < size; ++i)
        if (output[i] != data[i]) std::abort();
    return 0;
}
