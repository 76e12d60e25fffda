// Stored progress never goes backwards, whatever a run saw when it started.
#include <chrono>
#include <thread>

#include "platform/sqlite/SqlitePrefs.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

class SqlitePrefsProgressTest : public PrefsTest {
  protected:
    std::string StoredLevel() {
        return RawDb(File()).Text("SELECT value FROM prefs WHERE key = 'level'");
    }
};

// Finding: the last writer won, so a run that started at a lower level wrote it over a higher
// one.
TEST_F(SqlitePrefsProgressTest, ACommitNeverWritesALevelBelowTheStoredOne) {
    const auto behind = OpenSqlitePrefs(File().string());
    behind->SetInt("level", 5);
    behind->Flush();
    {
        const auto ahead = OpenSqlitePrefs(File().string());
        ahead->SetInt("level", 20);
    }
    behind->SetInt("level", 6);
    behind->SetFloat("music_value", 0.25f);  // other keys are written as they are
    behind->Flush();
    EXPECT_EQ(StoredLevel(), "20");
    EXPECT_EQ(behind->GetInt("level", 1), 20);
    EXPECT_EQ(behind->GetFloat("music_value", 0.7f), 0.25f);
    EXPECT_TRUE(behind->Status().pending.empty());
    EXPECT_EQ(Log::TakeNewLines().size(), 1u);
    behind->SetInt("level", 21);  // above the stored level: written
    behind->Flush();
    EXPECT_EQ(StoredLevel(), "21");
}

// Finding: a read-only launch ignored the journal and played level 5 with 20 stored there, then
// wrote its own level over 20 once the file could be written.
TEST_F(SqlitePrefsProgressTest, AReadOnlyLaunchReadsTheJournalAndNeverWritesBelowIt) {
    {
        // Level 5 in the file, 20 only in its -wal: copied while the writer still holds it.
        const fs::path source = dir_.path() / "source.sqlite3";
        RawDb writer(source);
        writer.Exec("PRAGMA journal_mode = WAL");
        writer.Exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        writer.Exec("INSERT INTO prefs VALUES ('level', 5)");
        writer.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        writer.Exec("UPDATE prefs SET value = 20 WHERE key = 'level'");
        fs::copy_file(source, File());
        fs::copy_file(source.string() + "-wal", File().string() + "-wal");
    }
    const std::string file = ReadFile(File());
    const std::string journal = ReadFile(File().string() + "-wal");
    // Nothing can be written beside the file while a folder stands in the journal's place.
    fs::create_directory(File().string() + "-journal");
    const auto store = OpenSqlitePrefs(File().string());
    ASSERT_EQ(store->Status().mode, PrefsStatus::Mode::ReadOnly);
    EXPECT_EQ(store->GetInt("level", 1), 20);
    EXPECT_TRUE(ReadFile(File()) == file && ReadFile(File().string() + "-wal") == journal)
        << "reading changed the file or its journal";
    store->SetInt("level", 7);
    fs::remove(File().string() + "-journal");
    for (int frame = 0; frame < 120 && !store->Status().pending.empty(); ++frame) {
        store->Flush();
    }
    EXPECT_EQ(store->Status().mode, PrefsStatus::Mode::File);
    EXPECT_TRUE(store->Status().pending.empty());
    EXPECT_EQ(StoredLevel(), "20");
}

// Finding: progress made while a lock at launch was waited out was never saved, even when it
// was above the stored level.
TEST_F(SqlitePrefsProgressTest, ProgressMadeWhileTheLaunchWaitedIsSavedWhenHigher) {
    struct Case {
        int stored;
        int reached;
        const char* after;
    };
    const Case cases[] = {{2, 5, "5"}, {42, 3, "42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reached);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        RawDb other(File());
        other.Exec("PRAGMA journal_mode = DELETE");
        other.Exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        other.Exec("INSERT INTO prefs VALUES ('level', " + std::to_string(c.stored) + ")");
        other.Exec("BEGIN EXCLUSIVE");
        other.Exec("UPDATE prefs SET value = value WHERE key = 'level'");
        const auto store = OpenSqlitePrefs(File().string());
        ASSERT_EQ(store->GetInt("level", 1), 1);  // read while the file is locked
        store->SetInt("level", c.reached);
        store->Flush();
        other.Exec("COMMIT");
        for (int frame = 0; frame < 2000 && store->Status().mode != PrefsStatus::Mode::File;
             ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            store->Flush();
        }
        ASSERT_EQ(store->Status().mode, PrefsStatus::Mode::File);
        store->Flush();
        EXPECT_EQ(StoredLevel(), c.after);
        EXPECT_TRUE(store->Status().pending.empty());
    }
}

}  // namespace
}  // namespace engine::testing
