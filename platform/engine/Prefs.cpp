/*
 * Implements the typed reads and in-memory records that stores inherit, and a store held wholly in
 * memory. Typed reads go through the virtual Get, so each store's own lookup supplies the value.
 * Record calls check the table name first, then work on a map of maps that gains a table at its
 * first write. The memory store keeps the order of first writes beside its values, and Status
 * lists pending values in that order.
 */
#include "platform/engine/Prefs.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Log.h"

namespace engine {

int32_t PrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const std::optional<PrefValue> value = Get(key);
    if (!value) {
        return defaultValue;
    }
    // The variant is never converted: a stored 2.0f does not read as 2.
    if (const int32_t* i = std::get_if<int32_t>(&*value)) {
        return *i;
    }
    ReportOnce("type:" + key,
               "Prefs: '" + key + "' holds a float, not an integer; reading the default");
    return defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    const std::optional<PrefValue> value = Get(key);
    if (!value) {
        return defaultValue;
    }
    if (const float* f = std::get_if<float>(&*value)) {
        return *f;
    }
    // GetInt uses the same tag, so a key misread both ways still gets one line per store.
    ReportOnce("type:" + key,
               "Prefs: '" + key + "' holds an integer, not a float; reading the default");
    return defaultValue;
}

void PrefsStore::ReportOnce(const std::string& what, const std::string& line) const {
    // The insert reports true only for a tag not seen before.
    if (reported_.insert(what).second) {
        Log::Line(line);
    }
}

void PrefsStore::CheckTable(const std::string& table) {
    if (std::find(kRecordTables.begin(), kRecordTables.end(), table) == kRecordTables.end()) {
        throw std::invalid_argument("Prefs: no record table named '" + table + "'");
    }
}

std::optional<std::string> PrefsStore::GetText(const std::string& table,
                                               const std::string& key) const {
    CheckTable(table);
    const auto t = records_.find(table);
    if (t == records_.end()) {
        return std::nullopt;
    }
    const auto it = t->second.find(key);
    if (it == t->second.end()) {
        return std::nullopt;
    }
    return it->second;
}

void PrefsStore::SetText(const std::string& table, const std::string& key, std::string value) {
    CheckTable(table);
    // The check above matters here, because operator[] would create a table under whatever name it
    // is given.
    records_[table].insert_or_assign(key, std::move(value));
}

void PrefsStore::EraseText(const std::string& table, const std::string& key) {
    CheckTable(table);
    const auto t = records_.find(table);
    if (t != records_.end()) {
        // Erasing a missing key does nothing.
        t->second.erase(key);
    }
}

std::vector<std::string> PrefsStore::TextKeys(const std::string& table) const {
    CheckTable(table);
    std::vector<std::string> keys;
    const auto t = records_.find(table);
    if (t != records_.end()) {
        for (const auto& [key, value] : t->second) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::size_t PrefsStore::RecordCount() const {
    std::size_t count = 0;
    for (const auto& [table, records] : records_) {
        count += records.size();
    }
    return count;
}

const char* ModeName(PrefsStatus::Mode mode) {
    switch (mode) {
        case PrefsStatus::Mode::File:
            return "file";
        case PrefsStatus::Mode::ReadOnly:
            return "read-only";
        case PrefsStatus::Mode::Memory:
            return "memory";
    }
    // Reached only by a value outside the enum.
    return "memory";
}

const std::string& PrefsStore::Problem() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    return kNone;
}

void MemoryPrefsStore::Put(const std::string& key, PrefValue value) {
    // True only for a new key, so a rewrite keeps its first place: writing a, b, a leaves the
    // order a, b.
    if (values_.insert_or_assign(key, value).second) {
        order_.push_back(key);
    }
}

std::optional<PrefValue> MemoryPrefsStore::Stored(const std::string& key) const {
    // A fallback has no file: nothing is stored. A test double stands for one.
    return problem_.empty() ? Get(key) : std::nullopt;
}

PrefsStatus MemoryPrefsStore::Status() const {
    PrefsStatus status;
    status.mode = PrefsStatus::Mode::Memory;
    status.problem = problem_;
    if (!problem_.empty()) {
        for (const std::string& key : order_) {
            // The lookup can't throw: Put enters each key in both containers and nothing removes
            // one.
            status.pending.emplace_back(key, values_.at(key));
        }
        status.pendingRecords = RecordCount();
    }
    return status;
}

std::optional<PrefValue> MemoryPrefsStore::Get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace engine
