#pragma once
// The record tables beside `prefs`, one per name in kRecordTables, each
//   CREATE TABLE <name> (key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID
// Table names come only from kRecordTables and are the only text ever put into SQL; keys and
// values are always bound.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Prefs.h"
#include "platform/sqlite/SqliteHandles.h"

namespace engine::sqlite {

// Makes every record table that is missing.
int CreateRecordTables(sqlite3* db);

bool TableExists(sqlite3* db, std::string_view table);

// The statements of one record table on one connection.
struct RecordStatements {
    Statement select;  // value by key
    Statement keys;    // every key with a readable value, sorted; bind kMaxRecordBytes to ?1
    Statement upsert;  // only when the file can be written
    Statement erase;
};

// Only `select` and `keys` when `readOnly`; nothing for a table the file does not hold yet
// (a read-only file from before records), which then reads as empty.
int PrepareRecordStatements(sqlite3* db, std::string_view table, bool readOnly,
                            RecordStatements& out);

struct RecordRow {
    std::string table;
    std::string key;
    std::string value;
};

// Every row of every record table in `db` whose key and value are text, up to the first page
// that cannot be read: what a salvage can keep.
std::vector<RecordRow> ScanRecords(sqlite3* db);

}  // namespace engine::sqlite
