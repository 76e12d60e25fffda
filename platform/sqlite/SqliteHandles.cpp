/*
 * Bounds how long SQLite may wait for locks, and wraps common statement calls. Lock waits reach
 * OnBusy, while SQLite's internal naps go through the sleep of a separately named VFS. Both
 * consult one thread-local deadline, which SleepBudget sets and later restores, so budgets must
 * nest and end on the thread that made them.
 */
#include "platform/sqlite/SqliteHandles.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

namespace engine::sqlite {
namespace {

using Clock = std::chrono::steady_clock;

thread_local std::optional<Clock::time_point> tDeadline;

sqlite3_vfs gBounded{};
sqlite3_vfs* gBase = nullptr;

int BoundedSleep(sqlite3_vfs*, int microseconds) {
    sqlite3_vfs* const base = gBase;
    if (tDeadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(*tDeadline - Clock::now());
        if (left.count() <= 0) {
            return 0;
        }
        // A nap of 10000 microseconds with 3000 left becomes 3000.
        microseconds = static_cast<int>(std::min<std::int64_t>(microseconds, left.count()));
    }
    return base->xSleep(base, microseconds);
}

}  // namespace

const char* BoundedVfs() {
    static std::once_flag once;
    std::call_once(once, [] {
        gBase = sqlite3_vfs_find(nullptr);
        // The base's methods and private data as they are; only the sleep is ours.
        gBounded = *gBase;
        gBounded.zName = "wordloop-bounded";
        gBounded.pNext = nullptr;
        gBounded.xSleep = &BoundedSleep;
        // The 0 leaves the default VFS alone, so only connections naming this one get bounded
        // naps. SQLite keeps the pointer, hence the static object.
        sqlite3_vfs_register(&gBounded, 0);
    });
    return gBounded.zName;
}

SleepBudget::SleepBudget(std::chrono::microseconds budget)
    : previous_(tDeadline.value_or(Clock::time_point{})), hadPrevious_(tDeadline.has_value()) {
    const Clock::time_point deadline = Clock::now() + budget;
    // An inner budget can only shorten the wait: 20 ms asked with 5 ms left outside still ends
    // after 5.
    tDeadline = hadPrevious_ ? std::min(previous_, deadline) : deadline;
}

SleepBudget::~SleepBudget() {
    if (hadPrevious_) {
        tDeadline = previous_;
    } else {
        tDeadline.reset();
    }
}

int LockWait::OnBusy(void* self, int count) {
    auto& wait = *static_cast<LockWait*>(self);
    const auto now = std::chrono::steady_clock::now();
    // SQLite counts from 0 for each new lock wait, so budget_ restarts there while the thread's
    // deadline does not.
    if (count == 0) {
        wait.start_ = now;
    }
    // One deadline for every wait of the caller's call, whichever lock it meets.
    if (wait.stop_.stop_requested() || now - wait.start_ >= wait.budget_ ||
        (tDeadline && now >= *tDeadline)) {
        return 0;
    }
    // Short naps: a frame's whole allowance is a few of them.
    std::this_thread::sleep_for(std::chrono::microseconds(250));
    return 1;
}

int BindKey(sqlite3_stmt* statement, const std::string& key) {
    // SQLITE_STATIC makes no copy: key must stay alive and unchanged until the parameter is
    // rebound or the statement finalized.
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    // Asked after the text call, which may convert the value and change its length.
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

int RunOnce(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const Statement statement(raw);
    if (rc != SQLITE_OK) {
        return rc;
    }
    do {
        rc = sqlite3_step(raw);
    } while (rc == SQLITE_ROW);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

}  // namespace engine::sqlite
