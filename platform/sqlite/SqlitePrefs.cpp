#include "platform/sqlite/SqlitePrefs.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sqlite/SqliteOpen.h"
#include "platform/sqlite/SqliteRecords.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using sqlite::Database;
using sqlite::LockWait;
using sqlite::OpenOutcome;
using sqlite::ResetOnExit;
using sqlite::Statement;

// The most one frame waits for another process's lock.
constexpr std::chrono::microseconds kFrameWait = 2ms;
// The deadline of each call from the frame thread, for all its waits together: SQLite's own
// retry inside the -wal's locks goes on for some hundred quick tries once its naps are cut,
// which the rest of the frame's allowance covers.
constexpr std::chrono::microseconds kFrameDeadline = 1500us;
// At exit pending writes get one last, longer chance.
constexpr std::chrono::microseconds kExitWait = 2s;
// The launch's background wait, in slices so that quitting is never held up.
constexpr std::chrono::microseconds kBackgroundSlice = 100ms;
// A file that could only be read is tried again for writing this often (in frames).
constexpr int kReopenEveryFrames = 60;

// Progress that only ever grows: a commit never writes a value below the one in the file,
// whatever this run saw at launch (another game, a read-only launch, a restored backup).
bool NeverLowered(const std::string& key) {
    return key == "level";
}

// Which file a name refers to, so a file removed or replaced under the store is noticed.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileId{info.st_dev, info.st_ino};
}

bool InWalMode(sqlite3* db) {
    sqlite::Statement mode;
    return sqlite::Prepare(db, "PRAGMA journal_mode", mode) == SQLITE_OK &&
           sqlite3_step(mode.get()) == SQLITE_ROW && sqlite::ColumnText(mode.get(), 0) == "wal";
}

std::string PlainReason(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL:
            return "another program is using the preferences file";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "the preferences file can only be read";
        default:
            return "the preferences file cannot be written";
    }
}

// The launch's wait for a locked file, on its own thread; the result is taken on the frame
// thread.
class BackgroundOpen {
  public:
    explicit BackgroundOpen(std::string path)
        : thread_([this, path = std::move(path)](std::stop_token stop) { Run(path, stop); }) {}
    ~BackgroundOpen() { thread_.request_stop(); }  // the jthread joins

    std::optional<OpenOutcome> Take() {
        const std::lock_guard lock(mutex_);
        std::optional<OpenOutcome> out = std::move(outcome_);
        outcome_.reset();
        return out;
    }

  private:
    void Run(const std::string& path, const std::stop_token& stop) {
        LockWait wait(kBackgroundSlice, stop);
        while (!stop.stop_requested()) {
            // Short, so that quitting is never held up by SQLite's own lock retries either.
            const sqlite::SleepBudget budget(kBackgroundSlice);
            OpenOutcome outcome = sqlite::OpenPrefsFile(path, wait, /*atLaunch=*/true);
            if (outcome.kind == OpenOutcome::Kind::Unusable && outcome.retry) {
                for (int slice = 0; slice < kRetrySlices && !stop.stop_requested(); ++slice) {
                    std::this_thread::sleep_for(kBackgroundSlice);
                }
                continue;
            }
            if (outcome.kind != OpenOutcome::Kind::Busy) {
                const std::lock_guard lock(mutex_);
                outcome_ = std::move(outcome);
                return;
            }
        }
    }

    // A store that could not be made (a full disk) is tried again about once a second.
    static constexpr int kRetrySlices = 10;

    std::mutex mutex_;
    std::optional<OpenOutcome> outcome_;
    std::jthread thread_;  // last: it stops and joins before the rest goes
};

class SqlitePrefsStore final : public PrefsStore {
  public:
    explicit SqlitePrefsStore(std::string path) : path_(std::move(path)), wait_(kFrameWait) {}
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) const override;
    void SetInt(const std::string& key, int32_t value) override { Set(key, value); }
    void SetFloat(const std::string& key, float value) override;
    std::optional<PrefValue> Stored(const std::string& key) const override;
    void Flush() override;
    PrefsStatus Status() const override;
    const std::string& Problem() const override { return problem_; }

    std::optional<std::string> GetText(const std::string& table,
                                       const std::string& key) const override;
    void SetText(const std::string& table, const std::string& key, std::string value) override;
    void EraseText(const std::string& table, const std::string& key) override;
    std::vector<std::string> TextKeys(const std::string& table) const override;

    // The launch: the file now, or a background wait when another process holds it.
    void Open();

  private:
    // A record by its table and key.
    using RecordId = std::pair<std::string, std::string>;

    // Takes an opened file. `atLaunch` is false for a later reopen of a read-only file.
    void Adopt(OpenOutcome outcome, bool afterWaiting);
    void Set(const std::string& key, PrefValue value);
    bool Commit();
    int WritePending(std::vector<std::string>& raised);
    void TryReopen();
    bool JournalLost();
    bool WalReplaced() const { return db_ && walMode_ && wal_ && IdOf(path_ + "-wal") != wal_; }
    std::optional<PrefValue> ReadFile(const std::string& key, bool& ok) const;
    std::optional<PrefValue> Decode(const std::string& key, sqlite3_stmt* row, int column) const;
    std::map<std::string, PrefValue> LoadAll() const;
    std::map<RecordId, std::string> LoadAllRecords() const;
    void AdoptRecords(bool afterWaiting, std::vector<std::string>& kept);
    void PutRecord(const std::string& table, const std::string& key,
                   std::optional<std::string> value);
    int WritePendingRecords();
    std::optional<std::string> ReadRecord(const RecordId& id, bool& ok) const;
    std::optional<std::string> DecodeRecord(const RecordId& id, sqlite3_stmt* row,
                                            int column) const;
    const sqlite::RecordStatements& StatementsOf(const std::string& table) const;
    bool RecordIsMine(const RecordId& id) const;
    bool NothingPending() const { return pending_.empty() && recordsPending_.empty(); }
    std::size_t PendingCount() const { return pending_.size() + recordsPending_.size(); }
    bool NothingKept() const { return keptStored_.empty() && recordsKept_.empty(); }
    void DropStatements();
    void SetProblem(std::string problem);
    void ReportFailure(int kind, const std::string& line) const;
    template <typename Key, typename Value>
    static std::optional<Value> Find(const std::map<Key, Value>& m, const Key& key) {
        const auto it = m.find(key);
        if (it == m.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    // Not SQLite codes: NaN cannot be stored as REAL; the file was removed under the store.
    static constexpr int kNanKind = -1;
    static constexpr int kGoneKind = -2;
    static constexpr int kJournalGoneKind = -3;
    static constexpr int kRecordTooLargeKind = -4;

    std::string path_;
    LockWait wait_;
    // Declared before the statements so they are finalised before the connection closes.
    Database db_;
    Statement select_;
    Statement upsert_;
    Statement begin_;
    Statement commit_;
    std::array<sqlite::RecordStatements, kRecordTables.size()> recordStatements_;
    bool readOnly_ = false;
    bool inMemory_ = false;  // no file can be used this run
    std::unique_ptr<BackgroundOpen> opening_;
    int framesSinceReopen_ = 0;
    // The -wal this connection writes to; another file at its name, or none, means commits
    // land where no later launch reads them.
    std::optional<FileId> wal_;
    bool walMode_ = false;
    bool journalLost_ = false;

    // What this run sees for each key: its own writes, else the last value read.
    mutable std::map<std::string, PrefValue> values_;
    // What the file was last seen or made to hold.
    mutable std::map<std::string, PrefValue> onDisk_;
    // Written but not in the file yet, in the order of their first write.
    std::vector<std::string> pending_;
    // Kept in memory until a value that can be stored replaces it: NaN.
    std::set<std::string> memoryOnly_;
    // Kept in memory for the whole run: keys the game had read as defaults while the file was
    // locked at launch and whose stored values differ (writing the run's values could lower
    // stored progress).
    std::set<std::string> keptStored_;
    // Keys read while the file could not be read yet.
    mutable std::set<std::string> readBlind_;

    // The records' counterparts of the above; a record absent from recordsSeen_ but pending
    // is an erase waiting to be made.
    mutable std::map<RecordId, std::string> recordsSeen_;
    mutable std::map<RecordId, std::string> recordsOnDisk_;
    std::vector<RecordId> recordsPending_;
    std::set<RecordId> recordsMemoryOnly_;  // larger than a record may be
    std::set<RecordId> recordsKept_;
    mutable std::set<RecordId> recordsReadBlind_;
    std::string problem_;
    int64_t commits_ = 0;
    mutable std::set<int> reportedFailures_;
};

void SqlitePrefsStore::Open() {
    const sqlite::SleepBudget budget(kFrameDeadline);
    OpenOutcome outcome = sqlite::OpenPrefsFile(path_, wait_, /*atLaunch=*/true);
    if (outcome.kind == OpenOutcome::Kind::Busy) {
        Log::Line("Prefs: " + path_ + " is locked by another program (" + outcome.reason +
                  "); its values are read as soon as it lets go");
        SetProblem("another program is using the preferences file; waiting for it");
        opening_ = std::make_unique<BackgroundOpen>(path_);
        return;
    }
    Adopt(std::move(outcome), /*afterWaiting=*/false);
}

void SqlitePrefsStore::Adopt(OpenOutcome outcome, bool afterWaiting) {
    if (outcome.kind == OpenOutcome::Kind::Unusable && outcome.retry && !opening_) {
        // As with a lock at launch: the run plays on defaults, and the file is made and
        // written in the background once space is freed.
        Log::Line("Prefs: cannot use " + path_ + " (" + outcome.reason +
                  "); preferences are kept in memory until it can be made");
        SetProblem(PlainReason(SQLITE_FULL));
        opening_ = std::make_unique<BackgroundOpen>(path_);
        return;
    }
    if (outcome.kind != OpenOutcome::Kind::Ready) {
        inMemory_ = true;
        Log::Line("Prefs: cannot use " + path_ + " (" + outcome.reason +
                  "); preferences are kept in memory for this run");
        SetProblem("the preferences file cannot be used (" + outcome.reason + ")");
        return;
    }
    Database db = std::move(outcome.db);
    wait_.Install(db.get());
    Statement select;
    Statement upsert;
    Statement begin;
    Statement commit;
    int rc = sqlite::Prepare(db.get(), "SELECT value FROM prefs WHERE key = ?1", select);
    if (rc == SQLITE_OK && !outcome.readOnly) {
        rc = sqlite::Prepare(db.get(),
                             "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                             upsert);
        if (rc == SQLITE_OK) {
            rc = sqlite::Prepare(db.get(), "BEGIN IMMEDIATE", begin);
        }
        if (rc == SQLITE_OK) {
            rc = sqlite::Prepare(db.get(), "COMMIT", commit);
        }
    }
    std::array<sqlite::RecordStatements, kRecordTables.size()> records;
    for (std::size_t i = 0; rc == SQLITE_OK && i < records.size(); ++i) {
        rc = sqlite::PrepareRecordStatements(db.get(), kRecordTables.at(i), outcome.readOnly,
                                             records.at(i));
    }
    if (rc != SQLITE_OK) {
        inMemory_ = true;
        Log::Line("Prefs: cannot use " + path_ + " (preparing it: " + sqlite3_errmsg(db.get()) +
                  "); preferences are kept in memory for this run");
        SetProblem("the preferences file cannot be used");
        return;
    }
    DropStatements();
    db_ = std::move(db);
    select_ = std::move(select);
    upsert_ = std::move(upsert);
    begin_ = std::move(begin);
    commit_ = std::move(commit);
    recordStatements_ = std::move(records);
    const bool wasReadOnly = readOnly_;
    readOnly_ = outcome.readOnly;
    inMemory_ = false;

    const std::map<std::string, PrefValue> stored = LoadAll();
    onDisk_ = stored;
    walMode_ = !readOnly_ && InWalMode(db_.get());
    wal_ = walMode_ ? IdOf(path_ + "-wal") : std::nullopt;
    journalLost_ = false;
    std::vector<std::string> kept;
    AdoptRecords(afterWaiting, kept);
    if (afterWaiting) {
        // The game has been running on defaults: values it has not looked at yet are taken
        // from the file; values it has read and that differ are left stored as they are.
        for (const auto& [key, value] : stored) {
            if (NeverLowered(key) &&
                std::find(pending_.begin(), pending_.end(), key) != pending_.end()) {
                continue;  // the commit keeps the higher of the two
            }
            if (readBlind_.contains(key) && Find(values_, key) != std::optional<PrefValue>(value)) {
                keptStored_.insert(key);
                std::erase(pending_, key);
                kept.push_back(key);
            } else if (std::find(pending_.begin(), pending_.end(), key) == pending_.end()) {
                values_[key] = value;
            }
        }
        readBlind_.clear();
        if (!kept.empty()) {
            std::string names;
            for (const std::string& key : kept) {
                names += (names.empty() ? "'" : ", '") + key + "'";
            }
            Log::Line("Prefs: " + path_ +
                      " can be read again; this run started before it could, "
                      "so the stored " +
                      names +
                      " stay as they are and this run's changes to "
                      "them are not saved");
            SetProblem(
                "the preferences file was locked when the game started; this session's "
                "progress is not saved");
        }
    } else {
        for (const auto& [key, value] : stored) {
            if (std::find(pending_.begin(), pending_.end(), key) == pending_.end() &&
                !memoryOnly_.contains(key) && !keptStored_.contains(key)) {
                values_[key] = value;
            }
        }
    }
    if (readOnly_) {
        if (!wasReadOnly) {
            reportedFailures_.insert(SQLITE_READONLY);
            Log::Line("Prefs: " + path_ + " can only be read (" + outcome.reason +
                      "); changes are kept until it can be written");
        }
        SetProblem("the preferences file can only be read (" + outcome.reason + ")");
    } else if (NothingKept()) {
        SetProblem({});
    }
}

std::map<std::string, PrefValue> SqlitePrefsStore::LoadAll() const {
    std::map<std::string, PrefValue> out;
    Statement all;
    if (sqlite::Prepare(db_.get(), "SELECT key, value FROM prefs", all) != SQLITE_OK) {
        return out;
    }
    while (sqlite3_step(all.get()) == SQLITE_ROW) {
        const std::string key = sqlite::ColumnText(all.get(), 0);
        if (std::optional<PrefValue> value = Decode(key, all.get(), 1)) {
            out[key] = *value;
        }
    }
    return out;
}

SqlitePrefsStore::~SqlitePrefsStore() {
    opening_.reset();
    const sqlite::SleepBudget budget(kExitWait);
    if (journalLost_ && !NothingPending()) {
        framesSinceReopen_ = kReopenEveryFrames;
        TryReopen();
    }
    if (NothingPending() || !db_ || readOnly_) {
        if (!NothingPending()) {
            Log::Line("Prefs: " + std::to_string(PendingCount()) +
                      " changed values could not be saved to " + path_ + " (" + problem_ + ")");
        }
        return;
    }
    wait_.SetBudget(kExitWait);
    if (!Commit()) {
        Log::Line("Prefs: " + std::to_string(PendingCount()) +
                  " changed values could not be saved to " + path_ + " before exit (" + problem_ +
                  ")");
    }
}

std::optional<PrefValue> SqlitePrefsStore::ReadFile(const std::string& key, bool& ok) const {
    ok = false;
    if (!db_) {
        return std::nullopt;
    }
    sqlite3_stmt* const select = select_.get();
    const ResetOnExit reset(select);
    int rc = sqlite::BindKey(select, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(select);
    }
    if (rc == SQLITE_ROW) {
        ok = true;
        std::optional<PrefValue> value = Decode(key, select, 0);
        if (value) {
            onDisk_[key] = *value;
        } else {
            onDisk_.erase(key);
        }
        return value;
    }
    if (rc == SQLITE_DONE) {
        ok = true;
        onDisk_.erase(key);
        return std::nullopt;
    }
    ReportFailure(rc, "Prefs: could not read " + path_ + " (" + sqlite3_errmsg(db_.get()) +
                          "); answering from memory");
    return std::nullopt;
}

std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) const {
    const sqlite::SleepBudget budget(kFrameDeadline);
    const bool mine = memoryOnly_.contains(key) || keptStored_.contains(key) ||
                      std::find(pending_.begin(), pending_.end(), key) != pending_.end();
    if (mine || inMemory_) {
        return Find(values_, key);
    }
    if (!db_) {
        readBlind_.insert(key);
        return Find(values_, key);
    }
    bool ok = false;
    std::optional<PrefValue> value = ReadFile(key, ok);
    if (!ok) {
        return Find(values_, key);
    }
    if (value) {
        values_[key] = *value;
    } else {
        values_.erase(key);
    }
    return value;
}

std::optional<PrefValue> SqlitePrefsStore::Stored(const std::string& key) const {
    const sqlite::SleepBudget budget(kFrameDeadline);
    bool ok = false;
    std::optional<PrefValue> value = ReadFile(key, ok);
    return ok ? value : Find(onDisk_, key);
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
        values_[key] = value;
        std::erase(pending_, key);
        memoryOnly_.insert(key);
        ReportFailure(kNanKind, "Prefs: cannot store NaN ('" + key +
                                    "'); keeping it in memory for this run only");
        return;
    }
    Set(key, value);
}

void SqlitePrefsStore::Set(const std::string& key, PrefValue value) {
    values_[key] = value;
    if (keptStored_.contains(key)) {
        return;
    }
    memoryOnly_.erase(key);
    if (std::find(pending_.begin(), pending_.end(), key) == pending_.end()) {
        pending_.push_back(key);
    }
}

void SqlitePrefsStore::Flush() {
    const sqlite::SleepBudget budget(kFrameDeadline);
    if (opening_) {
        if (std::optional<OpenOutcome> outcome = opening_->Take()) {
            opening_.reset();
            Adopt(std::move(*outcome), /*afterWaiting=*/true);
        }
    }
    if (WalReplaced()) {
        JournalLost();                            // everything is pending again
        framesSinceReopen_ = kReopenEveryFrames;  // reopened at once, then at the usual pace
    }
    if (NothingPending()) {
        return;
    }
    if (readOnly_ || journalLost_) {
        TryReopen();
        return;
    }
    if (db_) {
        Commit();
    }
}

void SqlitePrefsStore::TryReopen() {
    if (++framesSinceReopen_ < kReopenEveryFrames) {
        return;
    }
    framesSinceReopen_ = 0;
    OpenOutcome outcome = sqlite::OpenPrefsFile(path_, wait_, /*atLaunch=*/false);
    if (outcome.kind == OpenOutcome::Kind::Ready && !outcome.readOnly) {
        Adopt(std::move(outcome), /*afterWaiting=*/false);
        Log::Line("Prefs: " + path_ + " can be written again");
        Commit();
    }
}

// The -wal was removed or replaced: this connection's commits since the last checkpoint are
// in a file no later launch reads. Closing it checkpoints them into the database where it
// can; everything this run knows is written again through a fresh connection all the same.
bool SqlitePrefsStore::JournalLost() {
    ReportFailure(kJournalGoneKind, "Prefs: the journal of " + path_ +
                                        " was removed or replaced; keeping changes until they "
                                        "are saved again");
    SetProblem("the preferences file's journal was removed");
    for (const auto& [key, value] : onDisk_) {
        if (std::find(pending_.begin(), pending_.end(), key) == pending_.end() &&
            !memoryOnly_.contains(key) && !keptStored_.contains(key)) {
            values_.try_emplace(key, value);
            pending_.push_back(key);
        }
    }
    for (const auto& [id, value] : recordsOnDisk_) {
        if (std::find(recordsPending_.begin(), recordsPending_.end(), id) ==
                recordsPending_.end() &&
            !recordsMemoryOnly_.contains(id) && !recordsKept_.contains(id)) {
            recordsSeen_.try_emplace(id, value);
            recordsPending_.push_back(id);
        }
    }
    DropStatements();
    db_.reset();
    journalLost_ = true;
    return false;
}

bool SqlitePrefsStore::Commit() {
    sqlite3* const db = db_.get();
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        // The open file was removed (or its folder): a commit would land in a file nobody
        // will ever open again.
        ReportFailure(kGoneKind,
                      "Prefs: " + path_ + " is gone; keeping changes until it can be saved again");
        SetProblem("the preferences file was removed");
        return false;
    }
    if (WalReplaced()) {
        return JournalLost();
    }
    int rc = sqlite3_step(begin_.get());
    sqlite3_reset(begin_.get());
    std::vector<std::string> raised;  // keys the file holds higher than this run's value
    if (rc == SQLITE_DONE) {
        rc = WritePending(raised);
        if (rc == SQLITE_DONE) {
            rc = WritePendingRecords();
        }
        if (rc == SQLITE_DONE) {
            rc = sqlite3_step(commit_.get());
            sqlite3_reset(commit_.get());
        }
    }
    if (rc == SQLITE_DONE) {
        if (walMode_ && !wal_) {
            wal_ = IdOf(path_ + "-wal");
        }
        for (const std::string& key : raised) {
            ReportOnce("raised:" + key, "Prefs: " + path_ + " holds a higher '" + key +
                                            "' than this run reached; it is kept");
            values_[key] = onDisk_.at(key);
        }
        for (const std::string& key : pending_) {
            onDisk_[key] = values_.at(key);
        }
        pending_.clear();
        for (const RecordId& id : recordsPending_) {
            if (const auto it = recordsSeen_.find(id); it != recordsSeen_.end()) {
                recordsOnDisk_[id] = it->second;
            } else {
                recordsOnDisk_.erase(id);
            }
        }
        recordsPending_.clear();
        ++commits_;
        if (!problem_.empty() && NothingKept()) {
            Log::Line("Prefs: saved to " + path_ + " again");
            reportedFailures_.clear();
            SetProblem({});
        }
        return true;
    }
    const std::string message = sqlite3_errmsg(db);
    // Never leave a transaction open, or every later write would wait for a commit that never
    // comes; the values stay pending for the next frame.
    if (sqlite3_get_autocommit(db) == 0) {
        sqlite::RunOnce(db, "ROLLBACK");
    }
    ReportFailure(rc & 0xff, "Prefs: could not save to " + path_ + " (" + message +
                                 "); trying again every frame");
    if (NothingKept()) {
        SetProblem(PlainReason(rc));
    }
    return false;
}

// Inside the commit's transaction, so what is read is what the write replaces.
int SqlitePrefsStore::WritePending(std::vector<std::string>& raised) {
    for (const std::string& key : pending_) {
        const PrefValue& value = values_.at(key);
        if (NeverLowered(key) && std::holds_alternative<int32_t>(value)) {
            bool ok = false;
            const std::optional<PrefValue> stored = ReadFile(key, ok);
            if (!ok) {
                return sqlite3_errcode(db_.get());
            }
            if (stored && std::holds_alternative<int32_t>(*stored) &&
                std::get<int32_t>(*stored) > std::get<int32_t>(value)) {
                raised.push_back(key);
                continue;
            }
        }
        sqlite3_stmt* const upsert = upsert_.get();
        const ResetOnExit reset(upsert);
        int rc = sqlite::BindKey(upsert, key);
        if (rc == SQLITE_OK) {
            rc = std::holds_alternative<int32_t>(value)
                     ? sqlite3_bind_int64(upsert, 2, std::get<int32_t>(value))
                     : sqlite3_bind_double(upsert, 2, static_cast<double>(std::get<float>(value)));
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(upsert);
        }
        if (rc != SQLITE_DONE) {
            return rc;
        }
    }
    return SQLITE_DONE;
}

void SqlitePrefsStore::DropStatements() {
    // Statements go before the connection they belong to.
    select_.reset();
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    recordStatements_ = {};
}

const sqlite::RecordStatements& SqlitePrefsStore::StatementsOf(const std::string& table) const {
    const auto it = std::find(kRecordTables.begin(), kRecordTables.end(), table);
    return recordStatements_.at(static_cast<std::size_t>(it - kRecordTables.begin()));
}

bool SqlitePrefsStore::RecordIsMine(const RecordId& id) const {
    return recordsMemoryOnly_.contains(id) || recordsKept_.contains(id) ||
           std::find(recordsPending_.begin(), recordsPending_.end(), id) != recordsPending_.end();
}

std::string RecordName(const std::pair<std::string, std::string>& id) {
    return id.first + "/" + id.second;
}

std::map<SqlitePrefsStore::RecordId, std::string> SqlitePrefsStore::LoadAllRecords() const {
    std::map<RecordId, std::string> out;
    for (sqlite::RecordRow& row : sqlite::ScanRecords(db_.get())) {
        out.insert_or_assign({std::move(row.table), std::move(row.key)}, std::move(row.value));
    }
    return out;
}

// As Adopt does for the preferences: what the file holds is taken where this run has not
// written, and after a wait at launch a record read while the file could not be read, and
// stored otherwise, is left as stored.
void SqlitePrefsStore::AdoptRecords(bool afterWaiting, std::vector<std::string>& kept) {
    const std::map<RecordId, std::string> stored = LoadAllRecords();
    for (const auto& [id, value] : stored) {
        if (afterWaiting && recordsReadBlind_.contains(id) &&
            Find(recordsSeen_, id) != std::optional<std::string>(value)) {
            recordsKept_.insert(id);
            std::erase(recordsPending_, id);
            kept.push_back("'" + RecordName(id) + "'");
        } else if (!RecordIsMine(id)) {
            recordsSeen_[id] = value;
        }
    }
    recordsOnDisk_ = stored;
    if (afterWaiting) {
        recordsReadBlind_.clear();
    }
}

std::optional<std::string> SqlitePrefsStore::DecodeRecord(const RecordId& id, sqlite3_stmt* row,
                                                          int column) const {
    const std::string name = RecordName(id);
    if (sqlite3_column_type(row, column) != SQLITE_TEXT) {
        ReportOnce("record:" + name,
                   "Prefs: record '" + name + "' holds no text; treating it as missing");
        return std::nullopt;
    }
    const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(row, column));
    if (bytes > kMaxRecordBytes) {
        ReportOnce("record:" + name, "Prefs: record '" + name + "' holds " + std::to_string(bytes) +
                                         " bytes, more than a record " +
                                         "may; treating it as missing");
        return std::nullopt;
    }
    return sqlite::ColumnText(row, column);
}

std::optional<std::string> SqlitePrefsStore::ReadRecord(const RecordId& id, bool& ok) const {
    ok = false;
    if (!db_) {
        return std::nullopt;
    }
    sqlite3_stmt* const select = StatementsOf(id.first).select.get();
    int rc = SQLITE_DONE;  // a read-only file from before records holds none
    std::optional<std::string> value;
    if (select != nullptr) {
        const ResetOnExit reset(select);
        rc = sqlite::BindKey(select, id.second);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(select);
        }
        if (rc == SQLITE_ROW) {
            value = DecodeRecord(id, select, 0);
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ReportFailure(rc, "Prefs: could not read " + path_ + " (" + sqlite3_errmsg(db_.get()) +
                              "); answering from memory");
        return std::nullopt;
    }
    ok = true;
    if (value) {
        recordsOnDisk_[id] = *value;
    } else {
        recordsOnDisk_.erase(id);
    }
    return value;
}

std::optional<std::string> SqlitePrefsStore::GetText(const std::string& table,
                                                     const std::string& key) const {
    CheckTable(table);
    const sqlite::SleepBudget budget(kFrameDeadline);
    const RecordId id{table, key};
    if (RecordIsMine(id) || inMemory_) {
        return Find(recordsSeen_, id);
    }
    if (!db_) {
        recordsReadBlind_.insert(id);
        return Find(recordsSeen_, id);
    }
    bool ok = false;
    std::optional<std::string> value = ReadRecord(id, ok);
    if (!ok) {
        return Find(recordsSeen_, id);
    }
    if (value) {
        recordsSeen_[id] = *value;
    } else {
        recordsSeen_.erase(id);
    }
    return value;
}

void SqlitePrefsStore::SetText(const std::string& table, const std::string& key,
                               std::string value) {
    PutRecord(table, key, std::move(value));
}

void SqlitePrefsStore::EraseText(const std::string& table, const std::string& key) {
    PutRecord(table, key, std::nullopt);
}

void SqlitePrefsStore::PutRecord(const std::string& table, const std::string& key,
                                 std::optional<std::string> value) {
    CheckTable(table);
    const RecordId id{table, key};
    const std::size_t bytes = value ? value->size() : 0;
    if (value) {
        recordsSeen_.insert_or_assign(id, std::move(*value));
    } else {
        recordsSeen_.erase(id);
    }
    if (recordsKept_.contains(id)) {
        return;
    }
    if (bytes > kMaxRecordBytes) {
        // A later launch would read it as missing; the file keeps what it holds.
        std::erase(recordsPending_, id);
        recordsMemoryOnly_.insert(id);
        ReportFailure(kRecordTooLargeKind,
                      "Prefs: record '" + RecordName(id) + "' is " + std::to_string(bytes) +
                          " bytes, more than a record may hold; keeping it in memory for this "
                          "run only");
        return;
    }
    recordsMemoryOnly_.erase(id);
    if (std::find(recordsPending_.begin(), recordsPending_.end(), id) == recordsPending_.end()) {
        recordsPending_.push_back(id);
    }
}

std::vector<std::string> SqlitePrefsStore::TextKeys(const std::string& table) const {
    CheckTable(table);
    const sqlite::SleepBudget budget(kFrameDeadline);
    std::set<std::string> keys;
    bool fromFile = false;
    if (db_ && !inMemory_) {
        sqlite3_stmt* const all = StatementsOf(table).keys.get();
        int rc = SQLITE_DONE;
        if (all != nullptr) {
            const ResetOnExit reset(all);
            rc = sqlite3_bind_int64(all, 1, static_cast<sqlite3_int64>(kMaxRecordBytes));
            if (rc == SQLITE_OK) {
                while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
                    if (sqlite3_column_type(all, 0) == SQLITE_TEXT) {
                        keys.insert(sqlite::ColumnText(all, 0));
                    }
                }
            }
        }
        fromFile = rc == SQLITE_DONE;
        if (!fromFile) {
            keys.clear();
            ReportFailure(rc, "Prefs: could not read " + path_ + " (" + sqlite3_errmsg(db_.get()) +
                                  "); answering from memory");
        }
    }
    if (!fromFile) {
        for (const auto* known : {&recordsOnDisk_, &recordsSeen_}) {
            for (const auto& [id, value] : *known) {
                if (id.first == table) {
                    keys.insert(id.second);
                }
            }
        }
    }
    // This run's own writes stand over what the file holds.
    const auto mine = [&](const RecordId& id) {
        if (id.first != table) {
            return;
        }
        if (recordsSeen_.contains(id)) {
            keys.insert(id.second);
        } else {
            keys.erase(id.second);
        }
    };
    std::for_each(recordsPending_.begin(), recordsPending_.end(), mine);
    std::for_each(recordsMemoryOnly_.begin(), recordsMemoryOnly_.end(), mine);
    std::for_each(recordsKept_.begin(), recordsKept_.end(), mine);
    return {keys.begin(), keys.end()};
}

// Inside the commit's transaction, after the preferences.
int SqlitePrefsStore::WritePendingRecords() {
    for (const RecordId& id : recordsPending_) {
        const sqlite::RecordStatements& statements = StatementsOf(id.first);
        const auto value = recordsSeen_.find(id);
        const bool erase = value == recordsSeen_.end();
        sqlite3_stmt* const statement = erase ? statements.erase.get() : statements.upsert.get();
        if (statement == nullptr) {
            return SQLITE_READONLY;  // only a read-only connection lacks them
        }
        const ResetOnExit reset(statement);
        int rc = sqlite::BindKey(statement, id.second);
        if (rc == SQLITE_OK && !erase) {
            rc = sqlite3_bind_text64(statement, 2, value->second.data(), value->second.size(),
                                     SQLITE_STATIC, SQLITE_UTF8);
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
        }
        if (rc != SQLITE_DONE) {
            return rc;
        }
    }
    return SQLITE_DONE;
}

PrefsStatus SqlitePrefsStore::Status() const {
    PrefsStatus status;
    status.mode = inMemory_ || (!db_) ? PrefsStatus::Mode::Memory
                  : readOnly_         ? PrefsStatus::Mode::ReadOnly
                                      : PrefsStatus::Mode::File;
    status.problem = problem_;
    for (const std::string& key : pending_) {
        status.pending.emplace_back(key, values_.at(key));
    }
    for (const std::set<std::string>* kept : {&memoryOnly_, &keptStored_}) {
        for (const std::string& key : *kept) {
            if (const auto value = Find(values_, key)) {
                status.pending.emplace_back(key, *value);
            }
        }
    }
    status.pendingRecords =
        recordsPending_.size() + recordsMemoryOnly_.size() + recordsKept_.size();
    status.commits = commits_;
    return status;
}

void SqlitePrefsStore::SetProblem(std::string problem) {
    problem_ = std::move(problem);
}

void SqlitePrefsStore::ReportFailure(int kind, const std::string& line) const {
    if (reportedFailures_.insert(kind).second) {
        Log::Line(line);
    }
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

namespace {
std::unique_ptr<PrefsStore> InMemory(const std::string& path, const std::string& reason) {
    Log::Line("Prefs: cannot use " + path + " (" + reason +
              "); preferences are kept in memory for this run");
    return std::make_unique<MemoryPrefsStore>("the preferences file cannot be used (" + reason +
                                              ")");
}
}  // namespace

std::unique_ptr<PrefsStore> OpenSqlitePrefs(const std::string& path) {
    if (path.empty()) {
        Log::Line("Prefs: no preferences file named; preferences are kept in memory for this run");
        return std::make_unique<MemoryPrefsStore>("no preferences file is named");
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
    auto store = std::make_unique<SqlitePrefsStore>(name);
    store->Open();
    return store;
}

std::string ForeignPrefsFile(const std::string& path) {
    std::error_code ec;
    const fs::path file = fs::absolute(path, ec);
    return ec ? std::string() : sqlite::ForeignFileReason(file.string());
}

}  // namespace engine
