// A preferences store the game cannot use as it is: corrupt, of another format, in a folder
// that cannot be made or written, read-only, or on a full disk. Each gives one clear log line,
// keeps what was stored, and leaves a game that plays on.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "tests/faults/StoredPrefs.h"
#include "tests/player/AutoPlayer.h"
#include "tests/player/PipedGame.h"
#include "tests/player/TempDir.h"

namespace wordloop::player {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSetpriv = "/usr/bin/setpriv";
// Root passes file permission checks, so the read-only cases mean something only when the game
// runs under an ordinary user id.
constexpr uid_t kNobody = 65534;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store with some progress in it, written by the game's own store.
void StoreProgress(const std::string& path) {
    engine::Log::SetEchoToStderr(false);
    // There is no Flush here. The store closes when the pointer goes out of scope on return, and
    // callers touch the file only after that.
    const std::unique_ptr<engine::PrefsStore> store = engine::OpenSqlitePrefs(path);
    store->SetInt("level", 9);
    store->SetInt("tutorial_completed", 1);
    store->SetFloat("music_value", 0.25f);
    engine::Log::SetEchoToStderr(true);
}

// A small file system that can be filled up; unmounted and removed at the end.
class SmallDisk {
  public:
    explicit SmallDisk(const std::string& path, const char* size = "size=64k") : path_(path) {
        fs::create_directories(path_);
        // A failed mount, as when not run by root, is remembered and not thrown. Callers have to
        // ask mounted() and skip, or they would fill the real disk under the folder.
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount(path_.c_str());
        }
    }
    // A copy would unmount the same path a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    // Writes a filler file until no byte more fits.
    void Fill() const {
        // Each write is flushed at once, so a full disk shows in the stream's state right away and
        // not later, when a buffer is emptied.
        std::ofstream filler(path_ + "/filler", std::ios::binary);
        const std::string block(512, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
               filler.flush()) {
        }
        // A stream that has failed refuses further writes until it is cleared. The single bytes
        // then use up what was too small for a 512-byte block, and the bound of 4096 ends the loop
        // in any case.
        filler.clear();
        for (int i = 0; i < 4096 && filler.put('x') && filler.flush(); ++i) {
        }
    }
    void Free() const { fs::remove(path_ + "/filler"); }

  private:
    std::string path_;
    bool mounted_ = false;
};

// One row of the table at the end of the file: how to spoil the storage, and what the game and the
// file should look like afterwards.
struct Case {
    // Also becomes the test's name, so it may hold only letters and digits, and the test body
    // compares it with "FullDisk" to decide whether to mount a disk.
    const char* name;
    // Makes the store's situation in `dir`; returns the --prefs path, or nullopt with a
    // reason in `skip` when this machine cannot make it.
    std::function<std::optional<std::string>(const std::string& dir, std::string& skip)> prepare;
    // Starts the game through setpriv. A case that sets this should call CanRunAsNobody in its
    // prepare, so that it is skipped where that cannot work.
    bool asNobody = false;
    // The store's values as the game should read them at launch (nullopt: empty).
    std::optional<int32_t> levelAtLaunch;
    // What the file at the path holds after the run: the new progress, or the old one kept.
    enum class AfterRun { NewProgress, OldProgressKept, NoFile } afterRun;
    // The original file moved aside rather than lost.
    bool movedAside = false;
};

class BadStorageTest : public ::testing::TestWithParam<Case> {
  protected:
    TempDir dir_{"storage"};
    // Declared after dir_, so it is destroyed first and the disk is unmounted before the folder
    // around it goes.
    std::unique_ptr<SmallDisk> disk_;
};

// Writes a reason into skip only when it returns false.
bool CanRunAsNobody(std::string& skip) {
    if (::geteuid() != 0 || ::access(kSetpriv, X_OK) != 0) {
        skip = "needs root and setpriv to run the game as another user";
        return false;
    }
    return true;
}

// Runs one case in a fixed order: mount if needed, prepare the store, fill the disk, keep a copy
// of the file's bytes, play two levels, quit, and only then compare the file with what the case
// expects.
TEST_P(BadStorageTest, OneClearLogLineAndTheGamePlaysOn) {
    const Case& c = GetParam();
    // The nobody user must reach the folder.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    std::string skip;
    std::optional<std::string> path;
    // The mount has to come before prepare, which writes its store into that folder. Mounting
    // later would hide the store under the new file system.
    if (std::string(c.name) == "FullDisk") {
        disk_ = std::make_unique<SmallDisk>(dir_.File("disk"));
        if (!disk_->mounted()) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): no full-disk test";
        }
    }
    path = c.prepare(dir_.path().string(), skip);
    if (!path) {
        GTEST_SKIP() << skip;
    }
    if (disk_) {
        // Filled only now, so the old progress was saved while there was still room.
        disk_->Fill();
    }
    // For the cases without a file this stays empty. A path that runs through a regular file
    // counts as not existing and does not throw.
    const std::string before = fs::exists(*path) ? ReadFile(*path) : std::string();
    const std::vector<std::string> launcher =
        c.asNobody
            ? std::vector<std::string>{kSetpriv, "--reuid=" + std::to_string(kNobody),
                                       "--regid=" + std::to_string(kNobody), "--clear-groups", "--"}
            : std::vector<std::string>{};

    int32_t reached = 0;
    {
        // The inner block ends the game's life before the disk is freed and the file is read, so
        // nothing still writes to it during the checks.
        PipedGame game(WORDLOOP_EXE, *path, dir_.File("game.stderr"), launcher);
        AutoPlayer player(game);
        try {
            // A case without stored progress should look like a first launch, and that includes
            // the corrupt file, whose old level can no longer be read.
            player.EnterGame(/*freshInstall=*/!c.levelAtLaunch);
            EXPECT_EQ(player.view().level, c.levelAtLaunch.value_or(1));
            for (int i = 0; i < 2; ++i) {
                player.CompleteLevel();
                player.PressNext();
            }
            // Taken from the running game and not worked out here, then used as the yardstick for
            // the pending values and, where saving works, for the file.
            reached = *player.view().level;
            // The dump's prefs are what the file holds, not what this run wrote.
            switch (c.afterRun) {
                // Storage was repaired at launch, so the file keeps up with the run and the player
                // sees no notice, although the log line is still required.
                case Case::AfterRun::NewProgress:
                    EXPECT_EQ(player.view().storedPrefs.level, reached);
                    EXPECT_FALSE(player.view().storeProblem);
                    EXPECT_FALSE(player.view().saveNotice);
                    break;
                case Case::AfterRun::OldProgressKept:
                    EXPECT_EQ(player.view().storedPrefs.level, c.levelAtLaunch);
                    EXPECT_TRUE(player.view().storeProblem);
                    EXPECT_TRUE(player.view().saveNotice);
                    break;
                // With no file at all the stored level is absent, not 1, and the store says that
                // it lives in memory.
                case Case::AfterRun::NoFile:
                    EXPECT_EQ(player.view().storedPrefs.level, std::nullopt);
                    EXPECT_EQ(player.view().storeMode, "memory");
                    EXPECT_TRUE(player.view().storeProblem);
                    EXPECT_TRUE(player.view().saveNotice);
                    break;
            }
            // And what this run wrote is there, pending where it could not be saved.
            EXPECT_EQ(player.view().prefs.level, reached);
            game.Run("tap PauseButton");
            game.Run("wait 0.3");
            game.Run("tap QuitButton");
        } catch (const std::exception& e) {
            // FAIL returns from the test, so the file checks below do not run after a broken
            // session.
            FAIL() << e.what() << "\n" << game.StderrText();
        }
        // Fatal on purpose: front() on the next line needs an entry. More than one line fails too,
        // so a problem that is logged again at each retry is caught.
        ASSERT_EQ(player.unexpectedLog().size(), 1u) << game.StderrText();
        const std::string& line = player.unexpectedLog().front();
        std::printf("%s: %s\n", c.name, line.c_str());
        EXPECT_NE(line.find(*path), std::string::npos) << line;
        EXPECT_NE(game.StderrText().find(line), std::string::npos) << game.StderrText();
        // Bad storage must not change the exit code: a normal quit still ends with 0.
        EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    }

    if (disk_) {
        // Space comes back only after the game has ended, so it had no chance to save late and the
        // old progress must still be there.
        disk_->Free();
    }
    const StoredPrefs after = ReadStoredPrefs(*path, dir_.File("scratch"));
    switch (c.afterRun) {
        case Case::AfterRun::NewProgress:
            ASSERT_TRUE(after.intact) << after.problem;
            EXPECT_EQ(after.values.level, reached);
            break;
        case Case::AfterRun::OldProgressKept:
            // Compares bytes, not just values: a file that cannot be saved to must not be altered
            // in any way.
            EXPECT_EQ(ReadFile(*path), before);
            ASSERT_TRUE(after.intact) << after.problem;
            EXPECT_EQ(after.values.level, c.levelAtLaunch);
            break;
        case Case::AfterRun::NoFile:
            EXPECT_FALSE(fs::exists(*path));
            break;
    }
    if (c.movedAside) {
        std::vector<std::string> aside;
        for (const auto& entry : fs::directory_iterator(fs::path(*path).parent_path())) {
            // rfind with position 0 can match only at the start, so this tests for a prefix. What
            // follows the prefix is left open.
            if (entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
                aside.push_back(entry.path().string());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // The copy set aside must be the damaged file byte for byte, so that nothing in it is
        // lost.
        EXPECT_EQ(ReadFile(aside.front()), before);
    }
}

// A file named with --prefs that is no preferences database of ours is the user's: the game
// refuses it with exit 2 and leaves it exactly as it was (no aside copy, no new database).
TEST(NamedPrefsFileTest, AFileThatIsNotOursIsRefusedAndLeftUntouched) {
    struct Named {
        const char* name;
        std::string bytes;
    };
    TempDir dir("named");
    const std::string foreignDb = dir.File("other.sqlite3");
    {
        sqlite3* raw = nullptr;
        sqlite3_open(foreignDb.c_str(), &raw);
        // Has a table called prefs but with other columns, so a check of the table's name alone
        // would wrongly accept this database.
        sqlite3_exec(raw, "CREATE TABLE prefs (k, v); INSERT INTO prefs VALUES (1, 2)", nullptr,
                     nullptr, nullptr);
        // Closed before the file is read below, so that the whole database is in its one file.
        sqlite3_close(raw);
    }
    const Named cases[] = {
        {"shell start-up file", "export PATH=$HOME/bin:$PATH\n"},
        {"JSON", "{\"level\": 12, \"tutorial_completed\": 1}\n"},
        {"the script itself", "frames 1\ndump\n"},
        {"another program's database", ReadFile(foreignDb)},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same path; WriteFile replaces the content left by the case before.
        const std::string path = dir.File("named-file");
        WriteFile(path, c.bytes);
        PipedGame game(WORDLOOP_EXE, path, dir.File("game.stderr"));
        // Only sent, with no wait for a dump in return, since the game is expected to exit and not
        // answer.
        game.Send("dump");
        EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 2) << game.StderrText();
        EXPECT_NE(game.StderrText().find("left untouched"), std::string::npos) << game.StderrText();
        EXPECT_EQ(ReadFile(path), c.bytes);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified, so the names are sorted before comparing. The exact list
        // also catches a journal or an aside copy left next to the file.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"game.stderr", "named-file", "other.sqlite3"}));
    }
}

// Finding: a store first made on a full disk stayed in memory for the whole run, even after
// space was freed.
TEST(FullDiskAtFirstLaunchTest, TheStoreIsMadeOnceSpaceIsFreed) {
    TempDir dir("fulldisk");
    SmallDisk disk(dir.File("disk"));
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): no full-disk test";
    }
    const std::string path = dir.File("disk") + "/prefs.sqlite3";
    // Full before the game starts, so the store cannot even be created and the launch has to fall
    // back to memory.
    disk.Fill();
    PipedGame game(WORDLOOP_EXE, path, dir.File("game.stderr"));
    AutoPlayer player(game);
    try {
        player.EnterGame(/*freshInstall=*/true);
        EXPECT_EQ(player.view().storeMode, "memory");
        player.CompleteLevel();
        GameView view = player.Refresh();
        const std::optional<int32_t> reached = view.prefs.level;
        // Completing level 1 must have put level 2 in the preferences. Without that there would be
        // nothing for the file to receive after the disk is freed.
        ASSERT_EQ(reached, 2);
        disk.Free();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Both conditions are needed, as the file may exist before the waiting writes have reached
        // it. Each turn sleeps 50 ms and runs one frame, so the 30 seconds allow at most about 600
        // frames.
        while ((view.storeMode != "file" || view.pendingWrites > 0) &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            game.Run("frames 1");
            view = game.Dump();
        }
        // The loop also ends when time runs out, so the result is checked again here.
        EXPECT_EQ(view.storeMode, "file");
        EXPECT_EQ(view.storedPrefs.level, reached);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
}

// A full disk under a running game: the frame's records stay pending with its preferences and
// land together once space is freed.
TEST(FullDiskTest, RecordsWaitWithThePreferencesAndLandOnceSpaceIsFreed) {
    TempDir dir("fullrecords");
    SmallDisk disk(dir.File("disk"), "size=256k");  // room for the journal's index too
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): no full-disk test";
    }
    const std::string path = dir.File("disk") + "/prefs.sqlite3";
    engine::Log::SetEchoToStderr(false);
    const std::string board(16000, 'b');  // more than the pages a full disk leaves
    {
        const std::unique_ptr<engine::PrefsStore> store = engine::OpenSqlitePrefs(path);
        store->SetInt("level", 4);
        store->SetText("board", "current", "WL1 before");
        // Puts the first values safely in the file while there is room, so that the later ones are
        // changes to an existing store.
        store->Flush();
        disk.Fill();
        store->SetInt("level", 5);
        store->SetText("board", "current", board);
        // Erasing a key that was never stored still counts as a waiting record. Together with the
        // board that makes the two pending records expected below, while the level is the one
        // pending preference.
        store->EraseText("daily", "none");
        store->Flush();
        // A second failed attempt must neither drop the waiting changes nor count them twice.
        store->Flush();
        engine::PrefsStatus status = store->Status();
        EXPECT_EQ(status.pendingRecords, 2u);
        EXPECT_EQ(status.pending.size(), 1u);
        EXPECT_EQ(status.problem, "the disk is full");
        // Reads have to answer with the waiting value, not with the older one in the file.
        // Comparing inside EXPECT_TRUE keeps 16000 characters out of a failure message.
        EXPECT_TRUE(store->GetText("board", "current") == board);
        disk.Free();
        store->Flush();
        status = store->Status();
        EXPECT_EQ(status.pendingRecords, 0u);
        EXPECT_TRUE(status.pending.empty());
        EXPECT_TRUE(status.problem.empty()) << status.problem;
    }
    // The first store was closed at the end of the block, so these values can only come from the
    // file.
    const std::unique_ptr<engine::PrefsStore> reopened = engine::OpenSqlitePrefs(path);
    EXPECT_EQ(reopened->GetInt("level", 1), 5);
    EXPECT_TRUE(reopened->GetText("board", "current") == board);
    engine::Log::SetEchoToStderr(true);
}

// A database whose last changes are still only in its -wal, as a writer that is still running
// (or was killed) leaves it: `inFile` runs and is checkpointed, `inJournal` stays in the -wal.
void MakeWithJournal(const std::string& path, const std::string& inFile,
                     const std::string& inJournal, bool withIndex = false) {
    // Built under another name and copied while the connection is open, because SQLite folds the
    // -wal into the database and deletes it when the last connection closes.
    const std::string source = path + ".source";
    sqlite3* raw = nullptr;
    sqlite3_open(source.c_str(), &raw);
    // The TRUNCATE checkpoint moves inFile into the database and empties the -wal, so what the
    // journal holds afterwards is inJournal alone.
    const std::string sql =
        "PRAGMA journal_mode = WAL; " + inFile + "; PRAGMA wal_checkpoint(TRUNCATE); " + inJournal;
    // ASSERT only leaves this helper, not the test that called it, and it needs a function that
    // returns void.
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    fs::copy_file(source, path);
    fs::copy_file(source + "-wal", path + "-wal");
    // A reader that may not create files in the folder needs the -shm already there to read a
    // database in WAL mode.
    if (withIndex) {
        fs::copy_file(source + "-shm", path + "-shm");
    }
    sqlite3_close(raw);
    // Closing may already have removed the -wal and -shm; fs::remove simply returns false for a
    // missing file.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(source + suffix);
    }
}

// Finding: a database without a prefs table gained one and was switched to WAL, and a foreign
// prefs table only in the -wal went unseen, so the file was moved aside and replaced.
TEST(NamedPrefsFileTest, ADatabaseIsOursOnlyWithExactlyOurTableJournalIncluded) {
    // These three texts are the accepted table shapes. Small departures count: one refused case
    // below has the right columns and lacks only WITHOUT ROWID.
    const std::string ours =
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
    const std::string board =
        "CREATE TABLE board (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID";
    const std::string daily =
        "CREATE TABLE daily (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID";
    struct Named {
        const char* name;
        std::string inFile;
        std::string inJournal;
        // 0 when the game should accept the database, 2 when it should refuse it.
        int exitCode;
    };
    const Named cases[] = {
        {"no prefs table", "CREATE TABLE notes (body)", "INSERT INTO notes VALUES ('keep')", 2},
        {"other tables beside ours", ours, "CREATE TABLE notes (body)", 2},
        {"an index of its own", ours, "CREATE INDEX by_value ON prefs (value)", 2},
        {"a foreign prefs only in the journal", "CREATE TABLE t (a)",
         "DROP TABLE t; CREATE TABLE prefs (k, v)", 2},
        {"ours, with progress only in the journal", ours, "INSERT INTO prefs VALUES ('level', 3)",
         0},
        {"ours, with our record tables", ours + "; " + board + "; " + daily,
         "INSERT INTO prefs VALUES ('level', 3); INSERT INTO board VALUES ('current', 'WL1')", 0},
        {"a record table of another shape", ours + "; " + board,
         "CREATE TABLE daily (key TEXT PRIMARY KEY, value TEXT NOT NULL)", 2},
        {"a record table of another shape only in the journal", ours,
         "CREATE TABLE settings (k, v)", 2},
        {"an index on a record table", ours + "; " + board,
         "CREATE INDEX by_board ON board (value)", 2},
        {"a view under a record table's name", ours, "CREATE VIEW daily AS SELECT 1", 2},
    };
    for (const Named& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("ours");
        const std::string path = dir.File("named.db");
        MakeWithJournal(path, c.inFile, c.inJournal);
        // Both files are read before the launch, since merely opening a database in WAL mode can
        // change them.
        const std::string file = ReadFile(path);
        const std::string journal = ReadFile(path + "-wal");
        // The log goes beside the folder, not into it, so that the listing below shows only
        // database files. For the same reason it has to be removed by hand.
        PipedGame game(WORDLOOP_EXE, path, dir.path().string() + ".stderr");
        std::optional<int32_t> level;
        if (c.exitCode == 0) {
            // The accepted cases keep level 3 only in the -wal, so reading it proves that the
            // journal was taken into account.
            level = game.Dump().storedPrefs.level;
        } else {
            game.Send("dump");
        }
        const int exitCode = game.CloseAndWait(std::chrono::seconds(30));
        const std::string said = game.StderrText();
        fs::remove(dir.path().string() + ".stderr");
        EXPECT_EQ(exitCode, c.exitCode) << said;
        if (c.exitCode == 0) {
            EXPECT_EQ(level, 3);
            // An accepted database may be written to by the game, so the checks for unchanged
            // files apply only to refused ones.
            continue;
        }
        EXPECT_NE(said.find("left untouched"), std::string::npos) << said;
        EXPECT_TRUE(ReadFile(path) == file) << "the file was changed";
        EXPECT_TRUE(ReadFile(path + "-wal") == journal) << "the journal was changed";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        // No -shm may appear either: even looking at a foreign database must leave no trace in its
        // folder.
        EXPECT_EQ(names, (std::vector<std::string>{"named.db", "named.db-wal"}));
    }
}

// Findings: a read-only launch played the level in the file, not the one in its -wal; and once
// the folder and the file could be written but the -shm still could not, the game said the file
// could be written again while every commit failed.
TEST(ReadOnlyStoreTest, ReadsTheJournalAndNeverClaimsWritesItCannotMake) {
    std::string skip;
    if (!CanRunAsNobody(skip)) {
        GTEST_SKIP() << skip;
    }
    TempDir dir("index");
    const auto readable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;
    // The other user must be able to pass through this folder to reach the data folder inside it.
    fs::permissions(dir.path(), readable);
    const std::string folder = dir.File("data");
    fs::create_directory(folder);
    fs::permissions(folder, readable);
    const std::string path = folder + "/prefs.sqlite3";
    // The file says level 5 and the journal 20, so the level shown at launch tells which of them
    // was read. The index is copied too, because the game's user cannot create it.
    MakeWithJournal(path,
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
                    "ROWID; INSERT INTO prefs VALUES ('level', 5), ('tutorial_completed', 1)",
                    "UPDATE prefs SET value = 20 WHERE key = 'level'", /*withIndex=*/true);
    PipedGame game(WORDLOOP_EXE, path, dir.File("game.stderr"),
                   {kSetpriv, "--reuid=" + std::to_string(kNobody),
                    "--regid=" + std::to_string(kNobody), "--clear-groups", "--"});
    AutoPlayer player(game);
    try {
        player.EnterGame(/*freshInstall=*/false);
        EXPECT_EQ(player.view().level, 20);
        EXPECT_EQ(player.view().storeMode, "read-only");
        // Everything but the -shm becomes writable. A game that tested only the folder and the
        // database file would now wrongly believe that it can save.
        fs::permissions(folder, fs::perms::all);
        for (const char* suffix : {"", "-wal"}) {
            fs::permissions(path + suffix, fs::perms::owner_read | fs::perms::owner_write |
                                               fs::perms::group_read | fs::perms::group_write |
                                               fs::perms::others_read | fs::perms::others_write);
        }
        player.CompleteLevel();
        game.Run("frames 130");  // past the next try at writing
        const GameView view = game.Dump();
        EXPECT_EQ(view.storeMode, "read-only");
        // The level just completed has to be waiting still, with the notice on show, and must not
        // be reported as saved.
        EXPECT_GE(view.pendingWrites, 1);
        EXPECT_TRUE(view.saveNotice);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    // Searched after the game has ended, so the text covers the whole run up to its exit.
    EXPECT_EQ(game.StderrText().find("can be written again"), std::string::npos)
        << game.StderrText();
}

// The values fill Case by position: name, prepare, asNobody, levelAtLaunch, afterRun, movedAside.
// A new field in the middle of the struct would shift them in each row.
INSTANTIATE_TEST_SUITE_P(
    Stores, BadStorageTest,
    ::testing::Values(Case{"CorruptFile",
                           [](const std::string& dir, std::string&) -> std::optional<std::string> {
                               const std::string path = dir + "/prefs.sqlite3";
                               StoreProgress(path);
                               std::string bytes = ReadFile(path);
                               // The header survives; the pages behind it do not.
                               for (std::size_t i = 100; i < bytes.size(); ++i) {
                                   // The cast keeps the low byte, so the noise is the same on
                                   // every run: i = 100 gives 3100, or 0xC1C, and the byte 0xB9.
                                   // Starting at 100 spares the SQLite header, so the file still
                                   // looks like a database.
                                   bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
                               }
                               WriteFile(path, bytes);
                               return path;
                           },
                           false, std::nullopt, Case::AfterRun::NewProgress, true},
                      Case{"FolderCannotBeMade",
                           [](const std::string& dir, std::string&) -> std::optional<std::string> {
                               // A regular file in the place of a folder stops even root from
                               // creating anything below it, so this case needs no other user.
                               WriteFile(dir + "/data", "a file where the data folder should be\n");
                               return dir + "/data/wordloop/prefs.sqlite3";
                           },
                           false, std::nullopt, Case::AfterRun::NoFile, false},
                      Case{"ReadOnlyFolder",
                           [](const std::string& dir,
                              std::string& skip) -> std::optional<std::string> {
                               if (!CanRunAsNobody(skip)) {
                                   return std::nullopt;
                               }
                               const std::string folder = dir + "/data";
                               fs::create_directories(folder);
                               // The owner keeps write access while others may only list and
                               // enter, so the game's user finds a folder but cannot create the
                               // database in it.
                               fs::permissions(folder,
                                               fs::perms::owner_all | fs::perms::group_read |
                                                   fs::perms::group_exec | fs::perms::others_read |
                                                   fs::perms::others_exec);
                               return folder + "/prefs.sqlite3";
                           },
                           true, std::nullopt, Case::AfterRun::NoFile, false},
                      Case{"ReadOnlyFile",
                           [](const std::string& dir,
                              std::string& skip) -> std::optional<std::string> {
                               if (!CanRunAsNobody(skip)) {
                                   return std::nullopt;
                               }
                               const std::string path = dir + "/prefs.sqlite3";
                               // Written first and made read-only afterwards. The folder around it
                               // is closed to the other user's writes as well, through the
                               // permissions set at the start of the test.
                               StoreProgress(path);
                               fs::permissions(path, fs::perms::owner_read | fs::perms::group_read |
                                                         fs::perms::others_read);
                               return path;
                           },
                           true, 9, Case::AfterRun::OldProgressKept, false},
                      Case{"FullDisk",
                           [](const std::string& dir, std::string&) -> std::optional<std::string> {
                               // The folder name has to match the one the test mounts its small
                               // disk on, or the store would land on the ordinary disk and saving
                               // would succeed.
                               const std::string path = dir + "/disk/prefs.sqlite3";
                               StoreProgress(path);
                               return path;
                           },
                           false, 9, Case::AfterRun::OldProgressKept, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wordloop::player
