/*
 * Puts queues in front of the page's local storage. A setter only changes a queue, a getter
 * searches the queues before it asks the page, and Flush empties the queues into storage,
 * preferences ahead of records. The mode decides how far a call gets: outside mode File, Flush
 * returns before it writes, so the queues themselves hold the visit's changed values. Const reads
 * can change state too: they note old items for Flush to move, and turn the store read-only when
 * the page cannot be read.
 */
#include "platform/web/LocalStoragePrefs.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/web/PageStorage.h"
#include "platform/web/PrefCodec.h"

namespace engine::web {
namespace {

constexpr const char* kFullProblem = "the browser's storage is full";
constexpr const char* kRefusedProblem = "the browser refuses to store anything for this page";
constexpr const char* kUnreadableProblem =
    "the browser's storage could not be read, so nothing is saved until the page is reloaded";
constexpr const char* kOffProblem = "the browser's storage is switched off for this page";
constexpr const char* kOtherTabProblem = "Wordloop is open in another tab";

// Text from the page: `get` fills a buffer of the given size and returns the text's length, or
// below 0 when there is none (-2: storage cannot be read).
template <typename Get>
std::optional<std::string> ReadFromPage(const Get& get, bool& unreadable) {
    // The page copies the text only when it fits with its terminator, and reports the full length
    // either way. A text of 100 bytes gets 100 back from the first call, which is not below 64;
    // the buffer grows to 101 and the second call copies it.
    std::vector<char> buf(64);
    for (;;) {
        const int n = get(buf.data(), static_cast<int>(buf.size()));
        if (n < 0) {
            // Written only when there is no text, so the caller sets it to false beforehand.
            unreadable = n == -2;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(n) < buf.size()) {
            return std::string(buf.data(), static_cast<std::size_t>(n));
        }
        buf.resize(static_cast<std::size_t>(n) + 1);
    }
}

// The item's text; nullopt when missing or unreadable (`unreadable` tells which).
std::optional<std::string> ReadItem(const std::string& name, bool& unreadable) {
    return ReadFromPage(
        [&](char* buf, int cap) { return page::StorageGet(name.c_str(), buf, cap); }, unreadable);
}

// For log lines and report keys only; the item in storage is named by RecordItemName, which
// escapes the key.
std::string RecordName(const std::pair<std::string, std::string>& id) {
    return id.first + "/" + id.second;
}

std::string Prefixed(const std::string& key) {
    return LocalStoragePrefs::kPrefix + key;
}

}  // namespace

// Mode Memory is final: TurnReadOnly leaves it alone, reads skip the page, and Flush returns
// early, so what is set stays in the queues and is served from there.
LocalStoragePrefs::LocalStoragePrefs() {
    if (page::StorageAvailable() == 0) {
        mode_ = PrefsStatus::Mode::Memory;
        problem_ = kOffProblem;
        Log::Line(
            "Prefs: the page's local storage cannot be used; settings and progress last only "
            "until the page closes");
    }
}

void LocalStoragePrefs::TurnReadOnly(std::string problem) const {
    // Only the first reason counts: once the store has left mode File, a later failure neither
    // replaces the problem nor logs again.
    if (mode_ != PrefsStatus::Mode::File) {
        return;
    }
    mode_ = PrefsStatus::Mode::ReadOnly;
    problem_ = std::move(problem);
    // Uses the member, since the parameter has been moved from.
    Log::Line("Prefs: " + problem_ + "; changed values last only until the page closes");
}

std::optional<std::string> LocalStoragePrefs::ReadText(const std::string& key) const {
    if (mode_ == PrefsStatus::Mode::Memory) {
        return std::nullopt;
    }
    bool unreadable = false;
    // The prefixed item wins; the bare one is looked up only when this read says the prefixed item
    // is missing, not when storage failed.
    if (std::optional<std::string> text = ReadItem(Prefixed(key), unreadable)) {
        return text;
    }
    if (!unreadable) {
        // An older version kept its values under the bare key; a bare item this store cannot
        // decode belongs to someone else on this origin.
        std::optional<std::string> old = ReadItem(key, unreadable);
        if (old && DecodePref(*old)) {
            // A key may be read many times before the next Flush, yet needs moving once.
            if (std::find(toMove_.begin(), toMove_.end(), key) == toMove_.end()) {
                toMove_.push_back(key);
            }
            return old;
        }
    }
    if (unreadable) {
        TurnReadOnly(kUnreadableProblem);
    }
    return std::nullopt;
}

// Passes over the queue: this is what storage holds, which differs from Get while a change waits
// to be written.
std::optional<PrefValue> LocalStoragePrefs::Stored(const std::string& key) const {
    const std::optional<std::string> text = ReadText(key);
    if (!text) {
        return std::nullopt;
    }
    std::optional<PrefValue> value = DecodePref(*text);
    // Text that does not decode reads as missing but stays in storage until a new value is written
    // over it; the log gets at most 40 bytes of it.
    if (!value) {
        ReportOnce("bad:" + key, "Prefs: the stored value of '" + key + "' is not understood ('" +
                                     text->substr(0, 40) + "'); reading the default");
    }
    return value;
}

std::optional<PrefValue> LocalStoragePrefs::Get(const std::string& key) const {
    for (const auto& [pendingKey, value] : pending_) {
        if (pendingKey == key) {
            return value;
        }
    }
    return Stored(key);
}

// An entry that is overwritten keeps its place in the queue, unlike a record, which PutRecord
// moves to the end.
void LocalStoragePrefs::Put(const std::string& key, const PrefValue& value) {
    for (auto& [pendingKey, pendingValue] : pending_) {
        if (pendingKey == key) {
            pendingValue = value;  // a slider's drag: one write of its last value
            return;
        }
    }
    pending_.emplace_back(key, value);
}

// Copies first and removes second, so a refused copy leaves the old value where ReadText still
// finds it. A key leaves the list only after both steps were passed.
void LocalStoragePrefs::MoveOldItems() {
    while (!toMove_.empty()) {
        const std::string key = toMove_.front();
        bool unreadable = false;
        const std::optional<std::string> old = ReadItem(key, unreadable);
        const std::optional<std::string> current = ReadItem(Prefixed(key), unreadable);
        if (unreadable) {
            return;
        }
        // With a prefixed item already there, nothing is copied: that value is the newer one, and
        // the bare item is just dropped below.
        if (old && !current && page::StorageSet(Prefixed(key).c_str(), old->c_str()) != 0) {
            return;  // storage full: the bare item still holds it; tried again later
        }
        if (old && DecodePref(*old)) {
            page::StorageRemove(key.c_str());
        }
        toMove_.erase(toMove_.begin());
    }
}

void LocalStoragePrefs::Flush() {
    // Asked before the first write of each flush, so a tab that has lost the game does not write
    // over the values of the one that runs it.
    if (mode_ == PrefsStatus::Mode::File && page::StoreOwned() == 0) {
        TurnReadOnly(kOtherTabProblem);
    }
    if (mode_ != PrefsStatus::Mode::File) {
        return;
    }
    MoveOldItems();
    bool wrote = false;
    while (!pending_.empty()) {
        const auto& [key, value] = pending_.front();
        const int result = page::StorageSet(Prefixed(key).c_str(), EncodePref(value).c_str());
        if (result != 0) {
            // Stops at the first refusal instead of trying the next entry; this one stays at the
            // front, which keeps the order for the next flush.
            SayRefused(result);
            break;
        }
        // A value moved from an older version's item is superseded now.
        toMove_.erase(std::remove(toMove_.begin(), toMove_.end(), key), toMove_.end());
        // The names key and value refer into this entry, so they must not be used after the erase.
        pending_.erase(pending_.begin());
        wrote = true;
    }
    // The frame's records follow its preferences, once those are all written.
    if (pending_.empty() && !pendingRecords_.empty()) {
        // The call stands on the left of the || so that it runs even when a preference was already
        // written.
        wrote = WriteRecords() || wrote;
    }
    // Counts flushes that stored something, not single writes: three preferences and a record in
    // one flush add 1. Moving old items does not count.
    if (wrote) {
        ++commits_;
    }
    // Only mode File gets this far, so the problem can only be a refusal from SayRefused, and
    // empty queues mean it is over.
    if (!hasPending() && !problem_.empty()) {
        problem_.clear();
        Log::Line("Prefs: the browser's storage takes changes again; everything is saved");
    }
}

PrefsStatus LocalStoragePrefs::Status() const {
    PrefsStatus status;
    status.mode = mode_;
    status.problem = problem_;
    status.pending = pending_;
    // Includes queued erasures and the records too large to store, which no flush will ever write.
    status.pendingRecords = pendingRecords_.size() + memoryOnly_.size();
    status.commits = commits_;
    return status;
}

void LocalStoragePrefs::SayRefused(int result) {
    const std::string problem = result == 1 ? kFullProblem : kRefusedProblem;
    // A refused write is tried again at every flush; logging only a changed problem keeps that
    // from repeating the line each time.
    if (problem_ != problem) {
        problem_ = problem;
        Log::Line("Prefs: " + problem_ +
                  "; changed values are kept and saved as soon as "
                  "it takes them");
    }
}

bool LocalStoragePrefs::WriteRecords() {
    bool wrote = false;
    while (!pendingRecords_.empty()) {
        const auto& [id, value] = pendingRecords_.front();
        const std::string name = RecordItemName(kPrefix, id.first, id.second);
        // Removal answers 0 or 1; doubling turns its failure into 2, which SayRefused reports as a
        // refusal and not as full storage.
        const int result = value ? page::StorageSet(name.c_str(), EncodeRecord(*value).c_str())
                                 : page::StorageRemove(name.c_str()) * 2;
        if (result != 0) {
            SayRefused(result);
            break;
        }
        pendingRecords_.erase(pendingRecords_.begin());
        wrote = true;
    }
    // True when at least one record was written or erased, even if a later one was refused; Flush
    // needs this for its commit count.
    return wrote;
}

std::optional<std::string> LocalStoragePrefs::ReadRecord(const RecordId& id) const {
    if (mode_ == PrefsStatus::Mode::Memory) {
        return std::nullopt;
    }
    bool unreadable = false;
    const std::optional<std::string> text =
        ReadItem(RecordItemName(kPrefix, id.first, id.second), unreadable);
    if (unreadable) {
        TurnReadOnly(kUnreadableProblem);
    }
    if (!text) {
        return std::nullopt;
    }
    std::optional<std::string> value = DecodeRecord(*text);
    // The limit is checked on the decoded value, the same measure PutRecord uses, so a record that
    // was accepted there is not turned away here for its size.
    if (!value || value->size() > kMaxRecordBytes) {
        ReportOnce("record:" + RecordName(id), "Prefs: the stored record '" + RecordName(id) +
                                                   "' is not understood ('" + text->substr(0, 40) +
                                                   "'); reading it as missing");
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> LocalStoragePrefs::GetText(const std::string& table,
                                                      const std::string& key) const {
    CheckTable(table);
    const RecordId id{table, key};
    // A queued erase returns its nullopt here, which hides the item that storage still holds.
    for (const auto& [pendingId, value] : pendingRecords_) {
        if (pendingId == id) {
            return value;
        }
    }
    if (const auto kept = memoryOnly_.find(id); kept != memoryOnly_.end()) {
        return kept->second;
    }
    return ReadRecord(id);
}

void LocalStoragePrefs::SetText(const std::string& table, const std::string& key,
                                std::string value) {
    PutRecord(table, key, std::move(value));
}

void LocalStoragePrefs::EraseText(const std::string& table, const std::string& key) {
    PutRecord(table, key, std::nullopt);
}

void LocalStoragePrefs::PutRecord(const std::string& table, const std::string& key,
                                  std::optional<std::string> value) {
    CheckTable(table);
    RecordId id{table, key};
    // Together with the next line this keeps an id in at most one of the two places, so no older
    // value can surface in a read or be written later.
    std::erase_if(pendingRecords_, [&](const auto& pending) { return pending.first == id; });
    memoryOnly_.erase(id);
    if (value && value->size() > kMaxRecordBytes) {
        // A later visit would read it as missing; storage keeps what it holds.
        ReportOnce("too large:" + RecordName(id),
                   "Prefs: the record '" + RecordName(id) + "' is " +
                       std::to_string(value->size()) +
                       " bytes, more than a record may hold; keeping it until the page closes");
        // Moved only now, because the message above still needed both.
        memoryOnly_.emplace(std::move(id), std::move(*value));
        return;
    }
    // Last of the queue: the frame's writes land in the order they were made.
    pendingRecords_.emplace_back(std::move(id), std::move(value));
}

std::vector<std::string> LocalStoragePrefs::TextKeys(const std::string& table) const {
    CheckTable(table);
    std::set<std::string> keys;
    if (mode_ != PrefsStatus::Mode::Memory) {
        const std::string itemPrefix = RecordItemPrefix(kPrefix, table);
        bool unreadable = false;
        const std::optional<std::string> names = ReadFromPage(
            [&](char* buf, int cap) { return page::StorageNames(itemPrefix.c_str(), buf, cap); },
            unreadable);
        if (unreadable) {
            TurnReadOnly(kUnreadableProblem);
        }
        std::size_t start = 0;
        while (names && start < names->size()) {
            // The last name has no line break after it, so npos is cut to the text's length. For
            // two names of 16 bytes, end is 16 and then 33; start becomes 34, past the end, and
            // the loop stops.
            const std::size_t end = std::min(names->find('\n', start), names->size());
            const std::optional<std::string> key =
                RecordKeyOfItem(itemPrefix, std::string_view(*names).substr(start, end - start));
            // Only records that read as records.
            if (key && ReadRecord({table, *key})) {
                keys.insert(*key);
            }
            start = end + 1;
        }
    }
    // Laid over the stored keys so that the list agrees with GetText: a queued value adds its key,
    // a queued erase takes it out.
    for (const auto& [id, value] : pendingRecords_) {
        if (id.first == table) {
            if (value) {
                keys.insert(id.second);
            } else {
                keys.erase(id.second);
            }
        }
    }
    for (const auto& [id, value] : memoryOnly_) {
        if (id.first == table) {
            keys.insert(id.second);
        }
    }
    // The set has dropped duplicates, such as a key both stored and queued, and gives the keys in
    // sorted order.
    return {keys.begin(), keys.end()};
}

}  // namespace engine::web
