/*
 * Describes the running game as one JSON object, built from what the current scene contains.
 * DumpState looks up the controllers and the board, then passes a single JsonWriter from helper to
 * helper, so the order of the calls is the order of the members in the text. A part the scene
 * lacks is written as null and not left out, which keeps the top-level keys the same from scene to
 * scene. Some helpers write their own keys; the others expect the key to be there already and must
 * write exactly one value on every path.
 */
#include "app/AutomationDump.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "app/AutomationJson.h"
#include "app/AutomationScene.h"
#include "app/LocalAds.h"
#include "app/LocalReview.h"
#include "app/SaveNotice.h"
#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "content/GameState.h"
#include "gameplay/KeyboardPlay.h"
#include "gameplay/Main.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Share.h"
#include "platform/engine/Ui.h"
#include "rules/Move.h"
#include "services/DailyPlay.h"
#include "services/DailyRecords.h"
#include "services/Look.h"
#include "services/PlatformServices.h"
#include "shell/DailyMenu.h"
#include "shell/MainMenu.h"
#include "solver/SolverMove.h"

namespace wordloop::automation {
namespace {

// The preference keys a dump lists, in this order. A key with no stored value still appears, with
// null.
constexpr std::array<const char*, 5> kPrefKeys = {"level", "tutorial_completed", "music_value",
                                                  "sound_value", "interst_counter"};

// There is no default case, so a compiler that checks enum switches can point here when a state is
// added. A value outside the enumerators falls through to "Unknown".
const char* StateName(GameState::States s) {
    switch (s) {
        case GameState::Tutorial:
            return "Tutorial";
        case GameState::Active:
            return "Active";
        case GameState::Pause:
            return "Pause";
        case GameState::NextAwait:
            return "NextAwait";
        case GameState::RetryAwait:
            return "RetryAwait";
    }
    return "Unknown";
}

const char* MoverStateName(Mover::MoveState s) {
    switch (s) {
        case Mover::MoveState::Idle:
            return "idle";
        case Mover::MoveState::Armed:
            return "armed";
        case Mover::MoveState::Gliding:
            return "gliding";
    }
    return "unknown";
}

// The key is written in both cases, so a reader can tell zero from not known: a value of 0 gives
// "par":0 and an empty optional gives "par":null.
void WriteOptional(JsonWriter& json, const char* key, std::optional<int32_t> value) {
    json.Key(key);
    if (value) {
        json.Int(*value);
    } else {
        json.Null();
    }
}

// Par, the hint known for the board now (what the hint button would show), whether it shows,
// the hints used and the stars of a completed level.
void WriteHints(JsonWriter& json, const Main* main) {
    const auto optional = [&json](const char* key, std::optional<int32_t> value) {
        WriteOptional(json, key, value);
    };
    optional("par", main != nullptr ? main->par() : std::nullopt);
    json.Key("hint");
    if (const auto move = main != nullptr ? main->hint() : std::nullopt) {
        // A move carries both a row and a column, but only the one that names the shifted line is
        // written. For a move at row 2, column 4 the index is 2 when ShiftsRow holds for its
        // direction and 4 when it does not.
        const bool row = rules::ShiftsRow(move->dir);
        json.BeginObject();
        json.Key("kind").String(row ? "row" : "column");
        json.Key("index").Int(row ? move->row : move->column);
        json.Key("direction").String(DirectionName(move->dir));
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("hintShown");
    if (main != nullptr) {
        json.Bool(main->hintShown());
    } else {
        json.Null();
    }
    // hintsUsed() is a plain count, so it is wrapped by hand: the two branches of the conditional
    // need a common type, and without a controller the member must be null, not 0.
    optional("hintsUsed",
             main != nullptr ? std::optional<int32_t>(main->hintsUsed()) : std::nullopt);
    optional("stars", main != nullptr ? main->stars() : std::nullopt);
}

void WriteStrings(JsonWriter& json, const std::vector<std::string>& strings) {
    json.BeginArray();
    for (const auto& s : strings) {
        json.String(s);
    }
    json.EndArray();
}

void WriteColor(JsonWriter& json, engine::Color color) {
    const engine::Rgba8 c = color.ToRgba8();
    json.BeginArray().Int(c.r).Int(c.g).Int(c.b).Int(c.a).EndArray();
}

// Looks for the objects Word1 to Word6. The value is null when none of them has a text; otherwise
// the array has all six entries, with null in the gaps, so the position still tells the word's
// number. With only Word1 and Word3 found, the entries after the third are null, and so is the
// second.
void WriteLabels(JsonWriter& json, engine::Engine& engine) {
    std::array<engine::Text*, 6> labels{};
    std::array<engine::SceneObject*, 6> objects{};
    bool any = false;
    // All six lookups come before any output, because the choice between null and an array depends
    // on the whole set and written text cannot be taken back.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        objects[i] = FindInScene(engine, "Word" + std::to_string(i + 1));
        labels[i] = objects[i] != nullptr ? objects[i]->Find<engine::Text>() : nullptr;
        any = any || labels[i] != nullptr;
    }
    if (!any) {
        json.Null();
        return;
    }
    json.BeginArray();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == nullptr) {
            json.Null();
            continue;
        }
        json.BeginObject();
        json.Key("text").String(labels[i]->text);
        json.Key("shown").Bool(objects[i]->shown());
        json.Key("color");
        WriteColor(json, labels[i]->color);
        json.EndObject();
    }
    json.EndArray();
}

// The board is stored as columns, so front() is column 0, and an empty one means there are no
// rows. Callers depend on this check before they use front() or front().front().
bool BoardReady(const GameBoard* board) {
    return board != nullptr && !board->GetBoard().empty() && !board->GetBoard().front().empty();
}

// Rows from the top, each from the left: `cellText` gives one character per cell.
template <class F>
void WriteGrid(JsonWriter& json, const GameBoard* board, F cellText) {
    if (!BoardReady(board)) {
        json.Null();
        return;
    }
    // The grid is indexed column first, as grid.at(x).at(y), while the dump wants one string per
    // row, so the loop over y is the outer one. The row count comes from column 0, so the other
    // columns are expected to be as long. A board of 3 columns and 2 rows gives two strings.
    const auto& grid = board->GetBoard();
    const std::size_t cols = grid.size();
    const std::size_t rows = grid.front().size();
    json.BeginArray();
    for (std::size_t y = 0; y < rows; ++y) {
        std::string row;
        for (std::size_t x = 0; x < cols; ++x) {
            // A missing cell and a cell without a piece both become a dot, so the tiles after them
            // keep their place in the row's string.
            const Piece* piece = grid.at(x).at(y) ? grid.at(x).at(y)->GetPiece() : nullptr;
            row += piece != nullptr ? cellText(*piece) : std::string(".");
        }
        json.String(row);
    }
    json.EndArray();
}

// Where the tile of cell (0, 0) rests, even while it glides there.
void WriteBoardOrigin(JsonWriter& json, engine::Engine& engine, const GameBoard* board) {
    const Piece* piece =
        BoardReady(board) ? board->GetBoard().front().front()->GetPiece() : nullptr;
    if (piece == nullptr) {
        json.Null();
        return;
    }
    const engine::Transform& rect = piece->object().transform();
    const engine::Transform::World w = rect.WorldGeometry();
    const engine::Vec2 local = rect.Size();
    // The factor from the tile's local units to world units, taken from the widths alone, so the
    // tile is assumed to be scaled equally both ways. A tile 100 wide that measures 50 in the
    // world gives 0.5; a width of 0 would mean a division by zero, so the scale is then 1.
    const float scale = local.x > 0.0f ? w.size.x / local.x : 1.0f;
    // Adds the distance still to travel to the present centre. With a target x of 300, an offset x
    // of 260 and a scale of 0.5, the result lies 20 further along x than the tile does now; a tile
    // already at its target adds nothing.
    const engine::Vec2 rest = w.center + (piece->pos - rect.offset()) * scale;
    const engine::Vec2 screen = engine.canvasFit().CanvasToScreen(rest);
    json.BeginArray().Float(screen.x).Float(screen.y).EndArray();
}

// `panel`: the panel the scene's controller holds; null when there is no such controller.
// A panel the game has removed since (the tutorial, after it was confirmed) is not shown.
void WritePanel(JsonWriter& json, engine::Engine& engine, const char* key, bool haveController,
                const engine::Panel* panel) {
    json.Key(key);
    // Null and false differ on purpose: null means the scene has no such controller, false that
    // the controller is there but its panel is hidden or gone. LivesInScene has to be asked before
    // shown(), since the pointer may belong to a panel that was removed.
    if (!haveController) {
        json.Null();
    } else if (!LivesInScene(engine, panel)) {
        json.Bool(false);
    } else {
        json.Bool(panel->shown());
    }
}

// One name serves as both the JSON key and the object to search for, so renaming the scene object
// changes the dump too. Null covers a missing object as well as one without a slider.
void WriteSlider(JsonWriter& json, engine::Engine& engine, const char* name) {
    json.Key(name);
    engine::SceneObject* object = FindInScene(engine, name);
    const auto* slider = object != nullptr ? object->Find<engine::Slider>() : nullptr;
    if (slider == nullptr) {
        json.Null();
    } else {
        json.Float(slider->value());
    }
}

// Unlike WriteSlider this takes a key apart from the object's name and asks FindShown. Null means
// that no sound player was found, while a silent one is written as its volume, 0.
void WriteVolume(JsonWriter& json, const char* key, const char* objectName) {
    json.Key(key);
    engine::SceneObject* object = engine::SceneObject::FindShown(objectName);
    const auto* source = object != nullptr ? object->Find<engine::SoundPlayer>() : nullptr;
    if (source == nullptr) {
        json.Null();
    } else {
        json.Float(source->volume());
    }
}

void WritePrefValue(JsonWriter& json, const std::optional<engine::PrefValue>& value) {
    if (!value) {
        // An int32_t is tried first and anything else is read as a float. std::get throws
        // std::bad_variant_access for any other alternative, so a new type in PrefValue needs its
        // own branch here.
        json.Null();
    } else if (const auto* i = std::get_if<int32_t>(&*value)) {
        json.Int(*i);
    } else {
        json.Float(std::get<float>(*value));
    }
}

// What the store's file holds, not what this run has written.
void WritePrefs(JsonWriter& json) {
    json.BeginObject();
    for (const char* key : kPrefKeys) {
        json.Key(key);
        WritePrefValue(json, engine::Engine::Get().prefs().Stored(key));
    }
    json.EndObject();
}

// Where the values live and what has not reached the file yet.
void WritePrefsStore(JsonWriter& json) {
    // Mode, problem, pending values and commits come from this one result, so they describe the
    // same moment. The record keys further down are asked for separately.
    const engine::PrefsStatus status = engine::Engine::Get().prefs().Status();
    json.BeginObject();
    json.Key("mode").String(engine::ModeName(status.mode));
    json.Key("problem");
    if (status.problem.empty()) {
        json.Null();
    } else {
        json.String(status.problem);
    }
    json.Key("pending").BeginObject();
    // Not limited to kPrefKeys: whatever key is waiting is listed here, and with nothing waiting
    // the object is empty.
    for (const auto& [key, value] : status.pending) {
        json.Key(key);
        WritePrefValue(json, value);
    }
    json.EndObject();
    json.Key("pendingRecords").Int(static_cast<int64_t>(status.pendingRecords));
    // The records this run reads, by table: their keys only, as a board's text is long.
    json.Key("records").BeginObject();
    // A table without records still gets its member, with an empty array.
    for (const std::string_view table : engine::kRecordTables) {
        json.Key(table).BeginArray();
        for (const std::string& key : engine::Engine::Get().prefs().TextKeys(std::string(table))) {
            json.String(key);
        }
        json.EndArray();
    }
    json.EndObject();
    json.Key("commits").Int(status.commits);
    json.EndObject();
}

// Whether the board was taken up from the last launch, and the board in play as the game
// saves it (marks by word, which `solved` cannot tell apart).
void WriteResume(JsonWriter& json, const Main* main) {
    // `boardState` needs a level in the session as well as a controller, while `resumed` needs the
    // controller alone. One can therefore be null while the other is true or false, and ToText()
    // is not called before there is a level.
    const bool board = main != nullptr && main->session().HasLevel();
    json.Key("resumed");
    if (main != nullptr) {
        json.Bool(main->resumed());
    } else {
        json.Null();
    }
    json.Key("boardState");
    if (board) {
        json.String(main->state().ToText());
    } else {
        json.Null();
    }
}

// The keyboard's cursor, the moves made on this board and what undo and redo could replay.
void WritePlay(JsonWriter& json, engine::Engine& engine, const Main* main) {
    // The component is searched for only when there is a game controller. A null cursor can thus
    // mean no controller, no keyboard component, or a component that has no cursor at the moment.
    const KeyboardPlay* keys =
        main != nullptr ? FindComponentInScene<KeyboardPlay>(engine) : nullptr;
    json.Key("cursor");
    if (const auto cell = keys != nullptr ? keys->cursor() : std::nullopt) {
        json.BeginObject();
        json.Key("column").Int(cell->column);
        json.Key("row").Int(cell->row);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("focus");
    // Focus is asked of the engine and not of the controller, so it is reported in menus too.
    if (const engine::SceneObject* focused = engine.focused()) {
        json.String(focused->name());
    } else {
        json.Null();
    }
    // Arguments are evaluated before the lambda runs, so each call below needs its own test of
    // `main`. The 0 passed without a controller never reaches the text, as the lambda writes null
    // then.
    const auto count = [&](const char* key, auto value) {
        json.Key(key);
        if (main != nullptr) {
            json.Int(static_cast<int64_t>(value));
        } else {
            json.Null();
        }
    };
    count("moves", main != nullptr ? main->moveCount() : 0);
    count("undoDepth", main != nullptr ? main->undoDepth() : 0);
    count("redoDepth", main != nullptr ? main->redoDepth() : 0);
    WriteResume(json, main);
    WriteHints(json, main);
}

// The daily board in play: its date, this play's moves, hints and par, whether it is complete,
// the result on record for the day and the streaks as of today.
void WriteDaily(JsonWriter& json, engine::Engine& engine, const Main* main) {
    // This test is what allows dailyDate() to be dereferenced below. An ordinary level has a
    // controller but no date, and so gives null.
    if (main == nullptr || !main->dailyDate()) {
        json.Null();
        return;
    }
    const DailyRecords records(engine.prefs());
    // Read once, so that `today` and the streak belong to the same day even if midnight passes
    // while the dump is being written.
    const rules::CalendarDate today = DailyPlay::Today();
    const auto optional = [&json](const char* key, std::optional<int32_t> value) {
        WriteOptional(json, key, value);
    };
    json.BeginObject();
    json.Key("date").String(main->dailyDate()->ToText());
    json.Key("today").String(today.ToText());
    json.Key("completed").Bool(main->dailyResult().has_value());
    json.Key("moves").Int(main->moveCount());
    json.Key("hints").Int(main->hintsUsed());
    optional("par", main->par());
    json.Key("recorded");
    // Looked up by the board's own date, not by today's. The record is also separate from
    // `completed`, which speaks of the present play: a day finished earlier can have a record
    // while the board now in play is still open.
    if (const std::optional<DailyResult> result = records.Get(*main->dailyDate())) {
        json.BeginObject();
        json.Key("moves").Int(result->moves);
        json.Key("hints").Int(result->hints);
        optional("par", result->par);
        optional("stars", result->stars);
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("streak").Int(records.Streak(today));
    json.Key("bestStreak").Int(records.BestStreak());
    json.EndObject();
}

// What the menu's stats panel shows, while the menu is up.
void WriteStats(JsonWriter& json, engine::Engine& engine) {
    if (FindComponentInScene<DailyMenu>(engine) == nullptr) {
        json.Null();
        return;
    }
    // The level as the file holds it: a dump must not read it while the store still waits.
    const std::optional<engine::PrefValue> level = engine.prefs().Stored("level");
    // get_if returns a pointer into `level`, so that local must outlive its use in the next
    // statement. When the level is absent or stored as another type, Read() gets 1.
    const auto* stored = level ? std::get_if<int32_t>(&*level) : nullptr;
    const DailyMenu::Figures figures = DailyMenu::Read(stored != nullptr ? *stored : 1);
    json.BeginObject();
    json.Key("levelsCompleted").Int(figures.levelsCompleted);
    json.Key("streak").Int(figures.streak);
    json.Key("bestStreak").Int(figures.bestStreak);
    json.Key("moves").Int(figures.totals.moves);
    json.Key("hints").Int(figures.totals.hints);
    json.EndObject();
}

}  // namespace

// The result has no trailing newline; ScriptRunner::Dump adds it. Any of the three lookups below
// may come back null, so each use tests its pointer first. The board is found independently of the
// controllers, and the grid members depend on it alone.
std::string DumpState(engine::Engine& engine, const DumpSources& sources) {
    const Main* main = FindComponentInScene<Main>(engine);
    const MainMenu* menu = FindComponentInScene<MainMenu>(engine);
    const GameBoard* board = CurrentBoard(engine);

    JsonWriter json;
    json.BeginObject();
    json.Key("scene").String(engine.sceneName());
    json.Key("frame").Int(engine::Clock::frameNumber());
    json.Key("time").Double(engine::Clock::gameSeconds());

    json.Key("state");
    // GetState() is static and would answer in any scene; testing `main` keeps a state from being
    // reported where no game controller exists.
    if (main != nullptr) {
        json.String(StateName(GameState::GetState()));
    } else {
        json.Null();
    }
    json.Key("level");
    if (main != nullptr) {
        json.Int(main->currentLevel);
    } else {
        json.Null();
    }
    json.Key("words");
    // The controller can exist while its level parameters are still null, so both are tested.
    if (main != nullptr && main->currentLevelParams != nullptr) {
        WriteStrings(json, main->currentLevelParams->words);
    } else {
        json.Null();
    }
    json.Key("labels");
    WriteLabels(json, engine);

    json.Key("board");
    WriteGrid(json, board, [](const Piece& p) { return p.letter; });
    json.Key("boardOrigin");
    WriteBoardOrigin(json, engine, board);
    json.Key("solved");
    // Uses the same walk as `board`, so the entry for a cell stands in the same row and in the
    // same order in both grids.
    WriteGrid(json, board, [](const Piece& p) { return std::string(p.isSolved ? "1" : "0"); });

    json.Key("mover");
    // The mover is reached through a static pointer, so the board is tested as well: without a
    // board in the scene the member is null whatever the pointer holds.
    if (board != nullptr && Mover::instance != nullptr) {
        json.String(MoverStateName(Mover::instance->state()));
    } else {
        json.Null();
    }

    // Writes several members with their own keys, so no Key() may come before it.
    WritePlay(json, engine, main);
    json.Key("daily");
    WriteDaily(json, engine, main);
    json.Key("shareText");
    if (main != nullptr && !main->shareText().empty()) {
        json.String(main->shareText());
    } else {
        json.Null();
    }
    json.Key("shared");
    WriteStrings(json, engine::Share::sent());
    json.Key("stats");
    WriteStats(json, engine);

    json.Key("panels").BeginObject();
    // Passed on so that WritePanel can tell a missing controller from a null panel pointer; the
    // pointer alone would look the same in both cases.
    const bool game = main != nullptr;
    WritePanel(json, engine, "tutorial", game, game ? main->tutorialAnimator : nullptr);
    WritePanel(json, engine, "pause", game, game ? main->pauseAnimator : nullptr);
    WritePanel(json, engine, "levelComplete", game, game ? main->levelCompleteAnimator : nullptr);
    WritePanel(json, engine, "settings", menu != nullptr,
               menu != nullptr ? menu->settingsContainer : nullptr);
    // A different component from MainMenu, so `settings` can be null while `daily` and `stats` are
    // not, and the other way round.
    const DailyMenu* daily = FindComponentInScene<DailyMenu>(engine);
    WritePanel(json, engine, "daily", daily != nullptr,
               daily != nullptr ? daily->dailyPanel : nullptr);
    WritePanel(json, engine, "stats", daily != nullptr,
               daily != nullptr ? daily->statsPanel : nullptr);
    json.EndObject();

    json.Key("sliders").BeginObject();
    WriteSlider(json, engine, "MusicSlider");
    WriteSlider(json, engine, "SoundSlider");
    json.EndObject();

    json.Key("volumes").BeginObject();
    WriteVolume(json, "music", "_SoundTheme");
    WriteVolume(json, "sound", "_Main");
    json.EndObject();

    json.Key("prefs");
    WritePrefs(json);
    json.Key("prefsStore");
    WritePrefsStore(json);
    json.Key("saveNotice");
    if (const auto notice = ShownSaveNotice()) {
        json.String(*notice);
    } else {
        json.Null();
    }

    json.Key("look").BeginObject();
    // The choice and what is shown are written as two members, and so are reduced motion and its
    // setting, so that a reader can see when they differ.
    json.Key("choice").String(Look::Name(Look::Choice()));
    json.Key("shown").String(Look::Name(Look::Shown()));
    json.Key("reducedMotion").Bool(Look::ReducedMotion());
    json.Key("reducedMotionSetting").Bool(Look::ReducedMotionSetting());
    json.Key("textSize").Int(Look::TextSizePercent());
    json.EndObject();

    json.Key("sounds");
    // Null says the front end cannot report sounds, while an empty array says that none were
    // played since the previous dump.
    if (sources.sounds) {
        WriteStrings(json, *sources.sounds);
    } else {
        json.Null();
    }

    const PlatformServices* services = PlatformServices::Find(engine);
    json.Key("ads");
    // A dynamic_cast of a null pointer yields null, so three cases share the else branch: no
    // PlatformServices, no ads service, and an ads service of another class, which lacks these
    // counters.
    if (const auto* ads =
            dynamic_cast<const LocalAdsService*>(services ? services->ads() : nullptr)) {
        json.BeginObject();
        json.Key("initialized").Int(ads->initializeCalls());
        json.Key("shown").Int(ads->shows());
        json.Key("showing").Bool(ads->showing());
        json.EndObject();
    } else {
        json.Null();
    }
    json.Key("review");
    // Works like the ads above: only a LocalReviewService has the counters, and anything else
    // gives null.
    if (const auto* review =
            dynamic_cast<const LocalReviewService*>(services ? services->review() : nullptr)) {
        json.BeginObject();
        json.Key("requests").Int(review->requests());
        json.Key("launches").Int(review->launches());
        json.Key("showing").Bool(review->showing());
        json.EndObject();
    } else {
        json.Null();
    }

    json.Key("usedWords");
    // UsedWords is static, so unlike `words` this list is written in every scene.
    WriteStrings(json, GameState::UsedWords);
    json.Key("log");
    // Call this once per dump: the lines are taken from the log, so a second call would not return
    // them again.
    WriteStrings(json, engine::Log::TakeNewLines());
    json.EndObject();
    return json.str();
}

}  // namespace wordloop::automation
