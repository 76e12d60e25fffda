#include "platform/sqlite/SqliteOpen.h"

#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/sqlite/SqliteRecords.h"

namespace engine::sqlite {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic{"SQLite format 3\0", 16};
// Our store is a few kilobytes; a copy of anything far larger is not worth holding in memory.
constexpr std::uintmax_t kSnapshotLimit = 64u << 20;
constexpr const char* kSidecars[] = {"-journal", "-wal"};

// Why a file could not be opened as our store.
struct OpenFailure {
    bool corrupt = false;  // not a database of ours: salvaged and kept aside
    bool busy = false;
    std::string reason;
    bool full = false;  // the disk is full: may work once space is freed
};

OpenFailure FailureFrom(sqlite3* db, int rc, std::string_view during) {
    const int primary = rc & 0xff;
    const bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    // A locking protocol error is the -wal's lock wait given up at our deadline.
    const bool busy =
        primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PROTOCOL;
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {corrupt, busy, std::string(during) + ": " + message, primary == SQLITE_FULL};
}

// Every page is checked, so a damaged file is caught now rather than on some later read; the
// full check, as the quick one misses rows out of key order (a lookup then misses the row, and
// a write adds a second one). Our store is a few pages: the full check costs well under a
// millisecond at launch.
std::optional<OpenFailure> CheckIntegrity(sqlite3* db) {
    Statement check;
    int rc = Prepare(db, "PRAGMA integrity_check", check);
    if (rc != SQLITE_OK) {
        return FailureFrom(db, rc, "reading it");
    }
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        return FailureFrom(db, rc, "reading it");
    }
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        return OpenFailure{true, false, "damaged: " + verdict};
    }
    return std::nullopt;
}

struct Column {
    const char* name;
    const char* type;
    int notNull;
    int primaryKey;
};

// `table` as we create it, when it is there: a table of ours in another shape belongs to
// someone else. `table` is one of our own names, never text from outside.
std::optional<OpenFailure> CheckTableShape(sqlite3* db, const std::string& table,
                                           std::span<const Column> expected) {
    Statement list;
    int rc = Prepare(db, "SELECT type, ncol, wr FROM pragma_table_list(?1)", list);
    if (rc == SQLITE_OK) {
        rc = BindKey(list.get(), table);
    }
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
    const OpenFailure foreign{true, false, "its " + table + " table has another shape"};
    if (ColumnText(list.get(), 0) != "table" ||
        sqlite3_column_int(list.get(), 1) != static_cast<int>(expected.size()) ||
        sqlite3_column_int(list.get(), 2) != 1) {
        return foreign;
    }
    Statement info;
    rc = Prepare(db, "SELECT name, upper(type), \"notnull\", pk FROM pragma_table_info(?1)", info);
    if (rc == SQLITE_OK) {
        rc = BindKey(info.get(), table);
    }
    if (rc != SQLITE_OK) {
        return FailureFrom(db, rc, "reading its tables");
    }
    for (const Column& column : expected) {
        rc = sqlite3_step(info.get());
        if (rc != SQLITE_ROW) {
            return rc == SQLITE_DONE ? foreign : FailureFrom(db, rc, "reading its tables");
        }
        if (ColumnText(info.get(), 0) != column.name || ColumnText(info.get(), 1) != column.type ||
            sqlite3_column_int(info.get(), 2) != column.notNull ||
            sqlite3_column_int(info.get(), 3) != column.primaryKey) {
            return foreign;
        }
    }
    return std::nullopt;
}

// The tables we create, each in our shape where it is there.
std::optional<OpenFailure> CheckShape(sqlite3* db) {
    constexpr Column kPrefs[] = {{"key", "TEXT", 1, 1}, {"value", "", 1, 0}};
    constexpr Column kRecords[] = {{"key", "TEXT", 1, 1}, {"value", "TEXT", 1, 0}};
    if (std::optional<OpenFailure> failure = CheckTableShape(db, "prefs", kPrefs)) {
        return failure;
    }
    for (const std::string_view table : kRecordTables) {
        if (std::optional<OpenFailure> failure =
                CheckTableShape(db, std::string(table), kRecords)) {
            return failure;
        }
    }
    return std::nullopt;
}

// A URI naming the file so that SQLite reads it as it lies and writes nothing, not even a
// journal rollback: for salvage, and for files next to which nothing can be written.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

Database OpenImmutable(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(ImmutableUri(path).c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

// The file with its journal applied, as the next writer will find it, touching neither: SQLite
// reads a -wal only through a -shm it writes, and `immutable` ignores the -wal. A private copy
// is opened instead (which also rolls back a hot journal in the copy) and taken into memory.
Database OpenCopyInMemory(const std::string& path) {
    std::error_code ec;
    std::uintmax_t total = 0;
    for (const char* suffix : {"", "-journal", "-wal"}) {
        if (fs::is_regular_file(path + suffix, ec)) {
            total += fs::file_size(path + suffix, ec);
        }
    }
    std::string folder = (fs::temp_directory_path(ec) / "wordloop-copy-XXXXXX").string();
    if (ec || total > kSnapshotLimit || ::mkdtemp(folder.data()) == nullptr) {
        return nullptr;
    }
    struct RemoveAll {
        std::string folder;
        ~RemoveAll() {
            std::error_code ignored;
            fs::remove_all(folder, ignored);
        }
    } const removeAll{folder};
    const std::string copy = folder + "/prefs";
    for (const char* suffix : {"", "-journal", "-wal"}) {
        if (fs::is_regular_file(path + suffix, ec) &&
            !fs::copy_file(path + suffix, copy + suffix, ec)) {
            return nullptr;
        }
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const Database source(raw);
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    raw = nullptr;
    rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database memory(raw);
    if (rc != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_extended_result_codes(memory.get(), 1);
    sqlite3_backup* backup = sqlite3_backup_init(memory.get(), "main", source.get(), "main");
    if (backup == nullptr) {
        return nullptr;
    }
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? std::move(memory) : nullptr;
}

// For reading only: the copy with its journal applied, else the file as it lies.
Database OpenForReading(const std::string& path) {
    Database db = OpenCopyInMemory(path);
    return db ? std::move(db) : OpenImmutable(path);
}

struct SalvagedRow {
    std::string key;
    Value value;
};

std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a damaged file still gives: its preferences and its records.
struct Salvaged {
    std::vector<SalvagedRow> prefs;
    std::vector<RecordRow> records;
    bool empty() const { return prefs.empty() && records.empty(); }
};

// Every row of `prefs` and of the record tables in `db` that can still be read, up to the
// first unreadable page of each.
Salvaged ScanRows(sqlite3* db) {
    Salvaged rows;
    rows.records = ScanRecords(db);
    Statement scan;
    if (db == nullptr || Prepare(db, "SELECT key, value FROM prefs", scan) != SQLITE_OK) {
        return rows;
    }
    while (sqlite3_step(scan.get()) == SQLITE_ROW) {
        const int type = sqlite3_column_type(scan.get(), 1);
        if (sqlite3_column_type(scan.get(), 0) != SQLITE_TEXT ||
            (type != SQLITE_INTEGER && type != SQLITE_FLOAT)) {
            continue;
        }
        rows.prefs.push_back({ColumnText(scan.get(), 0),
                              Value(sqlite3_value_dup(sqlite3_column_value(scan.get(), 1)))});
    }
    return rows;
}

// The header fields that make SQLite open a file read-only or not at all, though its pages
// may be fine: the format versions (bytes 18 and 19) and the schema format (44 to 47).
bool HeaderFieldsValid(std::string_view header) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(header.at(at)); };
    const unsigned schema = (byte(44) << 24) | (byte(45) << 16) | (byte(46) << 8) | byte(47);
    return (byte(18) == 1 || byte(18) == 2) && (byte(19) == 1 || byte(19) == 2) && schema <= 4;
}

// Every row that can still be read: from the file as it lies, else from a copy in memory with
// those header fields set right.
Salvaged Salvage(const std::string& path) {
    Salvaged rows = ScanRows(OpenImmutable(path).get());
    std::error_code ec;
    if (!rows.empty() || fs::file_size(path, ec) > kSnapshotLimit || ec) {
        return rows;
    }
    std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes || bytes->size() < 100 || std::string_view(*bytes).substr(0, 16) != kMagic ||
        HeaderFieldsValid(*bytes)) {
        return rows;
    }
    (*bytes)[18] = (*bytes)[19] = 1;
    bytes->replace(44, 4, std::string("\0\0\0\4", 4));
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        return rows;
    }
    const Database copy(raw);
    auto* data = reinterpret_cast<unsigned char*>(bytes->data());
    if (sqlite3_deserialize(copy.get(), "main", data, static_cast<sqlite3_int64>(bytes->size()),
                            static_cast<sqlite3_int64>(bytes->size()),
                            SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
        rows = ScanRows(copy.get());
    }
    return rows;
}

// What SQLite would take for an empty database and write over (a file shorter than a
// header), or open read-only or not at all on every launch (damaged header fields).
std::optional<OpenFailure> CheckHeader(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size == 0) {
        return std::nullopt;  // missing or empty: a new store
    }
    if (size < 100) {
        return OpenFailure{true, false, "damaged: shorter than a database header"};
    }
    std::ifstream in(path, std::ios::binary);
    std::string header(100, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (!in || std::string_view(header).substr(0, 16) != kMagic) {
        return std::nullopt;  // SQLite says what it is not
    }
    if (!HeaderFieldsValid(header)) {
        return OpenFailure{true, false, "damaged: its header names no format we can write"};
    }
    return std::nullopt;
}

// The file and its journals as they lay on disk before SQLite first touched them: a journal
// that is not the file's own would be rolled into it by the first read, and the copy kept
// aside must be the original.
struct Snapshot {
    std::vector<std::pair<std::string, std::string>> files;  // suffix, bytes
};

std::optional<Snapshot> TakeSnapshot(const std::string& path) {
    std::error_code ec;
    bool sidecar = false;
    std::uintmax_t total = fs::file_size(path, ec);
    if (ec) {
        return std::nullopt;
    }
    for (const char* suffix : kSidecars) {
        const fs::path side = path + suffix;
        if (fs::is_regular_file(side, ec)) {
            sidecar = true;
            total += fs::file_size(side, ec);
        }
    }
    if (!sidecar || total > kSnapshotLimit) {
        return std::nullopt;  // nothing SQLite could roll back, or too big to hold
    }
    Snapshot snapshot;
    for (const std::string suffix : {"", "-journal", "-wal"}) {
        if (fs::is_regular_file(path + suffix, ec)) {
            std::optional<std::string> bytes = ReadBytes(path + suffix);
            if (!bytes) {
                return std::nullopt;
            }
            snapshot.files.emplace_back(suffix, std::move(*bytes));
        }
    }
    return snapshot;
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

bool WriteNew(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wbx");  // never over an existing file
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Keeps the file and its journals as "<path>.corrupt-<timestamp>" (numbered when taken):
// byte for byte as they were before this launch touched them. Returns the new name, or
// nullopt with `error` set.
std::optional<std::string> KeepAside(const std::string& path, const std::optional<Snapshot>& shot,
                                     std::string& error) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string aside = base;
    for (int n = 2; Taken(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    if (shot) {
        for (const auto& [suffix, bytes] : shot->files) {
            if (!WriteNew(aside + suffix, bytes)) {
                error = "cannot write " + aside + suffix;
                return std::nullopt;
            }
        }
        for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
            fs::remove(path + suffix, ec);
        }
        return aside;
    }
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* sidecar : kSidecars) {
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

struct Tried {
    Database db;
    std::optional<OpenFailure> failure;
    std::string readOnly = {};  // why no write can be made, though the file can be written
};

Tried TryOpen(const std::string& path, LockWait& wait) {
    if (std::optional<OpenFailure> failure = CheckHeader(path)) {
        return {nullptr, failure};
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             BoundedVfs());
    Database db(raw);  // a handle comes back even when opening fails, and must be closed
    if (rc != SQLITE_OK) {
        return {nullptr, FailureFrom(db.get(), rc, "opening it")};
    }
    sqlite3_extended_result_codes(db.get(), 1);
    wait.Install(db.get());
    if (std::optional<OpenFailure> failure = CheckIntegrity(db.get())) {
        return {nullptr, failure};
    }
    if (std::optional<OpenFailure> failure = CheckShape(db.get())) {
        return {nullptr, failure};
    }
    if (sqlite3_db_readonly(db.get(), "main") != 1) {
        rc = RunOnce(db.get(),
                     "CREATE TABLE IF NOT EXISTS prefs "
                     "(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        if (rc == SQLITE_OK) {
            rc = CreateRecordTables(db.get());
        }
        if (rc != SQLITE_OK) {
            OpenFailure failure = FailureFrom(db.get(), rc, "making its tables");
            // Another object already holds a name (an index or a view): not our database.
            failure.corrupt = failure.corrupt || (rc & 0xff) == SQLITE_ERROR;
            return {nullptr, failure};
        }
    }
    // WAL: a reader elsewhere (a database viewer, a backup) never blocks a write, and a write
    // appends to the log instead of rewriting pages. Full syncs keep every commit on disk even
    // across a power cut. When the switch cannot be made now (the disk is full, a reader of
    // the old journal holds the file) the file keeps its mode and works as before.
    RunOnce(db.get(), "PRAGMA journal_mode = WAL");
    rc = RunOnce(db.get(), "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) {
        return {nullptr, FailureFrom(db.get(), rc, "setting it up")};
    }
    // A -shm that can only be read fails every commit of a file that can be written: a store
    // that said it could write again would then save nothing. A lock held elsewhere says
    // nothing either way.
    std::string readOnly;
    if (sqlite3_db_readonly(db.get(), "main") != 1) {
        rc = RunOnce(db.get(), "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
            RunOnce(db.get(), "ROLLBACK");
        } else if ((rc & 0xff) == SQLITE_READONLY) {
            readOnly = std::string("writing to it: ") + sqlite3_errmsg(db.get());
        }
    }
    return {std::move(db), std::nullopt, std::move(readOnly)};
}

// The file as it lies, for reading only: when nothing can be written beside it.
OpenOutcome ReadOnlyOutcome(const std::string& path, const std::string& why) {
    Database db = OpenForReading(path);
    if (!db || CheckIntegrity(db.get()) || CheckShape(db.get())) {
        return {OpenOutcome::Kind::Unusable, nullptr, false, why};
    }
    return {OpenOutcome::Kind::Ready, std::move(db), true, why};
}

bool Readable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in && in.peek() != std::ifstream::traits_type::eof();
}

// Writes what a salvage kept into the fresh store, all or nothing; returns how many rows.
std::size_t SaveRows(sqlite3* db, const Salvaged& rows) {
    if (rows.empty() || RunOnce(db, "BEGIN") != SQLITE_OK) {
        return 0;
    }
    std::size_t saved = 0;
    Statement insert;
    if (Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", insert) ==
        SQLITE_OK) {
        for (const SalvagedRow& row : rows.prefs) {
            const ResetOnExit reset(insert.get());
            BindKey(insert.get(), row.key);
            sqlite3_bind_value(insert.get(), 2, row.value.get());
            saved += sqlite3_step(insert.get()) == SQLITE_DONE ? 1 : 0;
        }
    }
    for (const RecordRow& row : rows.records) {
        RecordStatements statements;
        if (PrepareRecordStatements(db, row.table, /*readOnly=*/false, statements) != SQLITE_OK) {
            continue;
        }
        sqlite3_stmt* const upsert = statements.upsert.get();
        BindKey(upsert, row.key);
        sqlite3_bind_text64(upsert, 2, row.value.data(), row.value.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        saved += sqlite3_step(upsert) == SQLITE_DONE ? 1 : 0;
    }
    if (RunOnce(db, "COMMIT") != SQLITE_OK) {
        RunOnce(db, "ROLLBACK");
        return 0;
    }
    return saved;
}

}  // namespace

OpenOutcome OpenPrefsFile(const std::string& path, LockWait& wait, bool atLaunch) {
    std::error_code ec;
    const std::string journal = path + "-journal";
    if (fs::is_directory(journal, ec)) {
        // SQLite takes any journal name for a journal to roll back and fails on a folder.
        return ReadOnlyOutcome(path, "a folder named " + journal + " is in the way");
    }
    const std::optional<Snapshot> shot = atLaunch ? TakeSnapshot(path) : std::nullopt;
    Tried tried = TryOpen(path, wait);
    if (!tried.failure) {
        const bool readOnly =
            sqlite3_db_readonly(tried.db.get(), "main") == 1 || !tried.readOnly.empty();
        return {OpenOutcome::Kind::Ready, std::move(tried.db), readOnly,
                !tried.readOnly.empty() ? tried.readOnly
                : readOnly              ? "the file can only be read"
                                        : ""};
    }
    const OpenFailure& failure = *tried.failure;
    if (failure.busy) {
        return {OpenOutcome::Kind::Busy, nullptr, false, failure.reason};
    }
    if (!failure.corrupt) {
        // Nothing can be made beside the file (a read-only folder, a full disk): its values
        // can still be read as they lie.
        if (Readable(path)) {
            OpenOutcome readOnly = ReadOnlyOutcome(path, failure.reason);
            if (readOnly.kind == OpenOutcome::Kind::Ready) {
                return readOnly;
            }
        }
        return {OpenOutcome::Kind::Unusable, nullptr, false, failure.reason, failure.full};
    }
    if (!atLaunch) {
        return {OpenOutcome::Kind::Unusable, nullptr, false, failure.reason};
    }
    // Damaged or foreign: take what can still be read, keep the original aside untouched,
    // and start a fresh store holding what was saved.
    const Salvaged rows = Salvage(path);
    std::string error;
    const std::optional<std::string> aside = KeepAside(path, shot, error);
    if (!aside) {
        return {OpenOutcome::Kind::Unusable, nullptr, false,
                failure.reason + "; could not move it aside: " + error};
    }
    Tried fresh = TryOpen(path, wait);
    if (fresh.failure) {
        return {OpenOutcome::Kind::Unusable, nullptr, false,
                failure.reason + "; moved it to " + *aside +
                    ", but a fresh store failed too: " + fresh.failure->reason};
    }
    const std::size_t saved = SaveRows(fresh.db.get(), rows);
    Log::Line("Prefs: " + path + " is not a usable preferences database (" + failure.reason +
              "); kept it as " + *aside +
              (saved > 0 ? ", saved " + std::to_string(saved) + " readable values from it"
                         : std::string()) +
              " and started afresh");
    return {OpenOutcome::Kind::Ready, std::move(fresh.db), false, ""};
}

std::string ForeignFileReason(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) {
        return {};  // missing, empty, or not a file at all: the store says what it does then
    }
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    if (!in || std::string_view(head, sizeof head) != kMagic) {
        return "it is not an SQLite database";
    }
    // As the game would see it: with whatever its journal holds.
    const Database db = OpenForReading(path);
    if (!db) {
        return {};  // damaged: the store salvages it
    }
    // Our tables are ours only as tables: an index, a view or a trigger under any name is not.
    std::string ours = "'prefs'";
    for (const std::string_view table : kRecordTables) {
        ours += ", '" + std::string(table) + "'";
    }
    const std::string sql =
        "SELECT type || ' ' || name FROM sqlite_schema WHERE NOT (type = 'table' AND name IN (" +
        ours + ")) AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name LIMIT 1";
    Statement others;
    if (Prepare(db.get(), sql.c_str(), others) != SQLITE_OK) {
        return {};
    }
    if (sqlite3_step(others.get()) == SQLITE_ROW) {
        return "it is a database of another program (it holds the " + ColumnText(others.get(), 0) +
               ")";
    }
    if (const std::optional<OpenFailure> shape = CheckShape(db.get());
        shape && shape->corrupt && shape->reason.find("another shape") != std::string::npos) {
        return "it is a database of another program (" + shape->reason + ")";
    }
    return {};
}

}  // namespace engine::sqlite
