/*
 * Copies a preferences database, reads its rows into typed optional values, and separately judges
 * whether such values make sense. Reading goes in stages: copy, open, integrity check, row scan.
 * The first of the later three to fail puts its reason in `problem` and returns with `intact`
 * still false, so look at `intact` first: a scan that stops halfway leaves the values already read
 * in place.
 */
#include "tests/faults/StoredPrefs.h"

#include <sqlite3.h>
#include <filesystem>
#include <memory>

namespace wordloop::player {
namespace {

namespace fs = std::filesystem;

// Locals are destroyed in reverse order, so both statements are finalised before this runs;
// sqlite3_close refuses a connection that still has open statements.
struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

}  // namespace

StoredPrefs ReadStoredPrefs(const std::string& path, const std::string& scratch) {
    StoredPrefs out;
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    if (!fs::exists(path)) {
        out.intact = true;
        return out;
    }
    const std::string copy = (fs::path(scratch) / "prefs.sqlite3").string();
    // Looked at on the original, before the copy is opened. An empty journal holds nothing to roll
    // back and does not count.
    out.journalLeft = fs::exists(path + "-journal") && fs::file_size(path + "-journal") > 0;
    // SQLite finds a journal by the database path plus a suffix, so the copies must keep the same
    // suffixes to be recovered.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        if (fs::exists(path + suffix)) {
            fs::copy_file(path + suffix, copy + suffix, fs::copy_options::overwrite_existing);
        }
    }
    sqlite3* raw = nullptr;
    // Opened for writing because rolling back a journal changes the database file.
    const int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, CloseDb> db(raw);
    if (rc != SQLITE_OK) {
        out.problem = std::string("cannot open: ") + sqlite3_errstr(rc);
        return out;
    }
    sqlite3_stmt* rawCheck = nullptr;
    sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &rawCheck, nullptr);
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> check(rawCheck);
    if (check == nullptr || sqlite3_step(check.get()) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok") {
        out.problem = std::string("integrity check fails: ") + sqlite3_errmsg(db.get());
        return out;
    }
    sqlite3_stmt* rawRead = nullptr;
    sqlite3_prepare_v2(db.get(), "SELECT key, value, typeof(value) FROM prefs", -1, &rawRead,
                       nullptr);
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> read(rawRead);
    if (read == nullptr) {
        out.problem = std::string("no prefs table: ") + sqlite3_errmsg(db.get());
        return out;
    }
    int step = 0;
    while ((step = sqlite3_step(read.get())) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 2));
        // A known key stored under the other number type matches no branch below: a `level` of
        // type real ends as an unexpected entry.
        const bool isInt = type == "integer";
        const bool isReal = type == "real";
        const auto i = static_cast<int32_t>(sqlite3_column_int64(read.get(), 1));
        const auto f = static_cast<float>(sqlite3_column_double(read.get(), 1));
        if (key == "level" && isInt) {
            out.values.level = i;
        } else if (key == "tutorial_completed" && isInt) {
            out.values.tutorialCompleted = i;
        } else if (key == "interst_counter" && isInt) {
            out.values.interstCounter = i;
        } else if (key == "music_value" && isReal) {
            out.values.musicValue = f;
        } else if (key == "sound_value" && isReal) {
            out.values.soundValue = f;
        } else {
            out.problem = "unexpected entry '" + key + "' of type " + type;
            return out;
        }
    }
    // The loop also ends on an error code; only SQLITE_DONE shows that every row was seen.
    if (step != SQLITE_DONE) {
        out.problem = std::string("reading fails: ") + sqlite3_errmsg(db.get());
        return out;
    }
    out.intact = true;
    return out;
}

std::string CheckPlausible(const PrefsView& p) {
    if (p.level && *p.level < 1) {
        return "level " + std::to_string(*p.level);
    }
    if (p.tutorialCompleted && *p.tutorialCompleted != 0 && *p.tutorialCompleted != 1) {
        return "tutorial flag " + std::to_string(*p.tutorialCompleted);
    }
    if (p.interstCounter && (*p.interstCounter < 0 || *p.interstCounter > 4)) {
        return "interstitial counter " + std::to_string(*p.interstCounter);
    }
    for (const auto& v : {p.musicValue, p.soundValue}) {
        // The negated range also catches NaN, which fails both comparisons.
        if (v && !(*v >= 0.0f && *v <= 1.0f)) {
            return "volume " + std::to_string(*v);
        }
    }
    return {};
}

}  // namespace wordloop::player
