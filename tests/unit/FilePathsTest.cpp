/*
 * Tests the path helpers on Windows-style paths. Joining adds a backslash only where the directory
 * lacks one. Splitting keeps a drive root's backslash and a server share whole. Wildcard detection
 * looks for * and ?.
 */
#include <gtest/gtest.h>

#include "system/FilePaths.h"

using namespace kestro;

namespace {

TEST(FilePathsTest, JoinAndSplit) {
    EXPECT_EQ(JoinPath("C:\\dir", "x.txt"), "C:\\dir\\x.txt");
    EXPECT_EQ(JoinPath("C:\\", "x.txt"), "C:\\x.txt");
    EXPECT_EQ(JoinPath("", "x.txt"), "x.txt");

    const struct {
        const char* path;
        const char* directory;
        const char* name;
    } cases[] = {
        {"C:\\dir\\*.txt", "C:\\dir", "*.txt"},
        {"C:\\x", "C:\\", "x"},
        {"Z:\\tmp\\a\\b", "Z:\\tmp\\a", "b"},
        {"x.txt", "", "x.txt"},
        {"\\\\server\\share\\f", "\\\\server\\share", "f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string directory, name;
        SplitLastComponent(c.path, directory, name);
        EXPECT_EQ(directory, c.directory);
        EXPECT_EQ(name, c.name);
    }
}

TEST(FilePathsTest, ParentAndWildcards) {
    EXPECT_EQ(ParentPath("a\\b\\c"), "a\\b");
    EXPECT_EQ(ParentPath("a/b"), "a");
    EXPECT_EQ(ParentPath("C:\\a"), "C:");
    EXPECT_EQ(ParentPath("abc"), "");
    EXPECT_TRUE(HasWildcards("C:\\*.txt"));
    EXPECT_TRUE(HasWildcards("a?.txt"));
    EXPECT_FALSE(HasWildcards("C:\\a.txt"));
}

}  // namespace
