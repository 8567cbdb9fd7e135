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
//
// Every start checks the whole program file, so the CRC takes eight bytes a
// step: table k gives the CRC of a byte followed by k zero bytes, and the
// eight lookups of a step do not wait for each other as the byte-wise ones
// do (about five times faster; the same value).
inline constexpr std::array<std::array<uint32_t, 256>, 8> kCrcTables = [] {
    std::array<std::array<uint32_t, 256>, 8> tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        tables[0][i] = crc;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (uint32_t i = 0; i < 256; ++i)
            tables[k][i] = (tables[k - 1][i] << 8) ^ tables[0][tables[k - 1][i] >> 24];
    return tables;
}();

inline constexpr uint32_t kCrcStart = 0xFFFFFFFFu;

inline uint32_t CrcUpdate(uint32_t crc, const uint8_t* bytes, size_t size) {
    const auto& t = kCrcTables;
    for (; size >= 8; size -= 8, bytes += 8) {
        uint32_t high = crc ^ ((static_cast<uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]);
        crc = t[7][high >> 24] ^ t[6][(high >> 16) & 0xFF] ^ t[5][(high >> 8) & 0xFF] ^ t[4][high & 0xFF] ^
              t[3][bytes[4]] ^ t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
    }
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ t[0][(crc >> 24) ^ bytes[i]];
    return crc;
}

inline void PutUint32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint32_t GetUint32(const uint8_t* in) {
    return in[0] | (in[1] << 8) | (in[2] << 16) | (static_cast<uint32_t>(in[3]) << 24);
}

}  // namespace kestro::archive
