// The desktop store's cost on the frame thread: the end-of-frame commit of what the frame
// wrote (one key, as in a slider drag; all five, as at a level's end with the counter and the
// settings), and a frame whose write meets another program's lock and stays pending (the
// frame's short lock wait, then nothing).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/sqlite/SqlitePrefs.h"

namespace wordloop::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 5> kKeys = {"level", "tutorial_completed", "music_value",
                                              "sound_value", "interst_counter"};

// A fresh store in a folder of its own, removed afterwards; ready once its file is open.
class TempStore {
  public:
    TempStore() {
        engine::Log::SetEchoToStderr(false);
        dir_ = fs::temp_directory_path() / ("wl-store-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.sqlite3").string();
        store_ = engine::OpenSqlitePrefs(path_);
        for (int i = 0; i < 1000 && store_->Status().mode != engine::PrefsStatus::Mode::File; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (store_->Status().mode != engine::PrefsStatus::Mode::File) {
            throw std::runtime_error("the store did not open its file");
        }
    }
    ~TempStore() {
        store_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    engine::PrefsStore& store() { return *store_; }
    const std::string& path() const { return path_; }

  private:
    fs::path dir_;
    std::string path_;
    std::unique_ptr<engine::PrefsStore> store_;
};

void BM_StoreCommit(benchmark::State& state) {
    TempStore temp;
    const auto keys = static_cast<std::size_t>(state.range(0));
    int32_t n = 0;
    for (auto _ : state) {
        ++n;
        for (std::size_t k = 0; k < keys; ++k) {
            if (k >= 2 && k <= 3) {
                temp.store().SetFloat(kKeys[k], static_cast<float>(n % 100) / 100.0f);
            } else {
                temp.store().SetInt(kKeys[k], n);
            }
        }
        temp.store().Flush();
    }
    if (!temp.store().Status().pending.empty()) {
        state.SkipWithError("writes were left pending");
    }
}
BENCHMARK(BM_StoreCommit)->ArgName("keys")->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

// Another connection holds the write lock the whole time, as a tool in the middle of a write.
void BM_StorePendingWrite(benchmark::State& state) {
    TempStore temp;
    temp.store().SetInt("level", 1);
    temp.store().Flush();
    sqlite3* other = nullptr;
    sqlite3_open(temp.path().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int32_t n = 1;
    for (auto _ : state) {
        temp.store().SetInt("level", ++n);
        temp.store().Flush();
    }
    const bool pending = !temp.store().Status().pending.empty();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    if (!pending) {
        state.SkipWithError("the write was not blocked");
    }
}
BENCHMARK(BM_StorePendingWrite)->Unit(benchmark::kMicrosecond);

// Another process, stopped, holding locks of the -wal's index (the -shm): the read marks (as a
// reader stopped mid-read), those and the checkpoint and recovery locks (stopped while
// rebuilding the index), or every lock. SQLite's own retry there would take ten seconds.
void BM_StoreFrameUnderIndexLock(benchmark::State& state) {
    struct Held {
        off_t first;
        off_t count;
    };
    constexpr Held kHeld[] = {{123, 5}, {121, 7}, {120, 8}};
    const Held held = kHeld[static_cast<std::size_t>(state.range(0))];
    TempStore temp;
    temp.store().SetInt("level", 1);
    temp.store().Flush();
    int ready[2];
    if (::pipe(ready) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open((temp.path() + "-shm").c_str(), O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = held.first;
        lock.l_len = held.count;
        const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? '1' : '0';
        if (::write(ready[1], &ok, 1) == 1) {
            ::pause();
        }
        ::_exit(0);
    }
    char ok = '0';
    if (::read(ready[0], &ok, 1) != 1 || ok != '1') {
        state.SkipWithError("the lock could not be taken");
    }
    ::close(ready[0]);
    ::close(ready[1]);
    int32_t n = 1;
    for (auto _ : state) {
        temp.store().SetInt("level", ++n);
        temp.store().Flush();
    }
    const bool pending = !temp.store().Status().pending.empty();
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    if (!pending) {
        state.SkipWithError("the write was not held up");
    }
}
BENCHMARK(BM_StoreFrameUnderIndexLock)
    ->ArgName("holder")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// The launch's check of every page of a player's store (the five keys): the full check, which
// sees rows out of key order, against the quick one it replaced.
void BM_StoreOpenCheck(benchmark::State& state) {
    TempStore temp;
    for (std::size_t k = 0; k < kKeys.size(); ++k) {
        temp.store().SetInt(kKeys[k], 1);
    }
    temp.store().Flush();
    sqlite3* db = nullptr;
    sqlite3_open(temp.path().c_str(), &db);
    const char* const sql = state.range(0) == 1 ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    for (auto _ : state) {
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &check, nullptr);
        const int rc = sqlite3_step(check);
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        if (rc != SQLITE_ROW || verdict == nullptr ||
            std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
            state.SkipWithError("the check failed");
        }
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_StoreOpenCheck)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wordloop::bench
