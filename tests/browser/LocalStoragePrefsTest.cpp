// The browser store's records over a stand-in for the page's storage: items of their own under
// the prefix, written with the frame's preferences, pending while storage refuses them, never
// written by a tab that lost the game, and read as missing when they do not decode.
#include "platform/web/LocalStoragePrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/browser/FakePageStorage.h"

namespace engine::web {
namespace {

using testing::FakePageStorage;
using Items = std::map<std::string, std::string>;

class LocalStorageRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Log::TakeNewLines();
    }
    void TearDown() override { Log::SetEchoToStderr(true); }

    FakePageStorage& page_ = FakePageStorage::Reset();
};

TEST_F(LocalStorageRecordsTest, RecordsAreItemsOfTheirOwnAndSurviveAReload) {
    page_.items = {{"theme", "dark"}};  // another app's item on the same origin
    {
        LocalStoragePrefs store;
        store.SetInt("level", 3);
        store.SetText("board", "current", "WL1 3 CAT");
        store.SetText("daily", "2026-12-26", std::string("a\0b", 3));
        store.SetText("settings", "look", "dark");
        store.SetText("settings", "gone", "x");
        EXPECT_EQ(store.GetText("board", "current"), "WL1 3 CAT");  // seen at once
        EXPECT_EQ(page_.items, (Items{{"theme", "dark"}}));         // written at the frame's end
        EXPECT_EQ(store.Status().pendingRecords, 4u);
        store.Flush();
        EXPECT_EQ(store.Status().commits, 1);
        EXPECT_EQ(store.Status().pendingRecords, 0u);
        store.EraseText("settings", "gone");
        EXPECT_EQ(store.TextKeys("settings"), std::vector<std::string>{"look"});
        store.Flush();
    }
    EXPECT_EQ(page_.items, (Items{{"theme", "dark"},
                                  {"wordloop.level", "int:3"},
                                  {"wordloop.rec.board.current", "text:WL1 3 CAT"},
                                  {"wordloop.rec.daily.2026-12-26", "hex:610062"},
                                  {"wordloop.rec.settings.look", "text:dark"}}));
    const LocalStoragePrefs reloaded;
    EXPECT_EQ(reloaded.GetText("board", "current"), "WL1 3 CAT");
    EXPECT_EQ(reloaded.GetText("daily", "2026-12-26"), std::string("a\0b", 3));
    EXPECT_FALSE(reloaded.GetText("settings", "gone").has_value());
    EXPECT_EQ(reloaded.TextKeys("daily"), std::vector<std::string>{"2026-12-26"});
    EXPECT_TRUE(reloaded.TextKeys("board") == std::vector<std::string>{"current"});
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

// What storage does to a frame's writes: refused for now (they wait and land), or out of this
// tab's hands for the rest of the visit (they wait, and nothing is ever written over what the
// other tab or a later visit finds).
TEST_F(LocalStorageRecordsTest, RecordsWaitWhileStorageRefusesThem) {
    struct Case {
        const char* name;
        std::function<void(FakePageStorage&)> refuse;
        std::function<void(FakePageStorage&)> allow;
        bool landsAfter;
    };
    const Case cases[] = {
        {"a full quota", [](FakePageStorage& p) { p.full = true; },
         [](FakePageStorage& p) { p.full = false; }, true},
        {"another tab took the game over", [](FakePageStorage& p) { p.owned = false; },
         [](FakePageStorage& p) { p.owned = true; }, false},
        {"reads that throw", [](FakePageStorage& p) { p.unreadable = true; },
         [](FakePageStorage& p) { p.unreadable = false; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePageStorage& page = FakePageStorage::Reset();
        page.items = {{"wordloop.rec.board.current", "text:WL1 stored"},
                      {"wordloop.rec.daily.old", "text:1"}};
        LocalStoragePrefs store;
        c.refuse(page);
        store.GetText("board", "current");  // a read that throws turns the store read-only
        store.SetInt("level", 4);
        store.SetText("board", "current", "WL1 new");
        store.EraseText("daily", "old");
        store.Flush();
        store.Flush();
        EXPECT_EQ(store.GetText("board", "current"), "WL1 new");
        EXPECT_FALSE(store.GetText("daily", "old").has_value());
        EXPECT_EQ(store.Status().pendingRecords, 2u);
        EXPECT_FALSE(store.Status().problem.empty());
        EXPECT_TRUE(store.hasPending());
        const Items before = {{"wordloop.rec.board.current", "text:WL1 stored"},
                              {"wordloop.rec.daily.old", "text:1"}};
        EXPECT_EQ(page.items, before);
        c.allow(page);
        store.Flush();
        if (c.landsAfter) {
            EXPECT_EQ(page.items, (Items{{"wordloop.level", "int:4"},
                                         {"wordloop.rec.board.current", "text:WL1 new"}}));
            EXPECT_EQ(store.Status().pendingRecords, 0u);
            EXPECT_TRUE(store.Status().problem.empty());
        } else {
            EXPECT_EQ(page.items, before);
            EXPECT_EQ(store.Status().pendingRecords, 2u);
        }
    }
}

// Items under a record's name that this store would not write: read as missing, one log line
// each however often they are read, left as they are.
TEST_F(LocalStorageRecordsTest, ItemsThatAreNoRecordReadAsMissing) {
    page_.items = {{"wordloop.rec.board.plain", "WL1 without a tag"},
                   {"wordloop.rec.board.hex", "hex:0"},
                   {"wordloop.rec.board.huge", "text:" + std::string(kMaxRecordBytes + 1, 'x')},
                   {"wordloop.rec.board.good", "text:ok"},
                   {"wordloop.rec.board.%zz", "text:no key makes this name"}};
    const Items items = page_.items;
    const LocalStoragePrefs store;
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* key : {"plain", "hex", "huge"}) {
            EXPECT_FALSE(store.GetText("board", key).has_value()) << key;
        }
        EXPECT_EQ(store.TextKeys("board"), std::vector<std::string>{"good"});
    }
    const std::vector<std::string> lines = Log::TakeNewLines();
    for (const char* name : {"'board/plain'", "'board/hex'", "'board/huge'"}) {
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(name) != std::string::npos; }),
            1)
            << name;
    }
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(page_.items == items);
}

// Storage switched off, or a record too large to store: kept until the page closes.
TEST_F(LocalStorageRecordsTest, WhatCannotBeStoredIsKeptForTheVisit) {
    {
        page_.available = false;
        LocalStoragePrefs store;
        store.SetText("daily", "d", "12");
        store.Flush();
        EXPECT_EQ(store.GetText("daily", "d"), "12");
        EXPECT_EQ(store.TextKeys("daily"), std::vector<std::string>{"d"});
        EXPECT_EQ(store.Status().mode, PrefsStatus::Mode::Memory);
        EXPECT_EQ(store.Status().pendingRecords, 1u);
    }
    FakePageStorage& page = FakePageStorage::Reset();
    page.items = {{"wordloop.rec.board.current", "text:WL1 stored"}};
    LocalStoragePrefs store;
    Log::TakeNewLines();
    const std::string huge(kMaxRecordBytes + 1, 'y');
    store.SetText("board", "current", huge);
    store.Flush();
    EXPECT_TRUE(store.GetText("board", "current") == huge);
    EXPECT_EQ(store.TextKeys("board"), std::vector<std::string>{"current"});
    EXPECT_EQ(store.Status().pendingRecords, 1u);
    EXPECT_EQ(page.items.at("wordloop.rec.board.current"), "text:WL1 stored");
    EXPECT_EQ(Log::TakeNewLines().size(), 1u);
    store.SetText("board", "current", "WL1 small");  // a value that fits is stored again
    store.Flush();
    EXPECT_EQ(page.items.at("wordloop.rec.board.current"), "text:WL1 small");
    EXPECT_EQ(store.Status().pendingRecords, 0u);
}

}  // namespace
}  // namespace engine::web
