// Fixed values of the script archive appended to Kestro3Run.exe, shared by
// the reader in the program and the packer that writes archives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/qmath.h"

namespace kestro::archive {

inline constexpr uint8_t kFormatVersion = 3;

// Marks the archive header; chosen at random, never changed.
inline constexpr std::array<uint8_t, 16> kSignature = {
    0x4B, 0xA7, 0x33, 0x19, 0xE2, 0x5D, 0x80, 0x6C,
    0xF1, 0x0E, 0x94, 0x2B, 0xC8, 0x77, 0x51, 0xDA};

// XOR-combined with the trailer's CRC.
inline constexpr uint32_t kCheckMask = 0x6E3B91C5u;

// Length masks stay below 2^16 so that a mask alone never makes a length
// look huge; the two sizes of an entry share one mask.
inline constexpr uint32_t kPassphraseLengthMask = 0x2D71u;
inline constexpr uint32_t kNameLengthMask = 0x9A0Eu;
inline constexpr uint32_t kSourcePathLengthMask = 0x47C3u;
inline constexpr uint32_t kSizeMask = 0xB25Fu;

// Added (modulo 2^32) to a length or to the passphrase sum to seed the key
// stream of that field.
inline constexpr uint32_t kPassphraseSeed = 0x1F4A2B63u;
inline constexpr uint32_t kNameSeed = 0x5C0D7E91u;
inline constexpr uint32_t kSourcePathSeed = 0x33E8A4D7u;
inline constexpr uint32_t kDataSeed = 0x7A61C2F5u;
inline constexpr uint32_t kMarkerSeed = 0x0BADF00Du;

inline constexpr std::string_view kMarker = "FILE";
inline constexpr std::string_view kScriptEntryName = ">KESTRO SCRIPT<";

inline constexpr uint32_t kMaxPassphraseLength = 259;
inline constexpr uint32_t kMaxNameLength = 263;
inline constexpr uint32_t kMaxSourcePathLength = 263;
inline constexpr size_t kTrailerSize = 8;
// compressed byte, two sizes and two file times behind the source path.
inline constexpr size_t kEntryFixedTail = 1 + 4 + 4 + 16;

// XORs the key stream started with seed over the bytes. The shared generator
// is re-seeded on purpose: after an archive operation it continues from the
// archive's last seed.
inline void Scramble(uint8_t* bytes, size_t size, uint32_t seed) {
    qmath::MersenneTwister& generator = qmath::Generator();
    generator.Seed(seed);
    for (size_t i = 0; i < size; ++i) bytes[i] ^= static_cast<uint8_t>(generator.Next31() & 0xFFu);
}

// The sum of the passphrase bytes taken as signed 8-bit values.
inline uint32_t PassphraseSum(const uint8_t* bytes, size_t size) {
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i) sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(bytes[i])));
    return sum;
}

// CRC-32 with polynomial 0x04C11DB7, most significant bit first, start value
// 0xFFFFFFFF, no reflection and no final XOR.
inline constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        table[i] = crc;
    }
    return table;
}();

inline constexpr uint32_t kCrcStart = 0xFFFFFFFFu;

inline uint32_t CrcUpdate(uint32_t crc, const uint8_t* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ kCrcTable[(crc >> 24) ^ bytes[i]];
    return crc;
}

inline void PutUint32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t GetUint32(const uint8_t* in) {
    return in[0] | (in[1] << 8) | (in[2] << 16) | (static_cast<uint32_t>(in[3]) << 24);
}

}  // namespace kestro::archive
