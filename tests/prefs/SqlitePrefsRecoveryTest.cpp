/*
 * Opens stores over files that are corrupt, foreign, empty or out of reach, and checks the
 * returned store, the log and what is left on disk. A test plants a file with WriteFile or RawDb,
 * opens it through OpenSqlitePrefs, takes the new log lines, then reads back through the store or
 * a raw connection. The log is shared state: Log::TakeNewLines hands over what has gathered since
 * the last call, so where it is called decides which steps a count covers. Tests with several
 * cases empty the fixture's directory before each one. Where the files themselves are inspected
 * after a store has closed, an inner scope ends that store first.
 */
#include <ctime>
#include <functional>
#include <random>
#include <regex>

#include "platform/sqlite/SqlitePrefs.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

class SqlitePrefsRecoveryTest : public PrefsTest {
  protected:
    // OpenSqlitePrefs returns a store even when it cannot use the file, so the dynamic type is
    // what tells the in-memory fallback from a store on disk.
    bool IsMemoryOnly(const PrefsStore& store) const {
        return dynamic_cast<const MemoryPrefsStore*>(&store) != nullptr;
    }

    // The file at File() is not ours: opening moves it aside whole, logs one line, and the
    // fresh store in its place keeps what it is given.
    void ExpectMovedAsideAndReplaced() {
        // Both are read before opening, because opening renames the file: the bytes to compare
        // with the copy, and the names so that files planted earlier are not counted as added.
        const std::string original = ReadFile(File());
        const std::vector<std::string> before = FileNames(dir_.path());
        {
            // The scope closes this store before the folder is listed. While it is open its -wal
            // and -shm files lie beside the database and would be counted as added names.
            const auto store = OpenSqlitePrefs(File().string());
            // A failed ASSERT returns from this helper only, so a calling loop still goes on to
            // its next case.
            ASSERT_FALSE(IsMemoryOnly(*store));
            const std::vector<std::string> lines = Log::TakeNewLines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(File().string()), std::string::npos) << lines[0];
            // None of the callers plants a readable row named level, so the default is the right
            // answer even where other rows could be salvaged.
            EXPECT_EQ(store->GetInt("level", 1), 1);
            store->SetInt("level", 6);
        }
        std::vector<std::string> added;
        // The fresh store takes over the name File() had before, so it is not in the difference.
        // What remains is the moved file alone.
        for (const std::string& name : FileNames(dir_.path())) {
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                added.push_back(name);
            }
        }
        ASSERT_EQ(added.size(), 1u);
        // The stamp is eight digits, a dash and six digits. The optional number at the end is for
        // a stamp whose plain name is already taken.
        EXPECT_TRUE(
            std::regex_match(added[0], std::regex(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6}(-\d+)?)")))
            << added[0];
        EXPECT_EQ(ReadFile(dir_.path() / added[0]), original);

        // A second opening must accept the replacement: it finds the 6, written without a Flush
        // before closing, and logs nothing, so the new file is not itself taken for a corrupt one.
        const auto reopened = OpenSqlitePrefs(File().string());
        EXPECT_EQ(reopened->GetInt("level", 1), 6);
        EXPECT_TRUE(Log::TakeNewLines().empty());
    }
};

// A real store with enough rows to span several pages.
void MakeStoreOfManyPages(const fs::path& file) {
    RawDb raw(file);
    // The page size can only be chosen this simply before the first table exists. The case that
    // overwrites one page counts its offsets in these 1024-byte pages.
    raw.Exec("PRAGMA page_size = 1024");
    raw.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    // One transaction around the loop, as otherwise each of the 400 inserts would be a commit of
    // its own with its own disk sync.
    raw.Exec("BEGIN");
    // A row takes roughly 20 bytes, so 400 of them come to about 8 KB. That is well past the
    // fourth page, which one of the cases overwrites.
    for (int i = 0; i < 400; ++i) {
        raw.Exec("INSERT INTO prefs VALUES ('key number " + std::to_string(i) + "', " +
                 std::to_string(i) + ")");
    }
    raw.Exec("COMMIT");
}

TEST_F(SqlitePrefsRecoveryTest, CorruptFilesAreMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        // Plants the damaged file at the given path and must leave no connection open on it, since
        // the helper reads and then opens it straight away.
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             // The fixed seed gives the same bytes on each run, so a failure can be repeated.
             std::mt19937 generator(12345);
             std::string bytes(8192, '\0');
             for (char& c : bytes) {
                 c = static_cast<char>(generator());
             }
             WriteFile(file, bytes);
         }},
        {"a text file", [](const fs::path& file) { WriteFile(file, "level=3\n"); }},
        {"only the header left",
         [](const fs::path& file) {
             MakeStoreOfManyPages(file);
             // The SQLite header is the first 100 bytes. The file still carries the right
             // signature, but even its first page is cut short.
             WriteFile(file, ReadFile(file).substr(0, 100));
         }},
        {"truncated to half",
         [](const fs::path& file) {
             MakeStoreOfManyPages(file);
             const std::string bytes = ReadFile(file);
             // The header survives and still gives the page count of the whole file, twice what is
             // left.
             WriteFile(file, bytes.substr(0, bytes.size() / 2));
         }},
        {"a page overwritten",
         [](const fs::path& file) {
             MakeStoreOfManyPages(file);
             std::string bytes = ReadFile(file);
             // Bytes 3072 to 4095 are the fourth page. Header, first page and file size stay as
             // they were, so looking at the header alone would not show the damage.
             for (std::size_t i = 3 * 1024; i < 4 * 1024; ++i) {
                 bytes[i] = static_cast<char>(0xA5);
             }
             WriteFile(file, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the store and the moved copy of the case before, so each case starts in an empty
        // folder.
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        c.make(File());
        ExpectMovedAsideAndReplaced();
    }
}

// Finding: a row out of key order passed the quick check, so the game missed the row on every
// lookup and wrote a second one beside it, and the file stayed damaged.
TEST_F(SqlitePrefsRecoveryTest, ARowOutOfKeyOrderIsSeenAndSalvagedIntoACleanFile) {
    {
        RawDb raw(File());
        // With the page size pinned, the first page holds the schema and the rows of prefs begin
        // on the second, at offset 4096, where the search below starts.
        raw.Exec("PRAGMA page_size = 4096");
        raw.Exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        raw.Exec(
            "INSERT INTO prefs VALUES ('interst_counter', 2), ('level', 77), "
            "('music_value', 0.5), ('sound_value', 0.25), ('tutorial_completed', 1)");
    }
    std::string bytes = ReadFile(File());
    const std::size_t key = bytes.find("level", 4096);  // on the table's page
    ASSERT_NE(key, std::string::npos);
    // The row becomes 'zevel' but keeps its second place, between 'interst_counter' and
    // 'music_value', though it now sorts after 'tutorial_completed'. The length is unchanged, so
    // the record itself stays well formed and only the order is wrong.
    bytes[key] = 'z';  // now sorts last, among keys that follow it
    WriteFile(File(), bytes);
    {
        RawDb raw(File());
        // These two checks pin the premise: the damage passes quick_check and fails
        // integrity_check. If a SQLite library judged the file otherwise, the test would stop here
        // instead of passing for another reason.
        ASSERT_EQ(raw.Text("PRAGMA quick_check"), "ok");
        ASSERT_NE(raw.Text("PRAGMA integrity_check"), "ok");
    }
    {
        const auto store = OpenSqlitePrefs(File().string());
        const std::vector<std::string> lines = Log::TakeNewLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("kept it as"), std::string::npos) << lines[0];
        EXPECT_EQ(store->GetFloat("music_value", 0.7f), 0.5f);
        EXPECT_EQ(store->GetInt("tutorial_completed", 0), 1);
        // No row is called level any more, so this adds one. The count of 1 at the end shows that
        // it went in once.
        store->SetInt("level", 2);
    }
    RawDb raw(File());
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.Text("SELECT count(*) FROM prefs WHERE key = 'level'"), "1");
}

// Finding: with the -wal removed or replaced under a running game, every later commit went to
// a file no launch reads, while all was reported saved.
TEST_F(SqlitePrefsRecoveryTest, AJournalRemovedOrReplacedUnderTheGameIsNoticedAndWrittenAgain) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& journal)> disturb;
    };
    const Case cases[] = {
        {"removed", [](const fs::path& journal) { fs::remove(journal); }},
        {"replaced",
         [](const fs::path& journal) {
             fs::remove(journal);
             WriteFile(journal, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        // SQLite names the write-ahead log by appending -wal to the database's own name, so this
        // is the file the open store is using.
        const fs::path journal = File().string() + "-wal";
        const auto store = OpenSqlitePrefs(File().string());
        store->SetFloat("music_value", 0.25f);
        store->SetInt("level", 5);
        store->SetText("board", "current", "WL1 five");
        // Neither this record nor music_value is set again after the disturbance, yet both are
        // looked for at the end. Writing only the values changed later would not be enough.
        store->SetText("daily", "2026-12-24", "12 10");
        store->Flush();
        // Without a journal on disk at this point, disturbing it would prove nothing.
        ASSERT_TRUE(fs::exists(journal));
        // Removing an open file takes away only its name. The connection can go on writing to the
        // old file without an error, so no failed write gives the loss away.
        c.disturb(journal);
        store->SetInt("level", 6);
        store->SetText("board", "current", "WL1 six");
        store->Flush();
        const std::vector<std::string> lines = Log::TakeNewLines();
        // Asks only that some line mentions the journal; how many lines are logged is left open.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("journal") != std::string::npos;
        })) << ::testing::PrintToString(lines);
        EXPECT_TRUE(store->Status().pending.empty());
        EXPECT_EQ(store->Status().pendingRecords, 0u);
        // What a kill now would leave: the file and whatever journal is at its name.
        const fs::path left = dir_.path() / "left";
        fs::create_directory(left);
        // The copy is read in place of the live file, because a second connection there would
        // share the running store's -shm index. That index is not copied, so SQLite has to rebuild
        // it from the journal found here, as it would after a kill.
        fs::copy_file(File(), left / "prefs.sqlite3");
        // A missing journal is allowed, provided the database file holds all the values by itself.
        if (fs::exists(journal)) {
            fs::copy_file(journal, left / "prefs.sqlite3-wal");
        }
        RawDb after(left / "prefs.sqlite3");
        EXPECT_EQ(after.Text("SELECT value FROM prefs WHERE key = 'level'"), "6");
        EXPECT_EQ(after.Text("SELECT value FROM prefs WHERE key = 'music_value'"), "0.25");
        EXPECT_EQ(after.Text("SELECT value FROM board WHERE key = 'current'"), "WL1 six");
        EXPECT_EQ(after.Text("SELECT value FROM daily WHERE key = '2026-12-24'"), "12 10");
    }
}

// Findings: a flipped header byte left the store read-only or in memory on every launch, never
// salvaged; a file shorter than a header was written over with no copy kept.
TEST_F(SqlitePrefsRecoveryTest, DamagedHeadersAndStubsAreKeptAsideAndSalvaged) {
    struct Case {
        const char* name;
        std::function<void(std::string& bytes)> damage;
        // 9 where the row can still be read out of the damaged file, 1 (the default passed to
        // GetInt) where nothing is left to salvage.
        int levelAfter;
    };
    // XOR with 0xff flips all eight bits, so the byte is sure to change whatever it held. Byte 47
    // is the low byte of a four-byte big-endian number, so flipping it changes the format number
    // itself.
    const Case cases[] = {
        {"the write version (byte 18)", [](std::string& bytes) { bytes[18] ^= '\xff'; }, 9},
        {"the schema format (byte 47)", [](std::string& bytes) { bytes[47] ^= '\xff'; }, 9},
        {"one byte left", [](std::string& bytes) { bytes.resize(1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        {
            RawDb raw(File());
            raw.Exec(
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
            raw.Exec("INSERT INTO prefs VALUES ('level', 9)");
        }
        std::string bytes = ReadFile(File());
        // From here on bytes holds the damaged content, which is what the copy set aside is
        // compared with at the end.
        c.damage(bytes);
        WriteFile(File(), bytes);
        const auto store = OpenSqlitePrefs(File().string());
        const std::vector<std::string> lines = Log::TakeNewLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("kept it as"), std::string::npos) << lines[0];
        // Rules out the in-memory fallback, which could also answer with the default in the
        // one-byte case.
        EXPECT_EQ(store->Status().mode, PrefsStatus::Mode::File);
        EXPECT_EQ(store->GetInt("level", 1), c.levelAfter);
        std::vector<std::string> aside;
        for (const std::string& name : FileNames(dir_.path())) {
            // The store is still open, so its own side files may be in the folder too. Matching
            // the prefix picks out only the copies set aside.
            if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0) {
                aside.push_back(name);
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
        EXPECT_TRUE(ReadFile(dir_.path() / aside[0]) == bytes) << "the copy is not the original";
    }
}

// What a salvage keeps of the records: every row whose key and value are text, from our
// tables whatever their shape.
TEST_F(SqlitePrefsRecoveryTest, ASalvageKeepsTheReadableRecords) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a damaged header",
         [](const fs::path& file) {
             {
                 // The scope closes the store before the file is read, so that the three values
                 // are in the database file itself and not in a -wal beside it.
                 const auto store = OpenSqlitePrefs(file.string());
                 store->SetInt("level", 9);
                 store->SetText("board", "current", "WL1 kept");
                 store->SetText("daily", "2026-12-24", "12 10");
             }
             std::string bytes = ReadFile(file);
             bytes[18] ^= '\xff';
             WriteFile(file, bytes);
         }},
        {"a record table of another shape",
         [](const fs::path& file) {
             RawDb raw(file);
             raw.Exec(
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
                 "ROWID");
             raw.Exec("INSERT INTO prefs VALUES ('level', 9)");
             // Only this table has the wrong shape, as it lacks WITHOUT ROWID. prefs and daily are
             // as the store wants them, yet the whole file is salvaged into a new one.
             raw.Exec("CREATE TABLE board (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
             // A TEXT column does not convert a blob, so 'bad' keeps a value that is not text and
             // must be dropped.
             raw.Exec("INSERT INTO board VALUES ('current', 'WL1 kept'), ('bad', x'00')");
             raw.Exec(
                 "CREATE TABLE daily (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
             raw.Exec("INSERT INTO daily VALUES ('2026-12-24', '12 10')");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        c.make(File());
        // Drops whatever making the file has logged, so that the count below covers the opening
        // alone.
        Log::TakeNewLines();
        const auto store = OpenSqlitePrefs(File().string());
        const std::vector<std::string> lines = Log::TakeNewLines();
        ASSERT_EQ(lines.size(), 1u);
        // The three are level, the board record and the daily record. In the second case a count
        // of 4 would mean that the blob row was taken along.
        EXPECT_NE(lines[0].find("saved 3 readable values"), std::string::npos) << lines[0];
        EXPECT_EQ(store->GetInt("level", 1), 9);
        EXPECT_EQ(store->GetText("board", "current"), "WL1 kept");
        EXPECT_EQ(store->TextKeys("board"), std::vector<std::string>{"current"});
        EXPECT_EQ(store->GetText("daily", "2026-12-24"), "12 10");
        RawDb raw(File());
        // The salvaged file has the store's own table definition, not the one found in the old
        // file.
        EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_schema WHERE name = 'board'"),
                  "CREATE TABLE board (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
    }
}

TEST_F(SqlitePrefsRecoveryTest, AnEmptyFileIsANewStore) {
    // To SQLite a file of no bytes is a valid empty database, so it is neither moved aside nor
    // logged.
    WriteFile(File(), "");
    {
        const auto store = OpenSqlitePrefs(File().string());
        ASSERT_FALSE(IsMemoryOnly(*store));
        // There is no Flush here: closing the store has to write the value that the last line
        // reads back.
        store->SetInt("level", 2);
    }
    EXPECT_TRUE(Log::TakeNewLines().empty());
    // The write-ahead log lives beside the file only while the store is open.
    EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"prefs.sqlite3"});
    EXPECT_EQ(OpenSqlitePrefs(File().string())->GetInt("level", 1), 2);
}

TEST_F(SqlitePrefsRecoveryTest, ADatabaseWithoutOurTableGainsIt) {
    {
        RawDb raw(File());
        // The file is a sound database that merely has no table under a name the store uses, so it
        // is adopted in place, unlike one with a foreign prefs table.
        raw.Exec("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me')");
    }
    const auto store = OpenSqlitePrefs(File().string());
    ASSERT_FALSE(IsMemoryOnly(*store));
    store->SetInt("level", 2);
    // The store stays open, so the value must be committed before another connection can see it.
    store->Flush();
    EXPECT_TRUE(Log::TakeNewLines().empty());
    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT body FROM notes"), "keep me");
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'level'"), "2");
}

TEST_F(SqlitePrefsRecoveryTest, AForeignPrefsTableIsMovedAside) {
    // The entries depart from the expected shape in column names, rowid, column count, key type or
    // a missing NOT NULL, or they give the name to a view or an index. All tables are empty, so
    // there are no rows to salvage.
    const char* const schemas[] = {
        "CREATE TABLE prefs (k, v)",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)",  // has a rowid
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL, extra) WITHOUT ROWID",
        "CREATE TABLE prefs (key INTEGER PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
        "CREATE TABLE other (a); CREATE VIEW prefs AS SELECT a AS key, a AS value FROM other",
        "CREATE TABLE other (a); CREATE INDEX prefs ON other (a)",
        // A record table of ours in another shape is no table of ours either.
        "CREATE TABLE board (key TEXT PRIMARY KEY, value TEXT NOT NULL)",  // has a rowid
        "CREATE TABLE daily (key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID",
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL, extra) WITHOUT ROWID",
        "CREATE TABLE other (a); CREATE VIEW board AS SELECT a AS key, a AS value FROM other",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        {
            RawDb raw(File());
            raw.Exec(schema);
        }
        ExpectMovedAsideAndReplaced();
    }
}

// Builds the stamp from local time in the pattern of the moved files' names, 15 characters for a
// four-digit year. strftime returns the length written, or 0 if the buffer were too small, which
// would give an empty string.
std::string StampAt(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    return std::string(text, std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local));
}

// Two corrupt files in one second must not overwrite each other's evidence. Names for the
// next few seconds are taken beforehand, so the clash happens whenever the test runs.
TEST_F(SqlitePrefsRecoveryTest, AsideNamesNeverOverwriteEarlierOnes) {
    const std::time_t now = std::time(nullptr);
    // Covers the current second and the next two. If the openings came later than that there would
    // be no clash, and the test would still pass, as the helper accepts names with and without the
    // number.
    for (std::time_t t = now; t < now + 3; ++t) {
        WriteFile(dir_.path() / ("prefs.sqlite3.corrupt-" + StampAt(t)), "earlier");
    }
    WriteFile(File(), "not a database, first");
    ExpectMovedAsideAndReplaced();
    // Replaces the healthy store that the first round left behind. The first copy is now in the
    // folder as well, so a second move within the same second has to get past two taken names.
    WriteFile(File(), "not a database, second");
    ExpectMovedAsideAndReplaced();
    for (std::time_t t = now; t < now + 3; ++t) {
        EXPECT_EQ(ReadFile(dir_.path() / ("prefs.sqlite3.corrupt-" + StampAt(t))), "earlier");
    }
}

// Tests run as root, where permissions stop nothing, so unwritable places are made of paths
// that cannot exist at all.
TEST_F(SqlitePrefsRecoveryTest, AnUnusableLocationFallsBackToMemory) {
    // A regular file stands where the first two paths need a folder, so nothing can be created
    // below it, whatever the permissions.
    WriteFile(dir_.path() / "a-file", "precious");
    const std::string paths[] = {
        (dir_.path() / "a-file" / "prefs.sqlite3").string(),
        (dir_.path() / "a-file" / "deeper" / "prefs.sqlite3").string(),
        dir_.path().string(),  // a folder, not a file
        "/proc/wordloop-prefs-test/prefs.sqlite3",
        "/dev/null",  // reads as empty, but is no file of ours to write or move
        "",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const auto store = OpenSqlitePrefs(path);
        EXPECT_TRUE(IsMemoryOnly(*store));
        // The one line comes from the opening. The writes and reads after it must add none,
        // although nothing reaches a disk.
        EXPECT_EQ(Log::TakeNewLines().size(), 1u);
        store->SetInt("level", 3);
        store->SetFloat("music_value", 0.2f);
        EXPECT_EQ(store->GetInt("level", 1), 3);
        EXPECT_EQ(store->GetFloat("music_value", 0.7f), 0.2f);
        EXPECT_TRUE(Log::TakeNewLines().empty());
    }
    EXPECT_EQ(ReadFile(dir_.path() / "a-file"), "precious");
    // No folder was created and nothing was moved aside. The check after it is needed because root
    // could rename or replace the device file.
    EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"a-file"});
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace engine::testing
