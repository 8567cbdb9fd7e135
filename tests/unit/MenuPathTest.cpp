/*
 * Tests FindMenuCommand against an in-memory menu tree whose FakeMenus answers MenuReader calls
 * and counts caption reads, so tests can see how far a search went. Each caption in a path must be
 * a prefix of an item's caption, case and ampersands included. Every caption but the last must
 * open a submenu, and the last must name a command.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "automation/MenuPath.h"

using namespace kestro;

namespace {

// Menus as a tree of items; an item with a submenu has the id of none.
struct FakeItem {
    std::string caption;
    uint32_t id = kNoMenuCommand;
    MenuRef subMenu = 0;
};

// An unknown menu handle reads as an empty menu, since std::map's operator[] inserts a default
// entry; at() throws on a bad position.
class FakeMenus final : public MenuReader {
public:
    std::map<MenuRef, std::vector<FakeItem>> menus;
    // Menus whose count cannot be read.
    std::map<MenuRef, bool> unreadable;
    int32_t textReads = 0;

    int32_t ItemCount(MenuRef menu) override {
        if (unreadable[menu]) return -1;
        return static_cast<int32_t>(menus[menu].size());
    }
    std::string_view ItemText(MenuRef menu, int32_t position) override {
        ++textReads;
        return menus[menu].at(static_cast<size_t>(position)).caption;
    }
    MenuRef SubMenu(MenuRef menu, int32_t position) override {
        return menus[menu].at(static_cast<size_t>(position)).subMenu;
    }
    uint32_t ItemId(MenuRef menu, int32_t position) override {
        const FakeItem& item = menus[menu].at(static_cast<size_t>(position));
        // An item that opens a submenu reports kNoMenuCommand whatever id it stores, so only leaf
        // items yield commands.
        return item.subMenu != 0 ? kNoMenuCommand : item.id;
    }
};

constexpr MenuRef kBar = 1, kFile = 2, kEdit = 3, kRecent = 4, kEmpty = 5;

FakeMenus SampleMenus() {
    FakeMenus m;
    // Help opens no submenu and keeps id 0, so the one-caption path to it finds command 0.
    m.menus[kBar] = {{"&File", 0, kFile}, {"&Edit", 0, kEdit}, {"&Empty", 0, kEmpty}, {"&Help", 0, 0}};
    m.menus[kFile] = {{"&New\tCtrl+N", 101}, {"&Open...\tCtrl+O", 102}, {"", 0},
                      {"Recent &Files", 0, kRecent}, {"E&xit", 109}, {"E&xit again", 110}};
    m.menus[kEdit] = {{"&Undo\tCtrl+Z", 0}, {"Cu&t", 201}};
    m.menus[kRecent] = {{"&1 a.txt", 301}, {"&2 b.txt", 302}};
    m.menus[kEmpty] = {};
    return m;
}

}  // namespace

TEST(MenuPathTest, FindsCommands) {
    struct Case { std::vector<std::string> captions; std::optional<uint32_t> id; };
    // "E&xit a" picks 110 because it is no prefix of "E&xit". The empty caption matches the first
    // item, New, before the separator.
    const Case cases[] = {
        {{"&File", "E&xit"}, 109},
        {{"&File", "&New"}, 101},  // the accelerator text may be left off
        {{"&File", "&New\tCtrl+N"}, 101},
        {{"&File", "E&xit a"}, 110},
        {{"&File", "E&"}, 109},  // the first item that begins with it
        {{"&File", ""}, 101},
        {{"&File", "Recent &Files", "&2"}, 302},
        {{"&Edit", "&Undo"}, 0},  // a command with id 0 is still a command
        {{"File", "E&xit"}, std::nullopt},  // the ampersand is part of the caption
        {{"&file", "E&xit"}, std::nullopt},
        {{"&File", "Exit"}, std::nullopt},
        {{"&File"}, std::nullopt},  // the last item opens a submenu
        {{"&File", "Recent &Files"}, std::nullopt},
        {{"&Help", "&About"}, std::nullopt},  // an item before the last opens none
        {{"&Empty", "x"}, std::nullopt},
        {{"&Edit", "Cu&t", "more"}, std::nullopt},
        {{"&Help"}, 0},
    };
    FakeMenus menus = SampleMenus();
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& caption : c.captions) trace += caption + " > ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(FindMenuCommand(menus, kBar, c.captions), c.id);
    }
}

TEST(MenuPathTest, UnreadableOrMissingMenus) {
    FakeMenus menus = SampleMenus();
    const std::vector<std::string> exit = {"&File", "E&xit"};
    EXPECT_EQ(FindMenuCommand(menus, 0, exit), std::nullopt);
    menus.unreadable[kFile] = true;
    EXPECT_EQ(FindMenuCommand(menus, kBar, exit), std::nullopt);
    menus.unreadable[kBar] = true;
    menus.textReads = 0;
    EXPECT_EQ(FindMenuCommand(menus, kBar, exit), std::nullopt);
    // An unreadable bar ends the search before any caption is read.
    EXPECT_EQ(menus.textReads, 0);
}

TEST(MenuPathTest, StopsAtTheFirstMatch) {
    FakeMenus menus = SampleMenus();
    const std::vector<std::string> captions = {"&File", "&New"};
    EXPECT_EQ(FindMenuCommand(menus, kBar, captions), 101u);
    // One read for &File at bar position 0 and one for &New at File position 0; nothing further is
    // read once each level matches.
    EXPECT_EQ(menus.textReads, 2);
}
