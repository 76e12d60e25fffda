#include "tests/player/GameView.h"

#include <stdexcept>

#include "tests/app/MiniJson.h"

namespace wordloop::player {
namespace {

using testing::Json;

std::optional<bool> OptionalBool(const Json& j) {
    if (j.isNull()) {
        return std::nullopt;
    }
    return j.boolean;
}

std::optional<int32_t> OptionalInt(const Json& j) {
    if (j.isNull()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(j.number);
}

std::optional<float> OptionalFloat(const Json& j) {
    if (j.isNull()) {
        return std::nullopt;
    }
    return static_cast<float>(j.number);
}

std::vector<std::string> Strings(const Json& j) {
    return j.isNull() ? std::vector<std::string>{} : j.strings();
}

}  // namespace

GameView GameView::Parse(std::string_view jsonLine) {
    const Json j = Json::Parse(jsonLine);
    GameView v;
    v.scene = j["scene"].string;
    v.frame = static_cast<int64_t>(j["frame"].number);
    v.time = j["time"].number;
    if (!j["state"].isNull()) {
        v.state = j["state"].string;
    }
    v.level = OptionalInt(j["level"]);
    v.words = Strings(j["words"]);
    if (!j["labels"].isNull()) {
        for (const Json& label : j["labels"].array) {
            LabelView l;
            if (!label.isNull()) {
                l.text = label["text"].string;
                l.shown = label["shown"].boolean;
                for (std::size_t i = 0; i < l.color.size(); ++i) {
                    l.color.at(i) = static_cast<int>(label["color"][i].number);
                }
            }
            v.labels.push_back(l);
        }
    }
    v.board = Strings(j["board"]);
    v.solved = Strings(j["solved"]);
    if (!j["boardOrigin"].isNull()) {
        v.boardOrigin = std::array<float, 2>{static_cast<float>(j["boardOrigin"][0].number),
                                             static_cast<float>(j["boardOrigin"][1].number)};
    }
    if (!j["mover"].isNull()) {
        v.mover = j["mover"].string;
    }
    const Json& panels = j["panels"];
    v.tutorialPanel = OptionalBool(panels["tutorial"]);
    v.pausePanel = OptionalBool(panels["pause"]);
    v.levelCompletePanel = OptionalBool(panels["levelComplete"]);
    v.settingsPanel = OptionalBool(panels["settings"]);
    const Json& prefs = j["prefs"];
    v.prefs.level = OptionalInt(prefs["level"]);
    v.prefs.tutorialCompleted = OptionalInt(prefs["tutorial_completed"]);
    v.prefs.musicValue = OptionalFloat(prefs["music_value"]);
    v.prefs.soundValue = OptionalFloat(prefs["sound_value"]);
    v.prefs.interstCounter = OptionalInt(prefs["interst_counter"]);
    v.sounds = Strings(j["sounds"]);
    if (!j["ads"].isNull()) {
        v.adsInitialized = static_cast<int64_t>(j["ads"]["initialized"].number);
        v.adsShown = static_cast<int64_t>(j["ads"]["shown"].number);
        v.adShowing = j["ads"]["showing"].boolean;
    }
    if (!j["review"].isNull()) {
        v.reviewRequests = static_cast<int64_t>(j["review"]["requests"].number);
        v.reviewLaunches = static_cast<int64_t>(j["review"]["launches"].number);
        v.reviewShowing = j["review"]["showing"].boolean;
    }
    v.usedWords = Strings(j["usedWords"]);
    v.log = Strings(j["log"]);
    return v;
}

std::vector<std::string> GameView::Letters() const {
    std::vector<std::string> letters;
    for (const std::string& row : board) {
        for (const char c : row) {
            letters.emplace_back(1, c);
        }
    }
    return letters;
}

std::array<float, 2> GameView::CellCentre(int32_t column, int32_t row) const {
    if (!boardOrigin) {
        throw std::runtime_error("no board on the screen");
    }
    return {(*boardOrigin)[0] + kCellPx * static_cast<float>(column),
            (*boardOrigin)[1] - kCellPx * static_cast<float>(row)};
}

bool GameView::Is(std::string_view sceneName, std::string_view stateName) const {
    return scene == sceneName && state && *state == stateName;
}

}  // namespace wordloop::player
