#include "platform/sqlite/SqlitePrefs.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A second instance on the same file waits this long for the other's lock before giving up.
constexpr int kBusyTimeoutMs = 5000;

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a statement ready for its next use and, above all, releases the lock its last step
// holds, so a second instance is never blocked by a finished read.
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

// Why a file could not be opened as our store.
struct OpenFailure {
    // Corrupt: the file is not a database of ours, so it is moved aside and replaced.
    // Otherwise the place cannot be used right now (unwritable, full, locked): the file is
    // left exactly as it is and this run keeps its preferences in memory.
    bool corrupt = false;
    std::string reason;
};

OpenFailure FailureFrom(sqlite3* db, int rc, std::string_view during) {
    const int primary = rc & 0xff;
    const bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {corrupt, std::string(during) + ": " + message};
}

class SqlitePrefsStore final : public PrefsStore {
  public:
    SqlitePrefsStore(std::string path, Database db, Statement select, Statement upsert)
        : path_(std::move(path)),
          db_(std::move(db)),
          select_(std::move(select)),
          upsert_(std::move(upsert)) {}

    std::optional<PrefValue> Get(const std::string& key) const override;
    void SetInt(const std::string& key, int32_t value) override { Set(key, value); }
    void SetFloat(const std::string& key, float value) override;

    // Remembers every stored value, so a read that fails later can still answer.
    void LoadAll(sqlite3_stmt* selectAll);
    void ReportReadOnly();

  private:
    void Set(const std::string& key, PrefValue value);
    std::optional<PrefValue> Decode(const std::string& key, sqlite3_stmt* row, int column) const;
    std::optional<PrefValue> Known(const std::string& key) const;
    // One line for the first failure of each kind; repeats of a kind stay quiet.
    void ReportFailure(int kind, const std::string& line) const;

    static constexpr int kNanKind = -1;  // not an SQLite code: NaN cannot be stored as REAL

    std::string path_;
    // Declared before the statements so they are finalised before the connection closes.
    Database db_;
    Statement select_;
    Statement upsert_;
    // The last value read or written for each key this run.
    mutable std::map<std::string, PrefValue> known_;
    // Keys whose latest write did not reach the file: memory holds the newer value.
    std::set<std::string> unsaved_;
    mutable std::set<int> reportedFailures_;
};

std::optional<PrefValue> SqlitePrefsStore::Known(const std::string& key) const {
    const auto it = known_.find(key);
    if (it == known_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) const {
    if (unsaved_.contains(key)) {
        return Known(key);
    }
    sqlite3_stmt* const select = select_.get();
    const ResetOnExit reset(select);
    int rc = BindKey(select, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(select);
    }
    if (rc == SQLITE_ROW) {
        std::optional<PrefValue> value = Decode(key, select, 0);
        if (value) {
            known_[key] = *value;
        } else {
            known_.erase(key);
        }
        return value;
    }
    if (rc == SQLITE_DONE) {
        known_.erase(key);
        return std::nullopt;
    }
    ReportFailure(rc, "Prefs: could not read " + path_ + " (" + sqlite3_errmsg(db_.get()) +
                          "); answering from memory");
    return Known(key);
}

std::optional<PrefValue> SqlitePrefsStore::Decode(const std::string& key, sqlite3_stmt* row,
                                                  int column) const {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(row, column);
            if (value >= std::numeric_limits<int32_t>::min() &&
                value <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(value);
            }
            ReportOnce("value:" + key, "Prefs: '" + key + "' holds " + std::to_string(value) +
                                           ", outside the 32-bit range; treating it as missing");
            return std::nullopt;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, column);
            // Converting a finite double beyond float's range is undefined, and such a value
            // was never written by us.
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                ReportOnce("value:" + key, "Prefs: '" + key + "' holds " + std::to_string(value) +
                                               ", outside the float range; treating it as missing");
                return std::nullopt;
            }
            return static_cast<float>(value);
        }
        default:
            ReportOnce("value:" + key,
                       "Prefs: '" + key + "' holds no number; treating it as missing");
            return std::nullopt;
    }
}

void SqlitePrefsStore::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        // SQLite turns NaN into NULL, which the table refuses; keep it for this run only and
        // leave what the file holds untouched.
        known_[key] = value;
        unsaved_.insert(key);
        ReportFailure(kNanKind, "Prefs: cannot store NaN ('" + key +
                                    "'); keeping it in memory for this run only");
        return;
    }
    Set(key, value);
}

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
    // Memory first: whatever happens to the file, this run sees what it wrote.
    known_[key] = value;
    sqlite3_stmt* const upsert = upsert_.get();
    int rc = SQLITE_OK;
    std::string message;
    {
        const ResetOnExit reset(upsert);
        rc = BindKey(upsert, key);
        if (rc == SQLITE_OK) {
            rc = std::holds_alternative<int32_t>(value)
                     ? sqlite3_bind_int64(upsert, 2, std::get<int32_t>(value))
                     : sqlite3_bind_double(upsert, 2, static_cast<double>(std::get<float>(value)));
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(upsert);
        }
        if (rc != SQLITE_DONE) {
            message = sqlite3_errmsg(db_.get());
        }
    }
    if (rc == SQLITE_DONE) {
        unsaved_.erase(key);
        return;
    }
    // A failed autocommit statement normally rolls itself back; never leave a transaction
    // open, or every later write would silently wait for a commit that never comes.
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        sqlite3_stmt* rollback = nullptr;
        if (sqlite3_prepare_v2(db_.get(), "ROLLBACK", -1, &rollback, nullptr) == SQLITE_OK) {
            sqlite3_step(rollback);
        }
        sqlite3_finalize(rollback);
    }
    unsaved_.insert(key);
    ReportFailure(rc, "Prefs: could not save '" + key + "' to " + path_ + " (" + message +
                          "); keeping changes in memory for this run");
}

void SqlitePrefsStore::ReportFailure(int kind, const std::string& line) const {
    if (reportedFailures_.insert(kind).second) {
        Log::Line(line);
    }
}

void SqlitePrefsStore::LoadAll(sqlite3_stmt* selectAll) {
    while (sqlite3_step(selectAll) == SQLITE_ROW) {
        const std::string key = ColumnText(selectAll, 0);
        if (std::optional<PrefValue> value = Decode(key, selectAll, 1)) {
            known_[key] = *value;
        }
    }
    sqlite3_reset(selectAll);
}

void SqlitePrefsStore::ReportReadOnly() {
    reportedFailures_.insert(SQLITE_READONLY);
    for (const int extended :
         {SQLITE_READONLY_RECOVERY, SQLITE_READONLY_CANTLOCK, SQLITE_READONLY_ROLLBACK,
          SQLITE_READONLY_DBMOVED, SQLITE_READONLY_CANTINIT, SQLITE_READONLY_DIRECTORY}) {
        reportedFailures_.insert(extended);
    }
    Log::Line("Prefs: " + path_ + " can only be read; changes are kept in memory for this run");
}

// Runs a statement without results (or whose results do not matter) to completion.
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

// Checks every page, so a truncated or damaged file is caught now rather than on some later
// read. The store is a handful of rows, so this costs nothing noticeable.
std::optional<OpenFailure> CheckIntegrity(sqlite3* db) {
    Statement check;
    int rc = Prepare(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) {
        return FailureFrom(db, rc, "reading it");
    }
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        return FailureFrom(db, rc, "reading it");
    }
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        return OpenFailure{true, "damaged: " + verdict};
    }
    return std::nullopt;
}

// The table we create and nothing else: a `prefs` of another shape belongs to someone else.
std::optional<OpenFailure> CheckShape(sqlite3* db) {
    Statement list;
    int rc = Prepare(db, "SELECT type, ncol, wr FROM pragma_table_list('prefs')", list);
    if (rc != SQLITE_OK) {
        return FailureFrom(db, rc, "reading its tables");
    }
    rc = sqlite3_step(list.get());
    if (rc == SQLITE_DONE) {
        return std::nullopt;  // no table yet: it is made next
    }
    if (rc != SQLITE_ROW) {
        return FailureFrom(db, rc, "reading its tables");
    }
    const OpenFailure foreign{true, "its prefs table has another shape"};
    if (ColumnText(list.get(), 0) != "table" || sqlite3_column_int(list.get(), 1) != 2 ||
        sqlite3_column_int(list.get(), 2) != 1) {
        return foreign;
    }
    Statement info;
    rc = Prepare(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info('prefs')",
                 info);
    if (rc != SQLITE_OK) {
        return FailureFrom(db, rc, "reading its tables");
    }
    struct Column {
        const char* name;
        const char* type;
        int notNull;
        int primaryKey;
    };
    constexpr Column kExpected[] = {{"key", "TEXT", 1, 1}, {"value", "", 1, 0}};
    for (const Column& expected : kExpected) {
        rc = sqlite3_step(info.get());
        if (rc != SQLITE_ROW) {
            return rc == SQLITE_DONE ? foreign : FailureFrom(db, rc, "reading its tables");
        }
        if (ColumnText(info.get(), 0) != expected.name ||
            ColumnText(info.get(), 1) != expected.type ||
            sqlite3_column_int(info.get(), 2) != expected.notNull ||
            sqlite3_column_int(info.get(), 3) != expected.primaryKey) {
            return foreign;
        }
    }
    return std::nullopt;
}

struct Opened {
    std::unique_ptr<SqlitePrefsStore> store;
    OpenFailure failure;
};

Opened TryOpen(const std::string& path) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // a handle comes back even when opening fails, and must be closed
    if (rc != SQLITE_OK) {
        return {nullptr, FailureFrom(db.get(), rc, "opening it")};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

    if (std::optional<OpenFailure> failure = CheckIntegrity(db.get())) {
        return {nullptr, *failure};
    }
    // The rollback journal with full syncs: a write is on disk when it returns, even across a
    // power cut (WAL is not, unless fully synced too), and there is no -wal/-shm pair to keep
    // with the file. Writes are a few per level, so the extra syncs go unnoticed.
    rc = RunOnce(db.get(), "PRAGMA journal_mode = DELETE");
    if (rc == SQLITE_OK) {
        rc = RunOnce(db.get(), "PRAGMA synchronous = FULL");
    }
    if (rc != SQLITE_OK) {
        return {nullptr, FailureFrom(db.get(), rc, "setting it up")};
    }
    if (std::optional<OpenFailure> failure = CheckShape(db.get())) {
        return {nullptr, *failure};
    }
    const bool readOnly = sqlite3_db_readonly(db.get(), "main") == 1;
    rc = RunOnce(db.get(),
                 "CREATE TABLE IF NOT EXISTS prefs "
                 "(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
    if (rc != SQLITE_OK) {
        OpenFailure failure = FailureFrom(db.get(), rc, "making its table");
        // Another object already holds the name (an index or a view): not our database.
        failure.corrupt = failure.corrupt || (rc & 0xff) == SQLITE_ERROR;
        return {nullptr, failure};
    }

    Statement select;
    Statement upsert;
    Statement selectAll;
    rc = Prepare(db.get(), "SELECT value FROM prefs WHERE key = ?1", select);
    if (rc == SQLITE_OK) {
        rc = Prepare(db.get(),
                     "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                     upsert);
    }
    if (rc == SQLITE_OK) {
        rc = Prepare(db.get(), "SELECT key, value FROM prefs", selectAll);
    }
    if (rc != SQLITE_OK) {
        return {nullptr, FailureFrom(db.get(), rc, "preparing it")};
    }
    auto store = std::make_unique<SqlitePrefsStore>(path, std::move(db), std::move(select),
                                                    std::move(upsert));
    store->LoadAll(selectAll.get());
    if (readOnly) {
        store->ReportReadOnly();
    }
    return {std::move(store), {}};
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text, length);
}

bool Taken(const std::string& name) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(name, ec)) ||
           fs::exists(fs::symlink_status(name + "-journal", ec)) ||
           fs::exists(fs::symlink_status(name + "-wal", ec));
}

// Moves the file, with any journal left beside it (which belongs to it, not to the fresh
// store), to "<path>.corrupt-<timestamp>", numbered when that name is already taken. Returns
// the new name, or nullopt with `error` set when it could not be moved.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string aside = base;
    for (int n = 2; Taken(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* sidecar : {"-journal", "-wal"}) {
        const std::string from = path + sidecar;
        if (fs::exists(fs::symlink_status(from, ec))) {
            fs::rename(from, aside + sidecar, ec);
            if (ec) {
                error =
                    "moved the file but not its " + std::string(sidecar + 1) + ": " + ec.message();
                return std::nullopt;
            }
        }
    }
    fs::remove(path + "-shm", ec);  // only a cache of the -wal index
    return aside;
}

std::unique_ptr<PrefsStore> InMemory(const std::string& path, const std::string& reason) {
    Log::Line("Prefs: cannot use " + path + " (" + reason +
              "); preferences are kept in memory for this run");
    return std::make_unique<MemoryPrefsStore>();
}

}  // namespace

std::string DefaultPrefsPath() {
    fs::path base;
    const char* const dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid by the XDG rules and are ignored.
    if (dataHome != nullptr && *dataHome != '\0' && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const char* const home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            return {};
        }
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "wordloop" / "prefs.sqlite3").string();
}

std::unique_ptr<PrefsStore> OpenSqlitePrefs(const std::string& path) {
    if (path.empty()) {
        Log::Line("Prefs: no preferences file named; preferences are kept in memory for this run");
        return std::make_unique<MemoryPrefsStore>();
    }
    std::error_code ec;
    // Absolute, so SQLite never reads the name as ":memory:" or a "file:" URI.
    const fs::path file = fs::absolute(path, ec);
    if (ec) {
        return InMemory(path, ec.message());
    }
    const std::string name = file.string();
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        return InMemory(name, "it is a folder");
    }
    // Never a device or a pipe: those are not ours to move aside.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return InMemory(name, "it is not a regular file");
    }
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return InMemory(name, "cannot make its folder: " + ec.message());
        }
    }

    Opened opened = TryOpen(name);
    if (opened.store) {
        return std::move(opened.store);
    }
    if (!opened.failure.corrupt) {
        return InMemory(name, opened.failure.reason);
    }
    std::string error;
    const std::optional<std::string> aside = MoveAside(name, error);
    if (!aside) {
        return InMemory(name, opened.failure.reason + "; could not move it aside: " + error);
    }
    Opened fresh = TryOpen(name);
    if (!fresh.store) {
        return InMemory(name, opened.failure.reason + "; moved it to " + *aside +
                                  ", but a fresh store failed too: " + fresh.failure.reason);
    }
    Log::Line("Prefs: " + name + " is not a usable preferences database (" + opened.failure.reason +
              "); moved it to " + *aside + " and started afresh");
    return std::move(fresh.store);
}

}  // namespace engine
