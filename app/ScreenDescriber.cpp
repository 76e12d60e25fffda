/*
 * Rebuilds a description of the screen each time it is called, then works out what changed since
 * the previous call. The board and its words come from the scene's Main, the open panel from a
 * fixed order of checks, and controls and loose text from a walk over the scene's objects in draw
 * order. Cells, words, controls and texts are appended, so the description should arrive empty.
 * The comparison comes last because it reads the fields filled before it, and the result is then
 * kept for the next call.
 */
#include "app/ScreenDescriber.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "app/AutomationScene.h"
#include "app/LocalAds.h"
#include "app/LocalReview.h"
#include "app/ScreenAnnouncements.h"
#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "content/GameState.h"
#include "gameplay/KeyboardPlay.h"
#include "gameplay/Main.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Ui.h"
#include "rules/Move.h"
#include "services/PlatformServices.h"
#include "shell/MainMenu.h"
#include "solver/SolverMove.h"

namespace wordloop {
namespace {

// A setting's switch whose caption is its state alone ("ON", "OFF").
bool IsSetting(std::string_view objectName) {
    return objectName == "LongDragsButton";
}

using Description = engine::ScreenDescription;

Description::Rect RectOf(const engine::SceneObject& object) {
    const engine::Engine::CanvasRect r = engine::Engine::RectOf(object);
    return {r.x, r.y, r.w, r.h};
}

// The object counts as within itself, and a null start gives false, so a hit test that found
// nothing can be passed straight in.
bool Within(const engine::SceneObject* o, const engine::SceneObject& ancestor) {
    for (; o != nullptr; o = o->parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

const engine::SceneObject& RootOf(const engine::SceneObject& object) {
    const engine::SceneObject* o = &object;
    while (o->parent() != nullptr) {
        o = o->parent();
    }
    return *o;
}

// A press at the control's centre lands on it; a refusing (dimmed) button counts while nothing
// of another layer lies over it.
bool Reachable(engine::Engine& engine, const engine::SceneObject& object, bool enabled) {
    const engine::Vec2 centre = automation::ScreenCentreOf(engine, object);
    const engine::SceneObject* hit = engine.HitTest(centre);
    if (Within(hit, object)) {
        return true;
    }
    // Sharing a root stands for being in the same layer. A dimmed button covered by something
    // under its own root still counts, while one covered from another root does not.
    return !enabled && (hit == nullptr || &RootOf(*hit) == &RootOf(object));
}

// A found word in the state's marks, as the labels show it.
bool Found(const std::vector<std::string>& marked, const std::string& word) {
    return std::find(marked.begin(), marked.end(), word) != marked.end();
}

void DescribeBoard(engine::Engine& engine, const Main& main, Description& out) {
    const GameBoard* board = automation::CurrentBoard(engine);
    if (board == nullptr || board->GetBoard().empty() || board->GetBoard().front().empty()) {
        // Leaving here skips the words, level, moves, completion, hint and cursor as well as the
        // cells.
        return;
    }
    const auto& grid = board->GetBoard();
    // The grid is indexed by column first, so its outer size is the number of columns. The first
    // column's height is taken for all of them, and a shorter column would make the at() below
    // throw.
    out.columns = static_cast<int32_t>(grid.size());
    out.rows = static_cast<int32_t>(grid.front().size());
    // Where the cells lie, whatever their tiles are doing.
    const Description::Rect area = RectOf(board->object());
    // With an area 300 wide and 5 columns, w is 60 and column 2 starts at area.x + 120.
    const float w = area.w / static_cast<float>(out.columns);
    const float h = area.h / static_cast<float>(out.rows);
    // Rows are the outer loop, so a cell lands at index y * columns + x: with 5 columns, column 1
    // of row 2 is index 11. AnnounceChange reads letters back by that same formula.
    for (int32_t y = 0; y < out.rows; ++y) {
        for (int32_t x = 0; x < out.columns; ++x) {
            const auto& cell = grid.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y));
            // A cell without a piece is still pushed, with an empty letter, so the list keeps
            // columns * rows entries; AnnounceChange looks for shifts only when that holds.
            const Piece* piece = cell ? cell->GetPiece() : nullptr;
            out.cells.push_back(
                {piece != nullptr ? piece->letter : std::string(),
                 x,
                 y,
                 piece != nullptr && piece->isSolved,
                 {area.x + w * static_cast<float>(x), area.y + h * static_cast<float>(y), w, h}});
        }
    }
    const std::vector<std::string> marked = main.state().MarkedWords();
    for (const std::string& word : main.state().words()) {
        out.words.push_back({word, Found(marked, word)});
    }
    out.level = main.currentLevel;
    out.moves = main.moveCount();
    out.complete = GameState::GetState() == GameState::NextAwait;
    if (const auto move = main.hintShown() ? main.hint() : std::nullopt) {
        const bool row = rules::ShiftsRow(move->dir);
        out.hint = std::string("Hint: move ") + (row ? "row " : "column ") +
                   std::to_string((row ? move->row : move->column) + 1) + " " +
                   DirectionName(move->dir);
    }
    if (const auto* keys = automation::FindComponentInScene<KeyboardPlay>(engine)) {
        if (const auto cell = keys->cursor()) {
            out.cursor = Description::CursorCell{cell->column, cell->row};
        }
    }
}

// The topmost of what covers the screen, in a player's words.
std::string TopPanel(engine::Engine& engine, const Main* main, const MainMenu* menu) {
    const PlatformServices* services = PlatformServices::Find(engine);
    // The cast gives null when there is no service or when it is of another type, and the check
    // below is then skipped.
    const auto* review =
        dynamic_cast<const LocalReviewService*>(services ? services->review() : nullptr);
    const auto* ads = dynamic_cast<const LocalAdsService*>(services ? services->ads() : nullptr);
    if (review != nullptr && review->showing()) {
        return "Enjoying Wordloop?";
    }
    if (ads != nullptr && ads->showing()) {
        return "Advertisement";
    }
    const auto open = [&engine](const engine::Panel* panel) {
        // LivesInScene is asked first, and the panel's own state is read only if it agrees.
        return automation::LivesInScene(engine, panel) && panel->shown();
    };
    if (main != nullptr) {
        const std::pair<const engine::Panel*, const char*> panels[] = {
            {main->tutorialAnimator, "How to play"},
            {main->levelCompleteAnimator, "Level complete"},
            {main->pauseAnimator, "Paused"}};
        for (const auto& [panel, name] : panels) {
            if (open(panel)) {
                return name;
            }
        }
    }
    if (menu != nullptr && open(menu->settingsContainer)) {
        return "Settings";
    }
    return {};
}

// Text that belongs to no control, tile or word label.
bool PlainText(const engine::SceneObject& object) {
    // The object and all its ancestors are tested, so a caption nested inside a button is ruled
    // out too. The name test matches only at the start, and renaming a "Word..." object would let
    // its text through.
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (o->Find<engine::Button>() != nullptr || o->Find<engine::Slider>() != nullptr ||
            o->Find<Piece>() != nullptr || o->name().rfind("Word", 0) == 0) {
            return false;
        }
    }
    return true;
}

// Collects controls and loose text depth first. One instance serves all the roots of a frame,
// since lettersOnly_ carries a run of single letters from one object to the next.
class Walk {
  public:
    Walk(engine::Engine& engine, Description& out) : engine_(engine), out_(out) {}

    void Visit(const engine::SceneObject& o) {
        if (o.destroyed() || !o.shownSelf()) {
            return;
        }
        // A panel that is not shown is skipped with everything beneath it, even where its object
        // still counts as shown.
        if (const auto* panel = o.Find<engine::Panel>(); panel != nullptr && !panel->shown()) {
            return;
        }
        // An object is recorded as one thing at most: button before slider, slider before text.
        // Its children are visited either way.
        if (const auto* button = o.Find<engine::Button>()) {
            AddControl(o, Description::Control::Kind::Button, button->enabled, 0.0f);
        } else if (const auto* slider = o.Find<engine::Slider>()) {
            AddControl(o, Description::Control::Kind::Slider, true, slider->value());
        } else if (const auto* text = o.Find<engine::Text>();
                   text != nullptr && !text->text.empty() && text->color.a > 0 && PlainText(o)) {
            AddText(text->text);
        }
        for (const auto& child : o.children()) {
            Visit(*child);
        }
    }

  private:
    void AddControl(const engine::SceneObject& o, Description::Control::Kind kind, bool enabled,
                    float value) {
        // A control that a press would not reach is left out altogether, and does not end a run of
        // letters.
        if (!Reachable(engine_, o, enabled)) {
            return;
        }
        std::string label = ControlLabel(o.name());
        const auto* caption = o.FindHereOrFirstChild<engine::Text>();
        if (label.empty()) {
            // For a name missing from the table the caption speaks, and without a caption the
            // object's name does.
            label = caption != nullptr && !caption->text.empty() ? caption->text : o.name();
        } else if (IsSetting(o.name()) && caption != nullptr && !caption->text.empty()) {
            // A setting's button shows its state: the name says what, the caption how it is.
            std::string state = caption->text;
            // std::tolower is undefined for negative values, hence the unsigned char. A caption of
            // "ON" gives "Long drags: on".
            std::transform(state.begin(), state.end(), state.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            label += ": " + state;
        }
        out_.controls.push_back({kind, o.name(), std::move(label), enabled, value, RectOf(o)});
        lettersOnly_ = false;
    }

    // Letters drawn one a tile (the menu's title) read as one word.
    void AddText(const std::string& text) {
        // "P", "L", "A", "Y" in turn become one entry, "PLAY"; a longer text or a listed control
        // ends the run. The size is in bytes, so a letter encoded in several bytes is not joined.
        if (text.size() == 1 && lettersOnly_ && !out_.texts.empty()) {
            out_.texts.back() += text;
            return;
        }
        out_.texts.push_back(text);
        lettersOnly_ = text.size() == 1;
    }

    engine::Engine& engine_;
    Description& out_;
    bool lettersOnly_ = false;
};

}  // namespace

std::string ControlLabel(std::string_view objectName) {
    // The size is written out, so adding an entry without raising it does not compile. Names must
    // match exactly, including case.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kLabels{{
        {"PlayButton", "Play"},
        {"DailyButton", "Daily"},
        {"StatsButton", "Stats"},
        {"DailyCloseButton", "Close daily"},
        {"StatsCloseButton", "Close stats"},
        {"ShareButton", "Share"},
        {"SettingsButton", "Settings"},
        {"QuitButton", "Quit"},
        {"SettingsCloseButton", "Close settings"},
        {"LongDragsButton", "Long drags"},
        {"MusicSlider", "Music volume"},
        {"SoundSlider", "Sound volume"},
        {"PauseButton", "Pause"},
        {"UndoButton", "Undo"},
        {"RedoButton", "Redo"},
        {"HintButton", "Hint"},
        {"GotItButton", "Got it"},
        {"NextButton", "Next"},
        {"HowToPlayButton", "How to play"},
        {"PauseCloseButton", "Resume"},
        {"RestartButton", "Restart"},
        {"MenuButton", "Menu"},
        {"InterstitialCloseButton", "Close advertisement"},
        {"ReviewCloseButton", "Not now"},
        {"ReviewStar1", "1 star"},
        {"ReviewStar2", "2 stars"},
        {"ReviewStar3", "3 stars"},
        {"ReviewStar4", "4 stars"},
        {"ReviewStar5", "5 stars"},
    }};
    for (const auto& [name, label] : kLabels) {
        if (name == objectName) {
            return std::string(label);
        }
    }
    return {};
}

void ScreenDescriber::operator()(engine::Engine& engine, Description& out) {
    const Main* main = automation::FindComponentInScene<Main>(engine);
    const MainMenu* menu = automation::FindComponentInScene<MainMenu>(engine);
    out.scene = engine.sceneName();
    if (main != nullptr) {
        DescribeBoard(engine, *main, out);
    }
    out.panel = TopPanel(engine, main, menu);
    if (const engine::SceneObject* focused = engine.focused()) {
        out.focus = focused->name();
    }
    Walk walk(engine, out);
    for (const engine::SceneObject* root : engine.RootsInDrawOrder()) {
        walk.Visit(*root);
    }
    // On the first call last_ is still empty, so a board already on screen is announced as a new
    // level, such as "Level 3, 5 words". Storing the new description before this line would leave
    // no difference to find.
    out.announcements = AnnounceChange(last_, out);
    last_ = out;
    last_.announcements.clear();
}

}  // namespace wordloop
