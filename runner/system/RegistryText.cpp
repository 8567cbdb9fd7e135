/*
 * Turns registry key texts into a root and a subkey, turns type names into write types, and
 * converts binary data to and from hexadecimal text. Root and type names are looked up by a linear
 * search of the two constant tables below. Root names must match exactly; type names are compared
 * with CompareNoCase.
 */
#include "system/RegistryText.h"

#include <algorithm>

#include "core/Variant.h"

namespace kestro {

namespace {

struct RootName {
    std::string_view name;
    RegistryRootKey root;
};

constexpr RootName kRootNames[] = {
    {"HKEY_LOCAL_MACHINE", RegistryRootKey::LocalMachine},
    {"HKEY_CLASSES_ROOT", RegistryRootKey::ClassesRoot},
    {"HKEY_CURRENT_CONFIG", RegistryRootKey::CurrentConfig},
    {"HKEY_CURRENT_USER", RegistryRootKey::CurrentUser},
    {"HKEY_USERS", RegistryRootKey::Users},
};

struct TypeName {
    std::string_view name;
    RegistryWriteType type;
};

constexpr TypeName kTypeNames[] = {
    {"REG_EXPAND_SZ", RegistryWriteType::ExpandString},
    {"REG_SZ", RegistryWriteType::String},
    {"REG_DWORD", RegistryWriteType::Dword},
    {"REG_BINARY", RegistryWriteType::Binary},
};

// Returns -1 for any character that is not a hexadecimal digit, and HexToBytes treats that as
// failure.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool SplitRegistryKeyText(std::string_view text, RegistryKeyText& out) {
    size_t slash = text.find('\\');
    // With no backslash, npos makes substr take the whole text as the root and leaves the subkey
    // empty. For example, "HKEY_USERS" gives an empty subkey, and "HKEY_USERS\a\b\\" gives "a\b".
    std::string_view root = text.substr(0, slash);
    std::string_view subkey = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    while (!subkey.empty() && subkey.back() == '\\') subkey.remove_suffix(1);
    // The comparison is exact and case-sensitive, so "hkey_users" fails. On failure, `out` is left
    // untouched.
    for (const RootName& entry : kRootNames) {
        if (entry.name != root) continue;
        out.root = entry.root;
        out.subkey = std::string(subkey);
        return true;
    }
    return false;
}

bool FindRegistryWriteType(std::string_view name, RegistryWriteType& out) {
    for (const TypeName& entry : kTypeNames) {
        if (CompareNoCase(name, entry.name) != 0) continue;
        out = entry.type;
        return true;
    }
    return false;
}

std::string BytesToHex(const uint8_t* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // The high half comes first, so 0x3A gives "3A".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

bool HexToBytes(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    // Odd length is checked on the whole text before the cap is applied, so an odd text that is
    // longer than the limit still fails.
    if (text.size() % 2 != 0) return false;
    // Characters beyond the first kMaxRegistryData pairs are never examined, so a bad digit there
    // does not cause failure.
    size_t count = std::min(text.size() / 2, kMaxRegistryData);
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        int high = HexDigitValue(text[2 * i]), low = HexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            out.clear();
            return false;
        }
        // For example, "a5" gives 10 * 16 + 5 = 165.
        out.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

}  // namespace kestro
