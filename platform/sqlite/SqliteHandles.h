#pragma once
// Owning handles and small helpers over the SQLite C interface, shared by the store and its
// opening steps.
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <stop_token>
#include <string>

namespace engine::sqlite {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
struct ValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using Database = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
using Value = std::unique_ptr<sqlite3_value, ValueFree>;

// Leaves a statement ready for its next use and releases the read lock its last step holds.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// How long one call may wait for another process's lock. The frame thread allows a few
// milliseconds; the launch's background wait allows longer slices and gives up when asked to.
class LockWait {
  public:
    explicit LockWait(std::chrono::microseconds budget, std::stop_token stop = {})
        : budget_(budget), stop_(std::move(stop)) {}
    void Install(sqlite3* db) { sqlite3_busy_handler(db, &LockWait::OnBusy, this); }
    void SetBudget(std::chrono::microseconds budget) { budget_ = budget; }

  private:
    static int OnBusy(void* self, int count);

    std::chrono::microseconds budget_;
    std::stop_token stop_;
    std::chrono::steady_clock::time_point start_{};
};

// SQLite's own waits inside the -wal's locking (retries with naps, about ten seconds in all,
// while another process holds the -shm's read marks or is recovering the index) go through
// the file system layer's sleep, not through the busy handler. Connections opened with
// BoundedVfs() nap only until the deadline of the calling thread's innermost SleepBudget; past
// it SQLite gives up at once and the caller sees a lock error, as from the busy handler.
const char* BoundedVfs();

class SleepBudget {
  public:
    explicit SleepBudget(std::chrono::microseconds budget);
    ~SleepBudget();
    SleepBudget(const SleepBudget&) = delete;
    SleepBudget& operator=(const SleepBudget&) = delete;

  private:
    std::chrono::steady_clock::time_point previous_;
    bool hadPrevious_;
};

int BindKey(sqlite3_stmt* statement, const std::string& key);
std::string ColumnText(sqlite3_stmt* statement, int column);
// Runs a statement without results (or whose results do not matter) to completion.
int RunOnce(sqlite3* db, const char* sql);
int Prepare(sqlite3* db, const char* sql, Statement& out);

}  // namespace engine::sqlite
