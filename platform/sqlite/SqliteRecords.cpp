/*
 * Builds the record tables, prepares the statements that read and write them, and gathers their
 * rows for a salvage. A statement can only be prepared against a table that exists, so a writable
 * connection needs CreateRecordTables before PrepareRecordStatements, while a read-only one is
 * checked with TableExists instead. Failures come back as SQLite result codes, except in
 * ScanRecords, which keeps what it could read.
 */
#include "platform/sqlite/SqliteRecords.h"

#include "platform/engine/Prefs.h"

namespace engine::sqlite {

namespace {

// `table` is always one of kRecordTables, never text from outside.
int PrepareOn(sqlite3* db, std::string_view table, const std::string& before,
              const std::string& after, Statement& out) {
    // A bound parameter can stand for a value but not for a table name, so the name has to be
    // joined into the text.
    const std::string sql = before + std::string(table) + after;
    return Prepare(db, sql.c_str(), out);
}

}  // namespace

int CreateRecordTables(sqlite3* db) {
    for (const std::string_view table : kRecordTables) {
        const std::string sql = "CREATE TABLE IF NOT EXISTS " + std::string(table) +
                                " (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID";
        // The first failure ends the loop; IF NOT EXISTS lets a later call go over the tables
        // already made.
        if (const int rc = RunOnce(db, sql.c_str()); rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

bool TableExists(sqlite3* db, std::string_view table) {
    Statement find;
    if (Prepare(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1", find) !=
        SQLITE_OK) {
        // A failed lookup counts as a missing table.
        return false;
    }
    return BindKey(find.get(), std::string(table)) == SQLITE_OK &&
           sqlite3_step(find.get()) == SQLITE_ROW;
}

int PrepareRecordStatements(sqlite3* db, std::string_view table, bool readOnly,
                            RecordStatements& out) {
    out = {};
    // Preparing a SELECT on a missing table would fail, and a read-only connection cannot create
    // it, so all four statements stay empty and the result is still SQLITE_OK.
    if (readOnly && !TableExists(db, table)) {
        return SQLITE_OK;
    }
    int rc = PrepareOn(db, table, "SELECT value FROM ", " WHERE key = ?1", out.select);
    // The cast makes length() count bytes instead of characters: in UTF-8 "é" is one character but
    // two bytes.
    if (rc == SQLITE_OK) {
        // Only the keys whose values read as records: ?1 is kMaxRecordBytes.
        rc = PrepareOn(db, table, "SELECT key FROM ",
                       " WHERE typeof(value) = 'text' AND length(CAST(value AS BLOB)) <= ?1 "
                       "ORDER BY key",
                       out.keys);
    }

    if (rc == SQLITE_OK && !readOnly) {
        rc = PrepareOn(db, table, "INSERT INTO ",
                       " (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       out.upsert);
    }
    if (rc == SQLITE_OK && !readOnly) {
        rc = PrepareOn(db, table, "DELETE FROM ", " WHERE key = ?1", out.erase);
    }
    return rc;
}

std::vector<RecordRow> ScanRecords(sqlite3* db) {
    std::vector<RecordRow> rows;
    if (db == nullptr) {
        return rows;
    }
    for (const std::string_view table : kRecordTables) {
        Statement scan;
        // One table that is missing or damaged does not keep the others from being scanned.
        if (PrepareOn(db, table, "SELECT key, value FROM ", "", scan) != SQLITE_OK) {
            continue;
        }
        // The loop ends on an error just as it does after the last row, and the rows gathered so
        // far are kept.
        while (sqlite3_step(scan.get()) == SQLITE_ROW) {
            // Types are checked before any text is fetched, because SQLite would otherwise convert
            // a number to text. A value of exactly kMaxRecordBytes is kept, as in the `keys`
            // statement.
            if (sqlite3_column_type(scan.get(), 0) != SQLITE_TEXT ||
                sqlite3_column_type(scan.get(), 1) != SQLITE_TEXT ||
                static_cast<std::size_t>(sqlite3_column_bytes(scan.get(), 1)) > kMaxRecordBytes) {
                continue;
            }
            rows.push_back(
                {std::string(table), ColumnText(scan.get(), 0), ColumnText(scan.get(), 1)});
        }
    }
    return rows;
}

}  // namespace engine::sqlite
