// Records (text per key in the tables of kRecordTables) kept in the SQLite store with the
// preferences' guarantees: in the file, in the frame's one commit, pending while the file
// cannot take them, salvaged from a damaged file.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/sqlite/SqlitePrefs.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

class SqlitePrefsRecordsTest : public PrefsTest {
  protected:
    std::string StoredRecord(const std::string& table, const std::string& key) {
        return RawDb(File()).Text("SELECT value FROM " + table + " WHERE key = '" + key + "'");
    }
    std::string RecordCount(const std::string& table) {
        return RawDb(File()).Text("SELECT count(*) FROM " + table);
    }
    // What a kill now would leave: the file and its -wal, read from a copy so that nothing
    // in the way of the store (a lock, a folder at the journal's name) is in the way of this.
    std::string LeftOnDisk(const std::string& table, const std::string& key) {
        const fs::path left = dir_.path() / "left";
        fs::remove_all(left);
        fs::create_directory(left);
        fs::copy_file(File(), left / "prefs.sqlite3");
        if (fs::exists(File().string() + "-wal")) {
            fs::copy_file(File().string() + "-wal", left / "prefs.sqlite3-wal");
        }
        return RawDb(left / "prefs.sqlite3")
            .Text("SELECT value FROM " + table + " WHERE key = '" + key + "'");
    }
};

TEST_F(SqlitePrefsRecordsTest, RecordsSurviveReopeningByteForByte) {
    const std::string long_value(200000, 'b');  // a long undo history
    const std::string binary("WL1\0\n\xff tail", 11);
    {
        const auto store = OpenSqlitePrefs(File().string());
        store->SetInt("level", 3);
        store->SetText("board", "current", "WL1 first");
        store->SetText("board", "current", binary);  // overwrites
        store->SetText("board", "history", long_value);
        store->SetText("daily", "2026-12-26", "");
        store->SetText("daily", "2026-12-25", "14 11");
        store->SetText("settings", "look", "dark");
        store->SetText("settings", "gone", "x");
        store->Flush();
        store->EraseText("settings", "gone");
        store->SetText("settings", std::string("k\0'y", 4), "ключ");
    }
    const auto store = OpenSqlitePrefs(File().string());
    EXPECT_EQ(store->GetInt("level", 1), 3);
    EXPECT_EQ(store->GetText("board", "current"), binary);
    EXPECT_TRUE(store->GetText("board", "history") == long_value);
    EXPECT_EQ(store->GetText("daily", "2026-12-26"), "");
    EXPECT_FALSE(store->GetText("settings", "gone").has_value());
    EXPECT_EQ(store->GetText("settings", std::string("k\0'y", 4)), "ключ");
    EXPECT_EQ(store->TextKeys("board"), (std::vector<std::string>{"current", "history"}));
    EXPECT_EQ(store->TextKeys("daily"), (std::vector<std::string>{"2026-12-25", "2026-12-26"}));
    EXPECT_EQ(store->TextKeys("settings"),
              (std::vector<std::string>{std::string("k\0'y", 4), "look"}));
    EXPECT_THROW(store->GetText("prefs", "level"), std::invalid_argument);
    EXPECT_EQ(Log::TakeNewLines(), std::vector<std::string>{});
    // One table per record table, in exactly this shape.
    RawDb raw(File());
    for (const char* table : {"board", "daily", "settings"}) {
        EXPECT_EQ(
            raw.Text(std::string("SELECT sql FROM sqlite_schema WHERE name = '") + table + "'"),
            std::string("CREATE TABLE ") + table +
                " (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    }
}

// Nothing reaches the file before the end of the frame, and then preferences, records and
// erasures reach it in one transaction.
TEST_F(SqlitePrefsRecordsTest, AFramesRecordsAndPreferencesAreOneCommit) {
    const auto store = OpenSqlitePrefs(File().string());
    store->SetText("board", "current", "WL1 before");
    store->SetText("daily", "old", "1");
    store->Flush();
    const int64_t before = store->Status().commits;
    RawDb other(File());
    store->SetInt("level", 4);
    store->SetText("board", "current", "WL1 after");
    store->EraseText("daily", "old");
    EXPECT_EQ(store->GetText("board", "current"), "WL1 after");  // seen at once
    EXPECT_EQ(store->TextKeys("daily"), std::vector<std::string>{});
    EXPECT_EQ(store->Status().pendingRecords, 2u);
    EXPECT_EQ(StoredRecord("board", "current"), "WL1 before");
    EXPECT_EQ(RecordCount("daily"), "1");
    store->Flush();
    EXPECT_EQ(store->Status().commits, before + 1);
    EXPECT_EQ(store->Status().pendingRecords, 0u);
    EXPECT_EQ(StoredRecord("board", "current"), "WL1 after");
    EXPECT_EQ(RecordCount("daily"), "0");
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'level'"), "4");
    // Another connection's writes are read, as for preferences.
    other.Exec("INSERT INTO settings VALUES ('look', 'dark')");
    EXPECT_EQ(store->GetText("settings", "look"), "dark");
    EXPECT_EQ(store->TextKeys("settings"), std::vector<std::string>{"look"});
}

// The file cannot take the frame's writes: they stay pending (and are what this run reads),
// the file keeps what it held, and they land once it can take them.
TEST_F(SqlitePrefsRecordsTest, RecordsStayPendingWhileTheFileCannotTakeThemAndLandAfter) {
    struct Case {
        const char* name;
        // Makes the file refuse writes, and returns what lets it take them again.
        std::function<std::function<void()>(const fs::path& file)> block;
    };
    const Case cases[] = {
        {"another program holds the write lock",
         [](const fs::path& file) -> std::function<void()> {
             auto other = std::make_shared<RawDb>(file);
             other->Exec("BEGIN IMMEDIATE");
             return [other] { other->Exec("COMMIT"); };
         }},
        {"nothing can be written beside the file",
         [](const fs::path& file) -> std::function<void()> {
             fs::create_directory(file.string() + "-journal");
             return [file] { fs::remove(file.string() + "-journal"); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        {
            const auto seed = OpenSqlitePrefs(File().string());
            seed->SetText("board", "current", "WL1 stored");
            seed->SetText("daily", "erased", "1");
        }
        const std::function<void()> unblock = c.block(File());
        const auto store = OpenSqlitePrefs(File().string());
        EXPECT_EQ(store->GetText("board", "current"), "WL1 stored");
        store->SetText("board", "current", "WL1 new");
        store->EraseText("daily", "erased");
        store->Flush();
        store->Flush();
        EXPECT_EQ(store->GetText("board", "current"), "WL1 new");
        EXPECT_FALSE(store->GetText("daily", "erased").has_value());
        PrefsStatus status = store->Status();
        EXPECT_EQ(status.pendingRecords, 2u);
        EXPECT_FALSE(status.problem.empty());
        EXPECT_EQ(LeftOnDisk("board", "current"), "WL1 stored");
        EXPECT_EQ(LeftOnDisk("daily", "erased"), "1");
        unblock();
        for (int frame = 0; frame < 120 && store->Status().pendingRecords > 0; ++frame) {
            store->Flush();
        }
        status = store->Status();
        EXPECT_EQ(status.pendingRecords, 0u);
        EXPECT_TRUE(status.problem.empty()) << status.problem;
        EXPECT_EQ(StoredRecord("board", "current"), "WL1 new");
        EXPECT_EQ(RecordCount("daily"), "0");
    }
}

// A file from before records, opened when nothing can be written beside it: it has no record
// tables, reads as holding no records, and gains them once it can be written.
TEST_F(SqlitePrefsRecordsTest, AReadOnlyFileWithoutRecordTablesGainsThemWhenWritable) {
    {
        RawDb raw(File());
        raw.Exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        raw.Exec("INSERT INTO prefs VALUES ('level', 8)");
    }
    fs::create_directory(File().string() + "-journal");
    const auto store = OpenSqlitePrefs(File().string());
    ASSERT_EQ(store->Status().mode, PrefsStatus::Mode::ReadOnly);
    EXPECT_EQ(store->GetInt("level", 1), 8);
    EXPECT_FALSE(store->GetText("board", "current").has_value());
    EXPECT_TRUE(store->TextKeys("daily").empty());
    store->SetText("board", "current", "WL1 x");
    EXPECT_EQ(store->TextKeys("board"), std::vector<std::string>{"current"});
    fs::remove(File().string() + "-journal");
    for (int frame = 0; frame < 120 && store->Status().pendingRecords > 0; ++frame) {
        store->Flush();
    }
    EXPECT_EQ(store->Status().mode, PrefsStatus::Mode::File);
    EXPECT_EQ(StoredRecord("board", "current"), "WL1 x");
}

// A record read while the file was locked at launch read as missing, so the game went on
// without it (a fresh deal): the stored one is kept for the next launch, not written over.
TEST_F(SqlitePrefsRecordsTest, ARecordReadWhileTheLaunchWaitedIsKeptAsStored) {
    {
        const auto seed = OpenSqlitePrefs(File().string());
        seed->SetText("board", "current", "WL1 saved");
    }
    RawDb other(File());
    other.Exec("PRAGMA journal_mode = DELETE");
    other.Exec("BEGIN EXCLUSIVE");
    other.Exec("UPDATE prefs SET value = value");
    const auto store = OpenSqlitePrefs(File().string());
    EXPECT_FALSE(store->GetText("board", "current").has_value());
    store->SetText("board", "current", "WL1 fresh deal");
    store->SetText("daily", "today", "9");  // never read: written as usual
    other.Exec("COMMIT");
    for (int frame = 0; frame < 2000 && store->Status().mode != PrefsStatus::Mode::File; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        store->Flush();
    }
    ASSERT_EQ(store->Status().mode, PrefsStatus::Mode::File);
    store->Flush();
    EXPECT_EQ(StoredRecord("board", "current"), "WL1 saved");
    EXPECT_EQ(StoredRecord("daily", "today"), "9");
    EXPECT_EQ(store->GetText("board", "current"), "WL1 fresh deal");
    EXPECT_EQ(store->Status().pendingRecords, 1u);  // the kept one, shown as not saved
    EXPECT_FALSE(store->Status().problem.empty());
}

// Rows put in by hand or by another program: anything that is not text of a sensible size
// reads as missing, with one log line naming the record however often it is read; a value
// this run cannot store is kept for the run only.
TEST_F(SqlitePrefsRecordsTest, ValuesThatAreNoRecordReadAsMissing) {
    {
        const auto seed = OpenSqlitePrefs(File().string());
        seed->SetText("board", "good", "ok");
    }
    {
        RawDb raw(File());
        raw.Exec("INSERT INTO board VALUES ('blob', x'0102')");
        raw.Exec("INSERT INTO board VALUES ('huge', printf('%.*c', 2000000, 'x'))");
    }
    const auto store = OpenSqlitePrefs(File().string());
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(store->GetText("board", "blob").has_value());
        EXPECT_FALSE(store->GetText("board", "huge").has_value());
    }
    EXPECT_EQ(store->GetText("board", "good"), "ok");
    const std::vector<std::string> lines = Log::TakeNewLines();
    for (const char* name : {"'board/blob'", "'board/huge'"}) {
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(name) != std::string::npos; }),
            1)
            << name;
    }
    EXPECT_EQ(lines.size(), 2u);

    store->SetText("board", "good", std::string(2000000, 'y'));
    store->Flush();
    EXPECT_EQ(Log::TakeNewLines().size(), 1u);
    EXPECT_EQ(store->GetText("board", "good")->size(), 2000000u);
    EXPECT_EQ(store->Status().pendingRecords, 1u);
    EXPECT_EQ(StoredRecord("board", "good"), "ok");
}

}  // namespace
}  // namespace engine::testing
