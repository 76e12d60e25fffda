// A process writing a preference and records every frame is killed (SIGKILL) at random
// moments: each next open must find one frame's writes whole, never part of a frame.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "tests/player/TempDir.h"

namespace wordloop::player {
namespace {

// Long enough that one frame's commit spans several pages of the journal.
std::string FrameText(int32_t frame) {
    return "WL1 frame " + std::to_string(frame) + " " + std::string(3000, 'x');
}

// The child: from what the store holds, frame after frame, until it is killed.
[[noreturn]] void WriteFramesUntilKilled(const std::string& path) {
    engine::Log::SetEchoToStderr(false);
    const std::unique_ptr<engine::PrefsStore> store = engine::OpenSqlitePrefs(path);
    int32_t frame = store->GetInt("frame", 0);
    // The bound only stops a child nobody kills. Reaching it ends in a normal exit, which the
    // parent's WIFSIGNALED check reports as a failure.
    for (int i = 0; i < 200000; ++i) {
        ++frame;
        store->SetInt("frame", frame);
        store->SetText("board", "current", FrameText(frame));
        store->SetText("daily", std::to_string(frame % 7), FrameText(frame));
        // Setting on even frames and erasing on odd ones puts a deletion in the commit too, and
        // lets the reader check the key's presence against the frame number.
        if (frame % 2 == 0) {
            store->SetText("settings", "even", "yes");
        } else {
            store->EraseText("settings", "even");
        }
        // Flush closes the frame: the parent expects everything set since the previous Flush to
        // show up together or not at all.
        store->Flush();
    }
    std::_Exit(0);
}

std::string IntegrityOf(const std::string& path) {
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr);
    std::string verdict = "unreadable";
    if (sqlite3_step(check) == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied into the string before
        // sqlite3_finalize frees it. A sound database gives the single row "ok"; otherwise this is
        // the first problem listed.
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    // Must come before db closes the connection on return, as sqlite3_close refuses while a
    // statement is still open.
    sqlite3_finalize(check);
    return verdict;
}

TEST(RecordKillTest, AKilledFrameLeavesItsRecordsAndPreferencesWholeOrNotAtAll) {
    constexpr int kKills = 25;
    TempDir dir("recordkill");
    const std::string path = dir.File("prefs.sqlite3");
    engine::Log::SetEchoToStderr(false);
    std::mt19937 rng(2612);
    int32_t last = 0;
    int advanced = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteFramesUntilKilled(path);
        }
        // Between 5 and just under 65 ms, so some kills may land before the first commit and
        // others many frames in.
        std::this_thread::sleep_for(std::chrono::microseconds(5000 + rng() % 60000));
        ::kill(child, SIGKILL);
        // Waiting here also ensures the writer is gone before the parent opens the same file.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        // Scoped to one pass, so it is destroyed before the next fork and no child inherits an
        // open SQLite connection.
        const std::unique_ptr<engine::PrefsStore> store = engine::OpenSqlitePrefs(path);
        const int32_t frame = store->GetInt("frame", 0);
        ASSERT_GE(frame, last) << "a committed frame was lost";
        advanced += frame > last ? 1 : 0;
        last = frame;
        if (frame == 0) {
            EXPECT_TRUE(store->TextKeys("board").empty());
            continue;
        }
        EXPECT_EQ(store->GetText("board", "current"), FrameText(frame));
        EXPECT_EQ(store->GetText("daily", std::to_string(frame % 7)), FrameText(frame));
        if (frame > 1) {  // the frame before, under a key this frame did not write
            // At frame 8, key 1 holds frame 8 and key 0 must still hold frame 7.
            EXPECT_EQ(store->GetText("daily", std::to_string((frame - 1) % 7)),
                      FrameText(frame - 1));
        }
        EXPECT_EQ(store->GetText("settings", "even").has_value(), frame % 2 == 0);
        EXPECT_EQ(store->Status().pendingRecords, 0u);
    }
    EXPECT_EQ(IntegrityOf(path), "ok");
    // 25 / 2 is 12, so at least 13 kills must find a higher frame than the one before.
    EXPECT_GT(advanced, kKills / 2) << "most kills should come after some frames";
    engine::Log::SetEchoToStderr(true);
    std::printf("%d kills, %d after new frames; %d frames in all\n", kKills, advanced, last);
}

}  // namespace
}  // namespace wordloop::player
