#include "platform/sqlite/SqliteHandles.h"

#include <thread>

namespace engine::sqlite {

int LockWait::OnBusy(void* self, int count) {
    auto& wait = *static_cast<LockWait*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        wait.start_ = now;
    }
    if (wait.stop_.stop_requested() || now - wait.start_ >= wait.budget_) {
        return 0;
    }
    // Short naps: a frame's whole allowance is a few of them.
    std::this_thread::sleep_for(std::chrono::microseconds(250));
    return 1;
}

int BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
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
