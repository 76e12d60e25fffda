/*
 * Turns one JSON dump line into a GameView and answers simple questions about the result. Parse
 * hands the parsed document to Read, which copies it field by field through small helpers that map
 * null to nullopt or an empty list. A missing required key or a wrong type makes the JSON library
 * throw, and Parse turns that into a std::runtime_error. The query methods use only the filled
 * fields and never touch the JSON.
 */
#include "tests/player/GameView.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace wordloop::player {
namespace {

using Json = nlohmann::json;

// Null is the only value read as "no answer"; a number or a string throws instead of being
// converted.
std::optional<bool> OptionalBool(const Json& j) {
    if (j.is_null()) {
        return std::nullopt;
    }
    return j.get<bool>();
}

std::optional<int32_t> OptionalInt(const Json& j) {
    if (j.is_null()) {
        return std::nullopt;
    }
    return j.get<int32_t>();
}

std::optional<float> OptionalFloat(const Json& j) {
    if (j.is_null()) {
        return std::nullopt;
    }
    return j.get<float>();
}

// Null and an empty array both give an empty vector, so the caller cannot tell them apart.
std::vector<std::string> Strings(const Json& j) {
    return j.is_null() ? std::vector<std::string>{} : j.get<std::vector<std::string>>();
}

// Keys read with at() must be present even when their value is null, so a renamed key fails loudly
// instead of leaving a default behind. Only prefsStore, saveNotice and the single preference keys
// may be absent.
GameView Read(const Json& j) {
    GameView v;
    v.scene = j.at("scene").get<std::string>();
    v.frame = j.at("frame").get<int64_t>();
    v.time = j.at("time").get<double>();
    if (!j.at("state").is_null()) {
        v.state = j.at("state").get<std::string>();
    }
    v.level = OptionalInt(j.at("level"));
    v.words = Strings(j.at("words"));
    if (!j.at("labels").is_null()) {
        for (const Json& label : j.at("labels")) {
            LabelView l;
            // A null label still adds a default entry, which keeps the later labels at the same
            // index as in the dump.
            if (!label.is_null()) {
                l.text = label.at("text").get<std::string>();
                l.shown = label.at("shown").get<bool>();
                // A colour with fewer than four components throws here; extra ones are ignored.
                for (std::size_t i = 0; i < l.color.size(); ++i) {
                    l.color.at(i) = label.at("color").at(i).get<int>();
                }
            }
            v.labels.push_back(l);
        }
    }
    v.board = Strings(j.at("board"));
    v.solved = Strings(j.at("solved"));
    if (!j.at("boardOrigin").is_null()) {
        v.boardOrigin = std::array<float, 2>{j.at("boardOrigin").at(0).get<float>(),
                                             j.at("boardOrigin").at(1).get<float>()};
    }
    if (!j.at("mover").is_null()) {
        v.mover = j.at("mover").get<std::string>();
    }
    v.moves = OptionalInt(j.at("moves"));
    v.undoDepth = OptionalInt(j.at("undoDepth"));
    v.redoDepth = OptionalInt(j.at("redoDepth"));
    v.resumed = OptionalBool(j.at("resumed"));
    if (!j.at("boardState").is_null()) {
        v.boardState = j.at("boardState").get<std::string>();
    }
    const Json& panels = j.at("panels");
    v.tutorialPanel = OptionalBool(panels.at("tutorial"));
    v.pausePanel = OptionalBool(panels.at("pause"));
    v.levelCompletePanel = OptionalBool(panels.at("levelComplete"));
    v.settingsPanel = OptionalBool(panels.at("settings"));
    // Writes only the keys it finds, so it can also lay a partial set of values over a filled
    // PrefsView.
    const auto readPrefs = [](const Json& prefs, PrefsView& out) {
        const auto take = [&](const char* key, auto& field, auto read) {
            // An absent key leaves the field as it was, while a key holding null clears it to
            // nullopt.
            if (prefs.contains(key)) {
                field = read(prefs.at(key));
            }
        };
        take("level", out.level, OptionalInt);
        take("tutorial_completed", out.tutorialCompleted, OptionalInt);
        take("music_value", out.musicValue, OptionalFloat);
        take("sound_value", out.soundValue, OptionalFloat);
        take("interst_counter", out.interstCounter, OptionalInt);
    };
    readPrefs(j.at("prefs"), v.storedPrefs);
    // The copy must come before the pending writes are laid over it. With a stored level of 3 and
    // a pending level of 4, prefs.level ends as 4 and storedPrefs.level stays 3.
    v.prefs = v.storedPrefs;
    if (j.contains("prefsStore")) {
        const Json& store = j.at("prefsStore");
        v.storeMode = store.at("mode").get<std::string>();
        if (!store.at("problem").is_null()) {
            v.storeProblem = store.at("problem").get<std::string>();
        }
        // Counts every pending key, including those readPrefs does not pick up.
        v.pendingWrites = static_cast<int>(store.at("pending").size());
        v.storeCommits = store.at("commits").get<int64_t>();
        readPrefs(store.at("pending"), v.prefs);
    }
    if (j.contains("saveNotice") && !j.at("saveNotice").is_null()) {
        v.saveNotice = j.at("saveNotice").get<std::string>();
    }
    v.sounds = Strings(j.at("sounds"));
    if (!j.at("ads").is_null()) {
        v.adsInitialized = j.at("ads").at("initialized").get<int64_t>();
        v.adsShown = j.at("ads").at("shown").get<int64_t>();
        v.adShowing = j.at("ads").at("showing").get<bool>();
    }
    if (!j.at("review").is_null()) {
        v.reviewRequests = j.at("review").at("requests").get<int64_t>();
        v.reviewLaunches = j.at("review").at("launches").get<int64_t>();
        v.reviewShowing = j.at("review").at("showing").get<bool>();
    }
    v.usedWords = Strings(j.at("usedWords"));
    v.log = Strings(j.at("log"));
    return v;
}

}  // namespace

// The JSON library's exceptions do not derive from std::runtime_error, so they are translated here
// and callers need to handle only one type.
GameView GameView::Parse(std::string_view jsonLine) {
    try {
        return Read(Json::parse(jsonLine));
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("not a dump line: ") + e.what());
    }
}

// Makes one string per byte, so it relies on letters that take a single byte each. Without a board
// the result is empty.
std::vector<std::string> GameView::Letters() const {
    std::vector<std::string> letters;
    for (const std::string& row : board) {
        for (const char c : row) {
            letters.emplace_back(1, c);
        }
    }
    return letters;
}

// Rows count downwards while y points up, hence the subtraction. With the origin at (100, 1500),
// column 2 and row 3 give (420, 1020). The indexes are not checked against the board's size.
std::array<float, 2> GameView::CellCentre(int32_t column, int32_t row) const {
    if (!boardOrigin) {
        throw std::runtime_error("no board on the screen");
    }
    return {(*boardOrigin)[0] + kCellPx * static_cast<float>(column),
            (*boardOrigin)[1] - kCellPx * static_cast<float>(row)};
}

// False whenever the dump had no state, whatever name is asked for.
bool GameView::Is(std::string_view sceneName, std::string_view stateName) const {
    return scene == sceneName && state && *state == stateName;
}

}  // namespace wordloop::player
