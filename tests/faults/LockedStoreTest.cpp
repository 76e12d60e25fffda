// The store's file held or disturbed by someone else while the real executable plays: a lock
// that never makes a frame wait and never loses a write, a lock at launch, a folder in the
// journal's place, damage that leaves the rows readable, a second game on the same file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite/InstanceLock.h"
#include "tests/faults/StoredPrefs.h"
#include "tests/player/AutoPlayer.h"
#include "tests/player/PipedGame.h"
#include "tests/player/TempDir.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace wordloop::player {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Another program on the same file (a database viewer, a backup tool, a script).
using OtherProgram = engine::testing::RawDb;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A player's store at level 42, in the journal mode of older versions of the game.
void StoreLevel42(const std::string& path) {
    OtherProgram db(path);
    db.Exec("PRAGMA journal_mode = DELETE");
    db.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    db.Exec(
        "INSERT INTO prefs VALUES ('level', 42), ('tutorial_completed', 1), "
        "('music_value', 0.5), ('sound_value', 0.25), ('interst_counter', 2)");
}

std::vector<std::string> SortedNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void QuitFromGame(PipedGame& game) {
    game.Run("tap PauseButton");
    game.Run("wait 0.3");
    game.Run("tap QuitButton");
}

class LockedStoreTest : public ::testing::Test {
  protected:
    TempDir dir_{"locked"};
    std::string path_ = dir_.File("prefs.sqlite3");
};

// Finding: a write blocked by another program was dropped while the dump said it was saved,
// and every write waited the full busy timeout on the frame thread.
TEST_F(LockedStoreTest, AWriteBlockedByAnotherProgramStaysPendingAndLandsWhenItLetsGo) {
    PipedGame game(WORDLOOP_EXE, path_, dir_.File("game.stderr"));
    AutoPlayer player(game);
    OtherProgram other(path_);
    try {
        player.EnterGame(/*freshInstall=*/true);
        player.CompleteLevel();
        player.PressNext();
        const int32_t stored = *player.view().storedPrefs.level;
        other.Exec("BEGIN IMMEDIATE");  // holds the write lock, as a tool mid-write does
        const auto start = Clock::now();
        player.CompleteLevel();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("a completing level while another program holds the file: %.3f s\n", seconds);
        // A figure to read, not a limit: that no write waits out a lock is what the pending
        // write below shows.
        const GameView locked = player.Refresh();
        EXPECT_EQ(locked.storedPrefs.level, stored);
        EXPECT_EQ(locked.prefs.level, stored + 1);
        EXPECT_GE(locked.pendingWrites, 1);
        ASSERT_TRUE(locked.storeProblem);
        other.Exec("COMMIT");
        game.Run("frames 1");
        const GameView after = game.Dump();
        EXPECT_EQ(after.storedPrefs.level, stored + 1);
        EXPECT_EQ(after.pendingWrites, 0);
        EXPECT_FALSE(after.storeProblem);
        player.Refresh();
        player.PressNext();
        QuitFromGame(game);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    const StoredPrefs after = ReadStoredPrefs(path_, dir_.File("scratch"));
    ASSERT_TRUE(after.intact) << after.problem;
    EXPECT_EQ(after.values.level, 3);
}

// Finding: a lock at launch sent the whole run to memory (level 1 and the tutorial instead of
// the stored 42), and nothing was saved after the lock went away.
TEST_F(LockedStoreTest, ALockAtLaunchIsWaitedOutAndTheStoredValuesAreTaken) {
    StoreLevel42(path_);
    OtherProgram other(path_);
    other.Exec("BEGIN EXCLUSIVE");
    other.Exec("UPDATE prefs SET value = 42 WHERE key = 'level'");
    PipedGame game(WORDLOOP_EXE, path_, dir_.File("game.stderr"));
    try {
        const auto start = Clock::now();
        game.Run("frames 2");
        const GameView waiting = game.Dump();
        std::printf("start-up with the file locked: %.3f s to the first dump\n",
                    std::chrono::duration<double>(Clock::now() - start).count());
        EXPECT_EQ(waiting.scene, "Menu");
        EXPECT_TRUE(waiting.storeProblem);
        other.Exec("COMMIT");
        // The background wait takes the values within a few of its slices of real time, which
        // headless frames do not pass: look again until it has, for as long as a loaded
        // machine may need.
        GameView menu = waiting;
        const auto giveUp = Clock::now() + std::chrono::seconds(30);
        while (menu.storeMode != "file" && Clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game.Run("frames 1");
            menu = game.Dump();
        }
        EXPECT_EQ(menu.storeMode, "file");
        AutoPlayer player(game);
        player.EnterGame(/*freshInstall=*/false);
        EXPECT_EQ(player.view().level, 42);
        player.CompleteLevel();
        EXPECT_EQ(player.view().storedPrefs.level, 43);
        player.PressNext();
        QuitFromGame(game);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
}

// Finding: a stray folder named like the journal sent every launch to memory.
TEST_F(LockedStoreTest, AFolderInTheJournalsPlaceStillLetsTheGameReadTheFile) {
    StoreLevel42(path_);
    fs::create_directory(path_ + "-journal");
    const std::string before = ReadFile(path_);
    PipedGame game(WORDLOOP_EXE, path_, dir_.File("game.stderr"));
    AutoPlayer player(game);
    try {
        player.EnterGame(/*freshInstall=*/false);
        EXPECT_EQ(player.view().level, 42);
        EXPECT_EQ(player.view().storeMode, "read-only");
        ASSERT_TRUE(player.view().storeProblem);
        EXPECT_NE(player.view().storeProblem->find("-journal"), std::string::npos);
        ASSERT_EQ(player.unexpectedLog().size(), 1u);
        QuitFromGame(game);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    EXPECT_EQ(ReadFile(path_), before);
}

// Finding: damage that left every row readable reset all progress.
TEST_F(LockedStoreTest, DamageThatLeavesTheRowsReadableKeepsTheProgress) {
    StoreLevel42(path_);
    std::string bytes = ReadFile(path_);
    bytes[36] = '\x7f';  // the free-list count: every page still reads
    bytes[37] = '\x7f';
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    PipedGame game(WORDLOOP_EXE, path_, dir_.File("game.stderr"));
    AutoPlayer player(game);
    try {
        player.EnterGame(/*freshInstall=*/false);
        EXPECT_EQ(player.view().level, 42);
        EXPECT_EQ(player.view().storedPrefs.musicValue, 0.5f);
        EXPECT_EQ(player.view().storedPrefs.interstCounter, 2);
        QuitFromGame(game);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        if (entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
            aside.push_back(entry.path().string());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside.front()), bytes);
}

// Finding: a stray journal of another database was rolled into the file before it was moved
// aside, so the kept copy was not the original.
TEST_F(LockedStoreTest, TheCopyKeptAsideIsTheFileAndJournalAsTheyLay) {
    StoreLevel42(path_);
    std::string bytes = ReadFile(path_);
    for (std::size_t i = 100; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
    }
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    // A hot journal of some other database, left here by accident.
    const std::string otherDb = dir_.File("other.db");
    {
        OtherProgram other(otherDb);
        other.Exec("PRAGMA journal_mode = DELETE; CREATE TABLE t (a); INSERT INTO t VALUES (1)");
    }
    std::string journal = ReadFile(otherDb);  // not a real journal: still a file to keep as is
    std::ofstream(path_ + "-journal", std::ios::binary | std::ios::trunc) << journal;
    PipedGame game(WORDLOOP_EXE, path_, dir_.File("game.stderr"));
    game.Run("frames 1");
    game.Dump();
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite3.corrupt-", 0) == 0 && name.find("-journal") == name.npos) {
            aside.push_back(entry.path().string());
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside.front()), bytes);
    EXPECT_EQ(ReadFile(aside.front() + "-journal"), journal);
}

// Finding: the player was never told that progress could not be saved.
TEST_F(LockedStoreTest, TheGameSaysProgressIsNotSavedWhileTheFileIsLockedAndStopsWhenItIsFree) {
    PipedGame game(WORDLOOP_EXE, path_, dir_.File("game.stderr"));
    AutoPlayer player(game);
    OtherProgram other(path_);
    try {
        player.EnterGame(/*freshInstall=*/true);
        EXPECT_FALSE(player.Refresh().saveNotice);
        other.Exec("BEGIN IMMEDIATE");
        player.CompleteLevel();  // the level's write is blocked
        const GameView locked = player.Refresh();
        ASSERT_TRUE(locked.storeProblem);
        ASSERT_TRUE(locked.saveNotice);
        EXPECT_NE(locked.saveNotice->find("nother program"), std::string::npos)
            << *locked.saveNotice;
        other.Exec("COMMIT");
        game.Run("frames 2");  // the write lands, then the notice sees it
        const GameView free = game.Dump();
        EXPECT_EQ(free.pendingWrites, 0);
        EXPECT_FALSE(free.saveNotice) << *free.saveNotice;
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
}

// Finding: two games on one file made progress go backwards (the last writer won).
TEST_F(LockedStoreTest, ASecondGameOnTheSameFileSaysSoAndExits) {
    PipedGame first(WORDLOOP_EXE, path_, dir_.File("first.stderr"));
    first.Run("frames 1");
    first.Dump();
    PipedGame second(WORDLOOP_EXE, path_, dir_.File("second.stderr"));
    second.Send("dump");
    EXPECT_EQ(second.CloseAndWait(std::chrono::seconds(30)), 1) << second.StderrText();
    EXPECT_NE(second.StderrText().find("already running"), std::string::npos)
        << second.StderrText();
    EXPECT_EQ(first.Dump().scene, "Menu");  // the first plays on
    EXPECT_EQ(first.CloseAndWait(std::chrono::seconds(30)), 0) << first.StderrText();
}

// Finding: the headless game opened the file (and moved a damaged one aside) before it looked
// for the lock, so a second game salvaged the first one's store from under it.
TEST_F(LockedStoreTest, AGameStartedBesideAnotherTouchesNothingInAnyMode) {
    StoreLevel42(path_);
    std::string bytes = ReadFile(path_);
    bytes[36] = '\x7f';  // damage a launch would salvage
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    engine::InstanceLock::Result result = engine::InstanceLock::Result::NoFile;
    const auto firstGame = engine::InstanceLock::Take(path_, result);
    ASSERT_EQ(result, engine::InstanceLock::Result::Taken);
    const std::vector<std::string> before = SortedNames(dir_.path());
    struct Mode {
        const char* name;
        const char* flags;
    };
    const Mode modes[] = {{"headless", "--headless --script -"}, {"window", "--script -"}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const std::string err = dir_.path().string() + ".err";  // outside the store's folder
        const std::string command = "echo dump | DISPLAY= WAYLAND_DISPLAY= '" +
                                    std::string(WORDLOOP_EXE) + "' --prefs '" + path_ + "' " +
                                    mode.flags + " >/dev/null 2>'" + err + "'";
        const int status = std::system(command.c_str());
        const std::string said = ReadFile(err);
        fs::remove(err);
        ASSERT_TRUE(WIFEXITED(status)) << said;
        EXPECT_EQ(WEXITSTATUS(status), 1) << said;
        EXPECT_NE(said.find("already running"), std::string::npos) << said;
        EXPECT_TRUE(ReadFile(path_) == bytes) << "the file was changed";
        EXPECT_EQ(SortedNames(dir_.path()), before);
    }
}

}  // namespace
}  // namespace wordloop::player
