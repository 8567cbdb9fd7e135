/*
 * Tests the text rules of the registry built-ins: splitting key text into a root and a subkey,
 * finding a write type by name, and turning bytes into hex text and back up to the data limit.
 */
#include <gtest/gtest.h>

#include "system/RegistryText.h"

using namespace kestro;

namespace {

TEST(RegistryTextTest, KeyTextSplitsAtTheFirstBackslashWithExactRootNames) {
    const struct {
        const char* text;
        bool known;
        RegistryRootKey root;
        const char* subkey;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\A", true, RegistryRootKey::LocalMachine, "Software\\A"},
        {"HKEY_CLASSES_ROOT\\.txt", true, RegistryRootKey::ClassesRoot, ".txt"},
        {"HKEY_CURRENT_CONFIG\\x", true, RegistryRootKey::CurrentConfig, "x"},
        {"HKEY_CURRENT_USER\\Software\\A\\\\\\", true, RegistryRootKey::CurrentUser, "Software\\A"},
        {"HKEY_USERS", true, RegistryRootKey::Users, ""},
        {"HKEY_USERS\\", true, RegistryRootKey::Users, ""},
        {"hkey_current_user\\Software", false, {}, ""},
        {"HKCU\\Software", false, {}, ""},
        {"HKEY_CURRENT_USERS\\Software", false, {}, ""},
        {"", false, {}, ""},
        {"\\HKEY_USERS", false, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RegistryKeyText key;
        // Root names must match exactly in upper case and are split off at the first backslash.
        // Trailing backslashes are dropped from the subkey, and a root alone or with one backslash
        // gives an empty subkey. Key fields are only compared for known roots.
        ASSERT_EQ(SplitRegistryKeyText(c.text, key), c.known);
        if (!c.known) continue;
        EXPECT_EQ(key.root, c.root);
        EXPECT_EQ(key.subkey, c.subkey);
    }
}

TEST(RegistryTextTest, WriteTypeNamesIgnoreCaseAndNothingElse) {
    RegistryWriteType type;
    ASSERT_TRUE(FindRegistryWriteType("reg_sz", type));
    EXPECT_EQ(type, RegistryWriteType::String);
    ASSERT_TRUE(FindRegistryWriteType("Reg_Expand_Sz", type));
    EXPECT_EQ(type, RegistryWriteType::ExpandString);
    ASSERT_TRUE(FindRegistryWriteType("REG_DWORD", type));
    EXPECT_EQ(type, RegistryWriteType::Dword);
    ASSERT_TRUE(FindRegistryWriteType("reg_binary", type));
    EXPECT_EQ(type, RegistryWriteType::Binary);
    // Type names ignore case but must match in full: no trailing blank, no prefix, and no types
    // beyond these four.
    for (const char* other : {"REG_MULTI_SZ", "REG_SZ ", "REG_", "", "REG_QWORD"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(FindRegistryWriteType(other, type));
    }
}

TEST(RegistryTextTest, HexTextAndBytes) {
    const uint8_t bytes[] = {0x01, 0xAB, 0x00, 0xFF, 0x5C};
    // Output is upper case with two digits per byte, and zero bytes give empty text.
    EXPECT_EQ(BytesToHex(bytes, sizeof bytes), "01AB00FF5C");
    EXPECT_EQ(BytesToHex(bytes, 0), "");

    const struct {
        const char* text;
        bool valid;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"01ab", true, {0x01, 0xAB}},
        {"01AB00ff", true, {0x01, 0xAB, 0x00, 0xFF}},
        {"", true, {}},
        {"01a", false, {}},
        {"0G", false, {}},
        {"01 2", false, {}},
        {"+1", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // out starts with one byte so that each case shows it is replaced: by the decoded bytes on
        // success, or by nothing on failure.
        std::vector<uint8_t> out{0x99};
        EXPECT_EQ(HexToBytes(c.text, out), c.valid);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(RegistryTextTest, HexBeyondTheDataLimitIsIgnored) {
    // A bad digit past the last byte taken does not matter; the length must
    // still be even.
    std::string text(2 * kMaxRegistryData, 'a');
    std::vector<uint8_t> out;
    // 2 × kMaxRegistryData "a" digits fill the limit with 0xAA bytes. The "zz" past the limit is
    // not read, but the odd length from a single "z" still fails.
    ASSERT_TRUE(HexToBytes(text + "zz", out));
    EXPECT_EQ(out.size(), kMaxRegistryData);
    EXPECT_EQ(out.back(), 0xAA);
    EXPECT_FALSE(HexToBytes(text + "z", out));
}

}  // namespace
