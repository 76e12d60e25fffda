/*
 * Exercises the store on a healthy file and under everyday trouble: a lock held elsewhere, values
 * of the wrong type, a folder that vanishes. Set calls gather in memory until Flush, or closing
 * the store, commits them, while reads through the same store already see them. So the tests look
 * at the file through a second view, either RawDb or another store, to tell what is committed from
 * what is only pending. The log is part of each result where it is taken: empty when all went
 * well, and one line for a trouble however often it recurs.
 */
#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "platform/sqlite/SqlitePrefs.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace engine::testing {
namespace {

using SqlitePrefsTest = PrefsTest;

// A fallback store would also return what it was just given, so tests use this to make sure that a
// file is really behind the values.
bool IsMemoryOnly(const PrefsStore& store) {
    return dynamic_cast<const MemoryPrefsStore*>(&store) != nullptr;
}

TEST_F(SqlitePrefsTest, ValuesSurviveReopening) {
    {
        // The scope ends the store without a Flush, so closing alone has to put the values in the
        // file for the second store to find.
        const auto store = OpenSqlitePrefs(File().string());
        ASSERT_FALSE(IsMemoryOnly(*store));
        EXPECT_FALSE(store->HasKey("level"));
        EXPECT_EQ(store->GetInt("level", 1), 1);
        store->SetInt("level", 3);
        store->SetInt("level", 12);  // overwrites
        store->SetFloat("music_value", 0.25f);
        store->SetInt("switch", 1);
        // The last write wins with its type: the integer 1 gives way to the real 2.5 under the
        // same key.
        store->SetFloat("switch", 2.5f);  // a key may change type
    }
    const auto store = OpenSqlitePrefs(File().string());
    EXPECT_EQ(store->GetInt("level", 1), 12);
    EXPECT_EQ(store->GetFloat("music_value", 0.7f), 0.25f);
    EXPECT_EQ(store->GetFloat("switch", 0.0f), 2.5f);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

// A write that only became durable on close would be lost by a killed process; a second
// connection sees only what is committed, and the end of the frame (Flush) commits.
TEST_F(SqlitePrefsTest, EveryWriteIsCommittedByTheEndOfItsFrame) {
    const auto store = OpenSqlitePrefs(File().string());
    RawDb other(File());
    store->SetInt("level", 7);
    // The table is already there but holds no row, so the value set above is still pending in
    // memory.
    EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "0");
    store->Flush();
    // typeof shows the storage class as well as the value, so a number saved as text would fail
    // even though it prints the same.
    EXPECT_EQ(other.Text("SELECT value || ' ' || typeof(value) FROM prefs WHERE key = 'level'"),
              "7 integer");
    store->SetFloat("sound_value", 0.5f);
    store->Flush();
    EXPECT_EQ(
        other.Text("SELECT value || ' ' || typeof(value) FROM prefs WHERE key = 'sound_value'"),
        "0.5 real");
    store->SetInt("level", 8);
    store->Flush();
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'level'"), "8");
    // Three commits but two rows: the second write of level replaced its row and did not add
    // another.
    EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "2");
}

TEST_F(SqlitePrefsTest, ValuesRoundTripBitExactly) {
    const int32_t ints[] = {std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int32_t>::max(), 0, -1, 1};
    // SQLite keeps a real as a double, which can hold each of these floats exactly, so an exact
    // round trip is a fair demand even for the smallest denormal and the infinities.
    const float floats[] = {1.5f,
                            0.7f,
                            -0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        const auto store = OpenSqlitePrefs(File().string());
        for (std::size_t i = 0; i < std::size(ints); ++i) {
            store->SetInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat("float" + std::to_string(i), floats[i]);
        }
    }
    const auto store = OpenSqlitePrefs(File().string());
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        // Get shows which type came back. GetInt would hide a missing or mistyped value behind its
        // default.
        const auto value = store->Get("int" + std::to_string(i));
        ASSERT_TRUE(value && std::holds_alternative<int32_t>(*value)) << ints[i];
        EXPECT_EQ(std::get<int32_t>(*value), ints[i]);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const auto value = store->Get("float" + std::to_string(i));
        ASSERT_TRUE(value && std::holds_alternative<float>(*value)) << floats[i];
        // Compares bits because -0.0f == 0.0f is true, and a lost sign would otherwise go
        // unnoticed.
        EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(*value)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

TEST_F(SqlitePrefsTest, KeysAreExactBytes) {
    // The key with a zero byte needs its length spelled out, or the string would end at "a". The
    // others would catch case folding, SQL built by pasting in the quote, and loss of bytes
    // outside ASCII.
    const std::string keys[] = {"", "Level", "level", "lev'el", std::string("a\0b", 3), "ключ"};
    const auto store = OpenSqlitePrefs(File().string());
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        // The value is the key's index, so two keys treated as one would show: if "Level" and
        // "level" were the same, both would read 2.
        store->SetInt(keys[i], static_cast<int32_t>(i));
    }
    store->Flush();
    const auto reopened = OpenSqlitePrefs(File().string());
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        // The default of -1 is no key's index, so a missing key cannot pass.
        EXPECT_EQ(reopened->GetInt(keys[i], -1), static_cast<int32_t>(i)) << i;
    }
}

// Values put in by hand or by another program: whatever cannot be the asked-for type reads as
// the default, with one log line naming the key however often it is read.
TEST_F(SqlitePrefsTest, WrongTypedValuesReadAsTheDefault) {
    // sqlValue is pasted into the INSERT as an SQL literal, so its quotes decide the stored type:
    // '12' is text and 2.0 is a real. readAsInt picks the getter to try.
    struct Case {
        const char* key;
        const char* sqlValue;
        bool readAsInt;
    };
    // The value column has no declared type, so SQLite keeps 2.0 as a real and 1 as an integer.
    // The int32 cases lie one step outside the range at either end, and 1e300 fits a double but
    // not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {"text", "'12'", true},
        {"blob", "x'0102'", true},
        {"real_for_int", "2.0", true},
        {"int_for_float", "1", false},
        {"text_for_float", "'0.5'", false},
        {"above_int32", "2147483648", true},
        {"below_int32", "-2147483649", true},
        {"beyond_float", "1e300", false},
    };
    {
        RawDb raw(File());
        // The definition has to be the one the store expects; a prefs table of another shape would
        // be moved aside and the rows would not be read in place.
        raw.Exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        raw.Exec("INSERT INTO prefs VALUES ('good', 5)");
        for (const Case& c : cases) {
            raw.Exec(std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.sqlValue + ")");
        }
    }
    const auto store = OpenSqlitePrefs(File().string());
    ASSERT_FALSE(IsMemoryOnly(*store));
    // The second pass reads the same bad values again, which must not log them a second time.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            if (c.readAsInt) {
                EXPECT_EQ(store->GetInt(c.key, 42), 42) << c.key;
            } else {
                EXPECT_EQ(store->GetFloat(c.key, 0.25f), 0.25f) << c.key;
            }
        }
    }
    const std::vector<std::string> lines = Log::TakeNewLines();
    for (const Case& c : cases) {
        const auto naming = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            // The quotes around the key matter: a bare search for text would also match the line
            // about text_for_float.
            return l.find(std::string("'") + c.key + "'") != std::string::npos;
        });
        EXPECT_EQ(naming, 1) << c.key;
    }
    EXPECT_EQ(store->GetInt("good", 0), 5);
    // Reading never rewrites: the file still holds what was there.
    RawDb raw(File());
    // The text is still there as text, and the real below has not been turned into an integer or
    // into the default.
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'text'"), "12");
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = 'real_for_int'"), "real");
}

TEST_F(SqlitePrefsTest, TwoStoresOnOneFileSeeEachOthersWrites) {
    const auto first = OpenSqlitePrefs(File().string());
    const auto second = OpenSqlitePrefs(File().string());
    first->SetInt("level", 4);
    first->Flush();
    EXPECT_EQ(second->GetInt("level", 1), 4);
    second->SetInt("level", 5);
    second->SetFloat("music_value", 0.1f);
    second->Flush();
    // The first store wrote 4 itself, so answering from what it remembers would be wrong here. It
    // has to notice the other store's commit.
    EXPECT_EQ(first->GetInt("level", 1), 5);
    EXPECT_EQ(first->GetFloat("music_value", 0.7f), 0.1f);
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

// Another program in the middle of a write holds the file's lock: the frame does not wait for
// it, the write stays pending (and is read back), and it lands on the first frame after.
TEST_F(SqlitePrefsTest, AWriteBlockedByAnotherLockLandsWhenTheLockGoes) {
    const auto store = OpenSqlitePrefs(File().string());
    RawDb other(File());
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait until the first write.
    other.Exec("BEGIN IMMEDIATE");
    other.Exec("INSERT INTO prefs VALUES ('other', 1)");
    store->SetInt("level", 9);
    store->Flush();
    // The second blocked frame repeats the same trouble, and the single log line below covers
    // both.
    store->Flush();
    EXPECT_EQ(Log::TakeNewLines().size(), 1u);
    EXPECT_EQ(store->GetInt("level", 1), 9);
    // GetInt answers with the pending 9, while Stored reports no value, as the file has no row for
    // level yet.
    EXPECT_FALSE(store->Stored("level").has_value());
    PrefsStatus status = store->Status();
    ASSERT_EQ(status.pending.size(), 1u);
    EXPECT_EQ(status.pending[0].first, "level");
    EXPECT_FALSE(status.problem.empty());
    other.Exec("COMMIT");
    // Nothing is set again before this call: Flush retries what the earlier frames left pending,
    // now that the lock is gone.
    store->Flush();
    EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'level'"), "9");
    EXPECT_EQ(store->GetInt("other", 0), 1);
    status = store->Status();
    EXPECT_TRUE(status.pending.empty());
    EXPECT_TRUE(status.problem.empty());
}

// A slider drag writes one key many times a frame: one commit for the frame, not one each.
TEST_F(SqlitePrefsTest, RapidWritesOfOneKeyAreOneCommitPerFrame) {
    const auto store = OpenSqlitePrefs(File().string());
    for (int i = 0; i < 60; ++i) {
        store->SetFloat("music_value", static_cast<float>(i) / 60.0f);
    }
    store->Flush();
    store->Flush();  // nothing new: no commit
    // Neither the opening nor the empty second Flush counts as a commit, and the 60 writes
    // together make one.
    EXPECT_EQ(store->Status().commits, 1);
    const auto stored = OpenSqlitePrefs(File().string())->Get("music_value");
    ASSERT_TRUE(stored.has_value());
    // Only the last step, 59/60, may reach the file. The same division gives the same float, so
    // exact equality holds.
    EXPECT_EQ(std::get<float>(*stored), 59.0f / 60.0f);
}

// Readers elsewhere (a database viewer, a backup tool) never stop a write.
TEST_F(SqlitePrefsTest, AReaderElsewhereNeverBlocksAWrite) {
    const auto store = OpenSqlitePrefs(File().string());
    store->SetInt("level", 2);
    store->Flush();
    RawDb reader(File());
    reader.Exec("BEGIN");
    // BEGIN by itself reads nothing; this SELECT is what opens the snapshot, which then stays open
    // across the store's write.
    EXPECT_EQ(reader.Text("SELECT value FROM prefs WHERE key = 'level'"), "2");
    store->SetInt("level", 3);
    store->Flush();
    EXPECT_TRUE(store->Status().pending.empty());
    reader.Exec("COMMIT");
    // Once its transaction has ended, the reader gets a new snapshot and sees the 3.
    EXPECT_EQ(reader.Text("SELECT value FROM prefs WHERE key = 'level'"), "3");
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

// The file goes away under a running game: writes keep working in memory, the log gets one
// line per kind of failure, and values read before stay readable.
TEST_F(SqlitePrefsTest, WritesThatFailLaterAreKeptInMemory) {
    const auto store = OpenSqlitePrefs(File().string());
    store->SetInt("level", 3);
    store->SetFloat("music_value", 0.5f);
    store->Flush();
    // Takes the database and its side files away while the connection is open. Open files stay
    // usable after their names are gone, so writing does not have to fail by itself for the data
    // to be lost.
    fs::remove_all(dir_.path());

    store->SetInt("level", 4);
    store->Flush();
    EXPECT_EQ(Log::TakeNewLines().size(), 1u);
    store->SetInt("level", 5);
    store->SetFloat("sound_value", 0.3f);
    store->SetInt("interst_counter", 1);
    store->Flush();
    EXPECT_TRUE(Log::TakeNewLines().empty());

    EXPECT_EQ(store->GetInt("level", 1), 5);
    EXPECT_EQ(store->GetFloat("sound_value", 0.7f), 0.3f);
    EXPECT_EQ(store->GetInt("interst_counter", 0), 1);
    // This value was committed before the folder went and has not been set since, so it must be
    // answered although its file is gone.
    EXPECT_EQ(store->GetFloat("music_value", 0.7f), 0.5f);
}

TEST_F(SqlitePrefsTest, NaNIsKeptForThisRunAndLeavesTheFileAlone) {
    const auto store = OpenSqlitePrefs(File().string());
    store->SetFloat("music_value", 0.5f);
    store->Flush();
    // SQLite turns a NaN into NULL, which the NOT NULL value column refuses, so this value cannot
    // be stored and lives in memory only.
    store->SetFloat("music_value", std::numeric_limits<float>::quiet_NaN());
    store->Flush();
    // NaN is not equal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(store->GetFloat("music_value", 0.7f)));
    EXPECT_EQ(Log::TakeNewLines().size(), 1u);

    RawDb raw(File());
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'music_value'"), "0.5");
    // A later good write reaches the file again.
    store->SetFloat("music_value", 0.25f);
    store->Flush();
    EXPECT_EQ(raw.Text("SELECT value FROM prefs WHERE key = 'music_value'"), "0.25");
    // The good value must also replace the NaN held in memory, or reads would go on returning it.
    EXPECT_EQ(store->GetFloat("music_value", 0.7f), 0.25f);
}

}  // namespace
}  // namespace engine::testing
