// Registry key texts, value type names and binary data as text: the rules
// of RegRead, RegWrite and RegDelete that need no system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

enum class RegistryRootKey { LocalMachine, ClassesRoot, CurrentConfig, CurrentUser, Users };

struct RegistryKeyText {
    RegistryRootKey root = RegistryRootKey::LocalMachine;
    // Empty for the root key itself.
    std::string subkey;
};

// Splits "ROOT\sub\key" at its first backslash. The root must be one of the
// five full names, upper case; trailing backslashes of the subkey go. False
// for any other root.
bool SplitRegistryKeyText(std::string_view text, RegistryKeyText& out);

enum class RegistryWriteType { String, ExpandString, Dword, Binary };

// "REG_SZ", "REG_EXPAND_SZ", "REG_DWORD" or "REG_BINARY" in any case; false
// for any other name.
bool FindRegistryWriteType(std::string_view name, RegistryWriteType& out);

// String and binary data travel up to this many bytes each way.
inline constexpr size_t kMaxRegistryData = 65535;

// Two upper-case hexadecimal digits a byte, high half first.
std::string BytesToHex(const uint8_t* bytes, size_t count);
// Pairs of hexadecimal digits (either case) to bytes, at most
// kMaxRegistryData of them; what lies beyond is ignored. False, with `out`
// empty, for an odd length or a character that is no digit.
bool HexToBytes(std::string_view text, std::vector<uint8_t>& out);

}  // namespace kestro
