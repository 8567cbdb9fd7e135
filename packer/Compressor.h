// Writes the compressed blocks ("QX01") that the runner's decoder reads:
// LZ77 over distances up to 65535 with an optimal parse, coded with the same
// adaptive codes that the decoder keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestro::pack {

std::vector<uint8_t> Compress(const uint8_t* data, size_t size);

}  // namespace kestro::pack
