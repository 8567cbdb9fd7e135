// File attributes as letters: what FileGetAttrib writes and what
// FileSetAttrib reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

// The system's attribute bits.
inline constexpr uint32_t kAttributeReadOnly = 0x1;
inline constexpr uint32_t kAttributeHidden = 0x2;
inline constexpr uint32_t kAttributeSystem = 0x4;
inline constexpr uint32_t kAttributeDirectory = 0x10;
inline constexpr uint32_t kAttributeArchive = 0x20;
inline constexpr uint32_t kAttributeNormal = 0x80;
inline constexpr uint32_t kAttributeTemporary = 0x100;
inline constexpr uint32_t kAttributeCompressed = 0x800;
inline constexpr uint32_t kAttributeOffline = 0x1000;
inline constexpr uint32_t kAttributeNotContentIndexed = 0x2000;

// The letters of the attributes present, in the order R A S H N D O C T.
std::string AttributeLetters(uint32_t attributes);

struct AttributeChange {
    uint32_t add = 0;
    uint32_t remove = 0;
};

// Letters R A S H N O T in either case, each optionally after "+" or "-";
// a sign holds for the letters after it until the next sign, and "+" is
// where it starts. False for any other character and for a sign with no
// letter right behind it.
bool ParseAttributeChange(std::string_view text, AttributeChange& out);

// What a file's attributes become: the current ones with the added, less
// the removed, keeping only what the system lets a caller set. "Normal"
// stands only alone, and stands for nothing else.
uint32_t ApplyAttributeChange(uint32_t current, const AttributeChange& change);

}  // namespace kestro
