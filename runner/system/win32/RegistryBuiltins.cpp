#include "system/win32/RegistryBuiltins.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ErrorReporter.h"
#include "engine/Engine.h"
#include "system/RegistryText.h"
#include "system/win32/SystemHandles.h"

namespace kestro {

namespace {

constexpr int32_t kNoMarker = -1;

HKEY RootHandle(RegistryRootKey root) {
    switch (root) {
    case RegistryRootKey::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegistryRootKey::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRootKey::CurrentConfig: return HKEY_CURRENT_CONFIG;
    case RegistryRootKey::CurrentUser: return HKEY_CURRENT_USER;
    case RegistryRootKey::Users: return HKEY_USERS;
    }
    return HKEY_LOCAL_MACHINE;
}

// An unknown root name ends the run.
bool SplitKeyArgument(Engine& engine, const Variant& argument, RegistryKeyText& key) {
    if (SplitRegistryKeyText(argument.AsString(), key)) return true;
    ReportError(engine, Msg::RegistryAccess, kNoMarker);
    return false;
}

// The value's type and all its data. The data may grow between asking for
// its size and reading it; then it is asked again.
LONG ReadValue(HKEY key, const char* name, DWORD& type, std::vector<uint8_t>& data) {
    for (;;) {
        DWORD size = 0;
        LONG status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS) return status;
        data.resize(size);
        status = RegQueryValueExA(key, name, nullptr, &type, data.data(), &size);
        if (status == ERROR_MORE_DATA) continue;
        if (status == ERROR_SUCCESS) data.resize(size);
        return status;
    }
}

// Text values are cut at kMaxRegistryData bytes, then at their first zero.
std::string TextOf(const std::vector<uint8_t>& data) {
    size_t length = std::min(data.size(), kMaxRegistryData);
    const char* text = reinterpret_cast<const char*>(data.data());
    const void* zero = std::memchr(text, 0, length);
    if (zero) length = static_cast<size_t>(static_cast<const char*>(zero) - text);
    return std::string(text, length);
}

// A 32-bit value shorter than 4 bytes reads as if padded with zeros.
uint32_t DwordOf(const std::vector<uint8_t>& data) {
    uint32_t value = 0;
    for (size_t i = 0; i < data.size() && i < 4; ++i) value |= static_cast<uint32_t>(data[i]) << (8 * i);
    return value;
}

int RegRead(Engine& engine, ArgList& args, Variant& result) {
    RegistryKeyText keyText;
    if (!SplitKeyArgument(engine, args.at(0), keyText)) return 1;
    UniqueRegistryKey key;
    if (RegOpenKeyExA(RootHandle(keyText.root), keyText.subkey.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS) {
        engine.SetError(1);
        return 0;
    }
    const std::string& name = args.at(1).AsString();
    DWORD type = 0;
    std::vector<uint8_t> data;
    if (ReadValue(key.get(), name.c_str(), type, data) != ERROR_SUCCESS) {
        engine.SetError(-1);
        if (name.empty()) result.SetString(std::string());
        return 0;
    }
    switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_MULTI_SZ:  // the first string of the list
        result.SetString(TextOf(data));
        break;
    case REG_DWORD:
        result.SetNumber(static_cast<double>(DwordOf(data)));
        break;
    case REG_BINARY:
        result.SetString(BytesToHex(data.data(), std::min(data.size(), kMaxRegistryData)));
        break;
    default:
        engine.SetError(-2);
        break;
    }
    return 0;
}

// The data RegWrite stores for `type`; false for binary text that is no
// hexadecimal.
bool BuildValueData(RegistryWriteType type, const Variant& value, std::vector<uint8_t>& data) {
    switch (type) {
    case RegistryWriteType::String:
    case RegistryWriteType::ExpandString: {
        // With its terminating zero the text fills at most kMaxRegistryData bytes.
        const std::string& text = value.AsString();
        size_t length = std::min(std::strlen(text.c_str()), kMaxRegistryData - 1);
        data.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
        data.push_back(0);
        return true;
    }
    case RegistryWriteType::Dword: {
        uint32_t number = static_cast<uint32_t>(value.AsInt());
        data.resize(4);
        for (size_t i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(number >> (8 * i));
        return true;
    }
    case RegistryWriteType::Binary:
        return HexToBytes(value.AsString(), data);
    }
    return false;
}

DWORD SystemType(RegistryWriteType type) {
    switch (type) {
    case RegistryWriteType::String: return REG_SZ;
    case RegistryWriteType::ExpandString: return REG_EXPAND_SZ;
    case RegistryWriteType::Dword: return REG_DWORD;
    case RegistryWriteType::Binary: return REG_BINARY;
    }
    return REG_NONE;
}

int RegWrite(Engine& engine, ArgList& args, Variant& result) {
    RegistryKeyText keyText;
    if (!SplitKeyArgument(engine, args.at(0), keyText)) return 1;
    UniqueRegistryKey key;
    char noClass[] = "";
    DWORD disposition = 0;
    if (RegCreateKeyExA(RootHandle(keyText.root), keyText.subkey.c_str(), 0, noClass, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, key.put(), &disposition) != ERROR_SUCCESS) {
        result.SetInt(0);
        return 0;
    }
    // The key is made before the type name is looked at, and stays.
    RegistryWriteType type;
    if (!FindRegistryWriteType(args.at(2).AsString(), type)) {
        key.reset();
        return ReportError(engine, Msg::RegistryAccess, kNoMarker);
    }
    std::vector<uint8_t> data;
    if (!BuildValueData(type, args.at(3), data)) {
        result.SetInt(0);
        return 0;
    }
    // An empty binary value still needs a valid pointer.
    static const BYTE kNothing = 0;
    const BYTE* bytes = data.empty() ? &kNothing : data.data();
    if (RegSetValueExA(key.get(), args.at(1).AsString().c_str(), 0, SystemType(type), bytes,
                       static_cast<DWORD>(data.size())) != ERROR_SUCCESS)
        result.SetInt(0);
    return 0;
}

// Deletes every key below `key`, deepest first. Asking for entry 0 each
// time works because each deletion removes the entry just found.
bool DeleteSubkeys(HKEY key) {
    char name[256];  // key names have at most 255 characters
    for (;;) {
        DWORD length = sizeof name;
        LONG status = RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) return true;
        if (status != ERROR_SUCCESS) return false;
        UniqueRegistryKey subkey;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, subkey.put()) != ERROR_SUCCESS) return false;
        bool emptied = DeleteSubkeys(subkey.get());
        subkey.reset();
        if (!emptied || RegDeleteKeyA(key, name) != ERROR_SUCCESS) return false;
    }
}

// RegDelete(key [, value]): 1 deleted, 0 not found, 2 failed while deleting.
int RegDelete(Engine& engine, ArgList& args, Variant& result) {
    RegistryKeyText keyText;
    if (!SplitKeyArgument(engine, args.at(0), keyText)) return 1;
    HKEY root = RootHandle(keyText.root);
    UniqueRegistryKey key;
    if (RegOpenKeyExA(root, keyText.subkey.c_str(), 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, key.put()) !=
        ERROR_SUCCESS) {
        result.SetInt(0);
        return 0;
    }
    if (args.count() > 1) {
        LONG status = RegDeleteValueA(key.get(), args.at(1).AsString().c_str());
        result.SetInt(status == ERROR_SUCCESS ? 1 : status == ERROR_FILE_NOT_FOUND ? 0 : 2);
        return 0;
    }
    // A root key cannot be deleted; emptying it first would wipe a whole
    // hive for nothing, so a root alone fails before anything goes.
    if (keyText.subkey.empty()) {
        result.SetInt(2);
        return 0;
    }
    bool emptied = DeleteSubkeys(key.get());
    key.reset();
    bool deleted = RegDeleteKeyA(root, keyText.subkey.c_str()) == ERROR_SUCCESS;
    result.SetInt(emptied && deleted ? 1 : 2);
    return 0;
}

constexpr BuiltinRegistration kRegistryBuiltins[] = {
    {"RegRead", RegRead},
    {"RegWrite", RegWrite},
    {"RegDelete", RegDelete},
};

}  // namespace

std::span<const BuiltinRegistration> RegistryBuiltins() { return kRegistryBuiltins; }

}  // namespace kestro
