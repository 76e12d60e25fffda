#include "platform/engine/Prefs.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

using MemoryPrefsTest = PrefsTest;

TEST_F(MemoryPrefsTest, ReadsGiveTheStoredValueOrTheDefault) {
    MemoryPrefsStore store;
    EXPECT_EQ(store.Get("level"), std::nullopt);
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_EQ(store.GetFloat("music_value", 0.7f), 0.7f);

    store.SetInt("level", 4);
    store.SetFloat("music_value", 1.5f);
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_EQ(store.GetInt("level", 1), 4);
    EXPECT_EQ(store.GetFloat("music_value", 0.7f), 1.5f);
    EXPECT_EQ(store.Get("level"), PrefValue{4});

    store.SetFloat("level", 2.0f);  // the latest write decides the type
    EXPECT_EQ(store.Get("level"), PrefValue{2.0f});
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

// The game never mixes types under one key, so a mismatch means the store was changed from
// outside: the default, and one line per key however often it is read.
TEST_F(MemoryPrefsTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    MemoryPrefsStore store;
    store.SetFloat("level", 3.0f);
    store.SetInt("music_value", 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(store.GetInt("level", 1), 1);
        EXPECT_EQ(store.GetFloat("music_value", 0.7f), 0.7f);
    }
    EXPECT_TRUE(store.HasKey("level"));
    const std::vector<std::string> lines = Log::TakeNewLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("'level'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("'music_value'"), std::string::npos) << lines[1];
}

// Records live beside the preferences, one table each, and only in tables of ours.
TEST_F(MemoryPrefsTest, RecordsAreKeptPerTableApartFromThePreferences) {
    MemoryPrefsStore store;
    EXPECT_EQ(store.GetText("board", "level"), std::nullopt);
    store.SetText("board", "level", "WL1 0");
    store.SetText("daily", "level", "other");
    store.SetText("daily", "2026-12-25", "x");
    EXPECT_EQ(store.GetText("board", "level"), "WL1 0");
    EXPECT_EQ(store.TextKeys("daily"), (std::vector<std::string>{"2026-12-25", "level"}));
    EXPECT_FALSE(store.HasKey("level"));

    store.EraseText("board", "level");
    store.EraseText("settings", "missing");  // erasing nothing is fine
    EXPECT_EQ(store.GetText("board", "level"), std::nullopt);
    EXPECT_EQ(store.GetText("daily", "level"), "other");

    for (const char* table : {"prefs", "", "board; DROP TABLE prefs", "Board"}) {
        EXPECT_THROW(store.SetText(table, "k", "v"), std::invalid_argument) << table;
        EXPECT_THROW((void)store.GetText(table, "k"), std::invalid_argument) << table;
    }
}

// The fallback when no file can be used: every record written is one not saved.
TEST_F(MemoryPrefsTest, TheFallbackCountsItsRecordsAsNotSaved) {
    MemoryPrefsStore fallback("no preferences file is named");
    MemoryPrefsStore double_;
    for (MemoryPrefsStore* store : {&fallback, &double_}) {
        store->SetText("board", "current", "WL1 0");
        store->SetText("daily", "d", "1");
        store->EraseText("daily", "d");
    }
    EXPECT_EQ(fallback.Status().pendingRecords, 1u);
    EXPECT_EQ(double_.Status().pendingRecords, 0u);
}

}  // namespace
}  // namespace engine::testing
