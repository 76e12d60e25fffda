/*
 * Drives the game through text commands and compares the dump that follows with what a player
 * should see. Commands leave view_ as it was, so each step sends its input, calls Refresh and then
 * checks; Expect throws at the first mismatch. EnterGame comes first and leaves the board ready;
 * CompleteLevel then ends on the panel that PressNext needs, while Restart sets the same level up
 * again. Expected values come from copies of an earlier dump and from a LetterGrid that replays
 * the same moves. reviewPrepared_ carries a review request from the set-up that made it to the
 * Next that uses it up.
 */
#include "tests/player/AutoPlayer.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "gameplay/Main.h"
#include "rules/LetterGrid.h"
#include "rules/LevelState.h"
#include "solver/Solver.h"

namespace wordloop::player {
namespace {

constexpr int32_t kCols = rules::kCols;
constexpr int32_t kRows = rules::kRows;
// The level-complete panel shows one second after the completing move, give or take a frame.
constexpr double kPanelDelay = 1.0;
// CompleteLevel accepts the panel up to two of these late, so a delay just under 1.033 s still
// passes.
constexpr double kFrame = 1.0 / 60.0;
// EnterGame looks for this line by equality, so it must match the logged text to the letter.
constexpr const char* kAdNotReady =
    "Interstitial ad not ready at the moment! Please try again later!";
// A player waits for a panel to slide in before pressing its buttons.
constexpr double kPanelSlideIn = 0.3;
// The house interstitial's close button works after this long.
constexpr double kInterstitialLock = 2.0;

// Exact match of all four channels, with the dump's array in the order r, g, b, a.
bool Is(const std::array<int, 4>& c, engine::Rgba8 want) {
    return c[0] == want.r && c[1] == want.g && c[2] == want.b && c[3] == want.a;
}

// The 60 px that `drag` moves, on the screen with y up.
std::pair<float, float> DragVector(Direction d) {
    switch (d) {
        case Direction::Left:
            return {-60, 0};
        case Direction::Right:
            return {60, 0};
        case Direction::Up:
            return {0, 60};
        // Down leaves the switch for the final return, so every path through the function returns
        // a vector.
        case Direction::Down:
            break;
    }
    return {0, -60};
}

// Counts exact matches. Callers compare the result with 1 where a second occurrence would be as
// wrong as none.
int Count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

std::string Joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) {
        // The space goes in only once there is text before it: {"CAT", "DOG"} gives "CAT DOG", and
        // an empty list gives an empty string.
        out += (out.empty() ? "" : " ") + s;
    }
    return out;
}

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return Count(v, s) > 0;
}

}  // namespace

// Keeps a reference, so the driver must outlive the player.
AutoPlayer::AutoPlayer(GameDriver& game) : game_(game) {}

// Overwrites view_ as a whole. Whoever needs the earlier state must copy it first, as a reference
// to view_ shows the new dump from here on.
const GameView& AutoPlayer::Refresh() {
    view_ = game_.Dump();
    for (const std::string& line : view_.log) {
        // The leading space is part of the logged line; without it the comparison would collect
        // every reshuffle as unexpected.
        if (line != " RESHUFFLE") {
            unexpectedLog_.push_back(line);
        }
    }
    return view_;
}

// Sends the tap and nothing more: view_ still holds the state before it until the caller
// refreshes.
void AutoPlayer::Tap(const std::string& name) {
    game_.Run("tap " + name);
}

// The message describes view_, the latest dump taken, so a check made without a Refresh after the
// command would report the older state.
void AutoPlayer::Expect(bool condition, const std::string& what) const {
    if (condition) {
        return;
    }
    std::ostringstream s;
    s << what << " [scene " << view_.scene << ", state " << view_.state.value_or("-") << ", level "
      << (view_.level ? std::to_string(*view_.level) : "-") << ", words " << Joined(view_.words)
      << ", frame " << view_.frame << "]";
    throw PlayerFault(s.str());
}

void AutoPlayer::EnterGame(bool freshInstall) {
    game_.Run("frames 1");
    Refresh();
    Expect(view_.scene == "Menu", "the application opens in the menu");
    // A copy, because each Refresh replaces view_. The expected level, interstitial counter and
    // tutorial further down are all worked out from these values.
    const PrefsView stored = view_.prefs;
    if (freshInstall) {
        Expect(stored == PrefsView{}, "a fresh install stores nothing");
    }
    Tap("SettingsButton");
    game_.Run("wait " + std::to_string(kPanelSlideIn));
    Refresh();
    Expect(view_.settingsPanel.value_or(false), "Settings opens the settings panel");
    Tap("SettingsCloseButton");
    Refresh();
    // The default is the failing value each time: false where the panel must show, true where it
    // must be hidden. A dump that lacks the field therefore fails both checks.
    Expect(!view_.settingsPanel.value_or(true), "the settings panel closes");
    Expect(view_.prefs == stored, "opening and closing the settings stores nothing");

    Tap("PlayButton");
    // The scene may need some frames to load. The loop stops at the first dump that shows it and
    // gives up after ten, leaving the check below to fail.
    for (int i = 0; i < 10 && view_.scene != "Game"; ++i) {
        game_.Run("frames 1");
        Refresh();
    }
    Expect(view_.scene == "Game", "Play loads the game scene");
    Expect(view_.adsInitialized >= 1, "the game scene initialises the advertising service");
    // With no level stored, play starts at level 1.
    const int32_t level = stored.level.value_or(1);
    if (view_.resumed.value_or(false)) {
        CheckResumedLevel(level);
    } else {
        // No words came before in this run, so the list of words that must not return is empty.
        CheckFreshLevel(level, {});
    }
    // Setting up level 13 is what requests the review information. Remembered here so that
    // PressNext can expect the launch after it.
    reviewPrepared_ = level == 13;
    Expect(view_.reviewRequests == (level == 13 ? 1 : 0),
           "the review information is requested when, and only when, level 13 is set up");
    // A stored counter of 4 or more (left by a process that died between the fourth Next and
    // the reset after it) makes the first set-up request an interstitial, which is shown if
    // the service is ready so soon after its initialisation, and otherwise logged.
    const int32_t counter = stored.interstCounter.value_or(0);
    // The first set-up tests the stored counter without adding to it, unlike Next and Restart: 3
    // stays 3 and shows nothing, 4 goes back to 0 and makes a request.
    const bool request = counter >= 4;
    Expect(view_.prefs.interstCounter.value_or(0) == (request ? 0 : counter),
           "the scene's first set-up resets the interstitial counter only from 4 or more");
    const auto notReady = std::find(unexpectedLog_.begin(), unexpectedLog_.end(), kAdNotReady);
    // Between two bools, != means exactly one of them: the requested interstitial was either shown
    // or logged as not ready, and both together or neither is a fault.
    Expect(
        request ? (view_.adsShown == 1) != (notReady != unexpectedLog_.end()) : view_.adsShown == 0,
        "the scene's first set-up requests an interstitial only for a counter of 4 or more");
    // This line has been accounted for, so it is taken out and the list keeps only lines without
    // an explanation. The iterator is still valid because nothing was added since the search.
    if (request && notReady != unexpectedLog_.end()) {
        unexpectedLog_.erase(notReady);
    }

    // A missing entry counts as 0, a tutorial not yet confirmed.
    const bool tutorial = stored.tutorialCompleted.value_or(0) == 0;
    Expect(!freshInstall || tutorial, "a fresh install shows the tutorial");
    if (tutorial) {
        Expect(view_.Is("Game", "Tutorial") && view_.tutorialPanel.value_or(false),
               "the tutorial panel shows until it is confirmed");
        game_.Run("wait " + std::to_string(kPanelSlideIn));
        Refresh();
        // The board before the drag, kept because the next Refresh overwrites view_.
        const GameView behind = view_;
        game_.Run("drag 0 0 right");
        Refresh();
        Expect(view_.board == behind.board && !Contains(view_.sounds, "slide"),
               "a drag behind the tutorial moves nothing");
        Tap("GotItButton");
        Refresh();
        Expect(view_.Is("Game", "Active") && !view_.tutorialPanel.value_or(true),
               "Got it starts play and hides the tutorial");
        Expect(view_.prefs.tutorialCompleted.value_or(0) == 1, "Got it stores the tutorial");
    } else {
        Expect(view_.Is("Game", "Active") && !view_.tutorialPanel.value_or(true),
               "play is active at once once the tutorial was confirmed");
    }
    // An interstitial requested by the first set-up may still cover the board, and CompleteLevel
    // refuses to start under an overlay.
    CloseOverlays();
}

void AutoPlayer::CheckFreshLevel(int32_t level,
                                 const std::vector<std::string>& previousWords) const {
    // Judges the dump already in view_ and takes none itself, so the caller must refresh after the
    // set-up and before closing overlays or making a move.
    Expect(view_.level == level, "level " + std::to_string(level) + " is set up");
    Expect(!view_.words.empty() && view_.words.size() <= 6, "a level has 1 to 6 words");
    // Letters are counted up for the words and down for the board, so a count left above zero is a
    // letter the deal lacks. CAT and TAP need two T; a board with one T leaves 1 and fails. Six
    // words of 8 letters would need 48 tiles, just what the board of 6 by 8 holds.
    std::map<char, int> needed;
    for (const std::string& w : view_.words) {
        Expect(w.size() >= 3 && w.size() <= 8 &&
                   std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; }),
               "'" + w + "' is a word of 3 to 8 letters");
        Expect(Count(view_.words, w) == 1, "the words are distinct");
        // On a restart the level number stays the same, so this is what shows that new words were
        // drawn.
        Expect(!Contains(previousWords, w), "'" + w + "' was not drawn just before");
        Expect(Contains(view_.usedWords, w), "'" + w + "' is in the memory of used words");
        for (const char c : w) {
            ++needed[c];
        }
    }
    Expect(view_.labels.size() == 6, "six word labels");
    for (std::size_t i = 0; i < view_.labels.size(); ++i) {
        const LabelView& l = view_.labels[i];
        if (i < view_.words.size()) {
            Expect(l.shown && l.text == view_.words[i],
                   "word slot " + std::to_string(i + 1) + " shows '" + view_.words[i] + "'");
        } else {
            Expect(!l.shown && l.text.empty(), "unused word slots are hidden and empty");
        }
        // Holds for the hidden labels too, so that no green is left over from the level before.
        Expect(Is(l.color, Main::kWordGrey), "a new level's labels are grey");
    }
    Expect(view_.board.size() == kRows, "the board has 8 rows");
    for (const std::string& row : view_.board) {
        Expect(row.size() == kCols &&
                   std::all_of(row.begin(), row.end(), [](char c) { return c >= 'A' && c <= 'Z'; }),
               "every cell holds a letter tile");
        for (const char c : row) {
            // Letters that no word needs get an entry here as well and go below zero, which the
            // test for <= 0 lets pass.
            --needed[c];
        }
    }
    Expect(std::all_of(needed.begin(), needed.end(), [](const auto& n) { return n.second <= 0; }),
           "the deal holds every letter of the words");
    Expect(std::all_of(view_.solved.begin(), view_.solved.end(),
                       [](const std::string& r) { return r == "000000"; }),
           "a new level's tiles are unsolved");
    // The dealt letters go through the game's own rules in a separate grid, so a word that
    // happened to be dealt complete is noticed before any move.
    rules::LetterGrid grid(view_.Letters());
    Expect(grid.Evaluate(view_.words).foundWords.empty(), "no target word reads at the start");
    Expect(view_.mover == "idle", "the mover is idle after a level set-up");
}

void AutoPlayer::CheckResumedLevel(int32_t level) const {
    Expect(view_.level == level, "level " + std::to_string(level) + " is taken up");
    Expect(view_.boardState.has_value(), "the dump has the board's state");
    // The dumped state is the reference here: words, rows, marks and counts shown on the screen
    // are each compared with it.
    const rules::LevelState state = rules::LevelState::FromText(*view_.boardState);
    Expect(view_.words == state.words(), "the words are the saved board's");
    const std::vector<std::string> found = state.MarkedWords();
    for (std::size_t i = 0; i < view_.words.size() && i < view_.labels.size(); ++i) {
        const LabelView& l = view_.labels[i];
        Expect(l.shown && l.text == view_.words[i],
               "word slot " + std::to_string(i + 1) + " shows '" + view_.words[i] + "'");
        // The colour follows the saved marks. A resumed board may have words already found, so
        // green labels are allowed here, unlike on a fresh level.
        Expect(Is(l.color, Contains(found, view_.words[i]) ? Main::kWordGreen : Main::kWordGrey),
               "the label of '" + view_.words[i] + "' is as the marks say");
        Expect(Contains(view_.usedWords, view_.words[i]),
               "'" + view_.words[i] + "' is in the memory of used words");
    }
    for (int32_t y = 0; y < kRows; ++y) {
        Expect(view_.board.at(static_cast<std::size_t>(y)) == state.grid().Row(y),
               "row " + std::to_string(y) + " is the saved board's");
        for (int32_t x = 0; x < kCols; ++x) {
            // Rows come first in the dump, so y picks the string and x the character in it. at()
            // throws on a short row instead of reading past its end.
            const bool solved =
                view_.solved.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)) == '1';
            Expect(solved == (state.grid().Mark(x, y) != rules::LetterGrid::kNoMark),
                   "the tile marks are the saved board's");
        }
    }
    // Each move leaves one undo step, so both numbers must equal the saved move count.
    Expect(view_.moves == state.moves() && view_.undoDepth == state.moves(),
           "the move count and the undo history are the saved board's");
    Expect(view_.mover == "idle", "the mover is idle after a level set-up");
}

int AutoPlayer::CompleteLevel() {
    Refresh();
    // The drags below reach the tiles only with play active, the mover at rest and nothing on top,
    // so all of this is checked before the first one.
    Expect(view_.Is("Game", "Active") && view_.mover == "idle" && !view_.OverlayShown() &&
               !view_.levelCompletePanel.value_or(true) && !view_.pausePanel.value_or(true),
           "a level is ready to play");
    const int32_t level = *view_.level;
    // Level, stored level and words are copied because they are the reference for every later dump
    // in this method.
    const std::optional<int32_t> stored = view_.prefs.level;
    const std::vector<std::string> words = view_.words;
    // The board's own marks: a board taken up from the last launch carries them.
    rules::LetterGrid model = view_.boardState
                                  ? rules::LevelState::FromText(*view_.boardState).grid()
                                  : rules::LetterGrid(view_.Letters());
    // The solver gets the bare letters, while the model above also carries the marks and is moved
    // along with the real board.
    const Solution solution = Solver::Solve(view_.Letters(), words);
    Expect(!solution.moves.empty(), "the solver finds moves");

    for (std::size_t i = 0; i < solution.moves.size(); ++i) {
        const SolverMove& move = solution.moves[i];
        const std::string what = "move " + std::to_string(i + 1) + " (" + ToString(move) + ")";
        game_.Run("drag " + std::to_string(move.column) + " " + std::to_string(move.row) + " " +
                  DirectionName(move.dir));
        Refresh();
        // The model takes each move once and in the same order as the game; a skipped or repeated
        // one would make every later comparison fail.
        model.Apply(move);
        const rules::MatchResult result = model.Evaluate(words);
        const bool last = i + 1 == solution.moves.size();
        Expect(view_.mover == "idle", what + ": the tiles come to rest");
        // One sound after each move, which relies on a dump listing only the sounds since the dump
        // before.
        Expect(Count(view_.sounds, "slide") == 1, what + ": one slide sound");
        for (int32_t y = 0; y < kRows; ++y) {
            Expect(view_.board.at(static_cast<std::size_t>(y)) == model.Row(y),
                   what + ": row " + std::to_string(y) + " reads " + model.Row(y));
            for (int32_t x = 0; x < kCols; ++x) {
                const bool solved =
                    view_.solved.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)) ==
                    '1';
                Expect(solved == (model.Mark(x, y) != rules::LetterGrid::kNoMark),
                       what + ": the tile marks follow the found words");
            }
        }
        for (std::size_t w = 0; w < words.size(); ++w) {
            const bool found = Contains(result.foundWords, words[w]);
            // The colour follows from this move's result alone: a word that is not in it must be
            // grey, even if its label was green a move earlier.
            Expect(Is(view_.labels.at(w).color, found ? Main::kWordGreen : Main::kWordGrey),
                   what + ": the label of '" + words[w] + "' is " + (found ? "green" : "grey"));
        }
        // Works in both directions. With five moves, a board complete after the fourth fails, and
        // so does one still incomplete after the fifth.
        Expect(result.complete == last, what + ": the level completes at the last move only");
        if (!last) {
            Expect(view_.Is("Game", "Active") && view_.level == level &&
                       view_.prefs.level == stored && !Contains(view_.sounds, "win"),
                   what + ": play goes on at the same level");
            continue;
        }
        Expect(view_.Is("Game", "NextAwait"), what + ": the level is complete");
        // The level number goes up at completion, not at Next. From here on view_.level names the
        // level to come, which PressNext depends on.
        Expect(view_.level == level + 1 && view_.prefs.level == level + 1,
               what + ": the next level number is stored at once");
        Expect(!view_.levelCompletePanel.value_or(true),
               what + ": the level is stored before the level-complete panel shows");
        Expect(Count(view_.sounds, "win") == 1, what + ": the win sound plays");
    }

    // Game time in the first dump after the completing move; the delay of the panel is measured
    // from it.
    const double completedAt = view_.time;
    // Stops 0.2 s short of the panel, so that it can be seen still hidden before the frames are
    // stepped one at a time.
    game_.Run("wait " + std::to_string(kPanelDelay - 0.2));
    Refresh();
    Expect(!view_.levelCompletePanel.value_or(true) && view_.prefs.level == level + 1 &&
               view_.Is("Game", "NextAwait"),
           "the panel waits a second after the completing move");
    game_.Run("drag 0 0 down");
    Refresh();
    Expect(!Contains(view_.sounds, "slide") && view_.mover == "idle",
           "between completion and Next a drag starts no move");
    // Single frames pin down the moment the panel appears. Thirty of them are half a second, well
    // over the 0.2 s that remain, and the limit ends the loop if it never comes.
    for (int i = 0; i < 30 && !view_.levelCompletePanel.value_or(false); ++i) {
        game_.Run("frames 1");
        Refresh();
    }
    const double delay = view_.time - completedAt;
    // The small allowance below one second absorbs rounding in the subtraction; the upper limit
    // leaves room for two frames.
    Expect(view_.levelCompletePanel.value_or(false) && delay > kPanelDelay - 1e-6 &&
               delay < kPanelDelay + 2 * kFrame,
           "the level-complete panel shows one second after completion, not after " +
               std::to_string(delay));
    for (std::size_t w = 0; w < words.size(); ++w) {
        Expect(Is(view_.labels.at(w).color, Main::kWordGreen),
               "every word label is green under the level-complete panel");
    }
    return static_cast<int>(solution.moves.size());
}

void AutoPlayer::PressNext() {
    // Checked on the dump that CompleteLevel left, without a new one, so nothing may be sent to
    // the game between the two calls.
    Expect(view_.Is("Game", "NextAwait") && view_.levelCompletePanel.value_or(false),
           "Next is offered");
    const GameView before = view_;
    game_.Run("wait " + std::to_string(kPanelSlideIn));
    Tap("NextButton");
    Refresh();
    Expect(view_.Is("Game", "Active") && !view_.levelCompletePanel.value_or(true),
           "Next starts play and hides the panel");
    // Completion has already raised the number, so 14 here means that level 13 was just finished.
    // A launch also needs a request made since the game scene started.
    const bool launch = before.level == 14 && reviewPrepared_;
    Expect(view_.reviewLaunches == before.reviewLaunches + (launch ? 1 : 0),
           "Next launches the review flow only on the way from level 13 to 14");
    if (launch) {
        Expect(view_.reviewShowing, "the review card shows");
        // The request is used up by one launch; another needs level 13 to be set up again.
        reviewPrepared_ = false;
    }
    // These checks must come before CloseOverlays, which replaces view_ and closes the
    // interstitial that CheckPacing expects to see.
    CheckPacing(before);
    CheckReviewRequest(before);
    CheckFreshLevel(*before.level, before.words);
    CloseOverlays();
}

void AutoPlayer::Restart(const std::optional<SolverMove>& glideFirst) {
    Refresh();
    Expect(view_.scene == "Game" && !view_.OverlayShown() && !view_.pausePanel.value_or(true),
           "Restart is reachable");
    const GameView before = view_;
    if (glideFirst) {
        Expect(view_.Is("Game", "Active") && view_.mover == "idle", "a move can start");
        const auto [x, y] = view_.CellCentre(glideFirst->column, glideFirst->row);
        const auto [dx, dy] = DragVector(glideFirst->dir);
        // Pressing, moving and releasing by hand leaves the tiles gliding, whereas after a drag
        // command CompleteLevel finds them at rest.
        game_.Run("press " + std::to_string(x) + " " + std::to_string(y));
        game_.Run("move " + std::to_string(x + dx) + " " + std::to_string(y + dy));
        game_.Run("release");
    }
    Tap("PauseButton");
    if (glideFirst) {
        // Just one frame instead of the slide-in wait, which could outlast the glide that this
        // case is about.
        game_.Run("frames 1");
        Refresh();
        Expect(view_.mover == "gliding" && Count(view_.sounds, "slide") == 1,
               "the tiles still glide when Restart is pressed");
    } else {
        game_.Run("wait " + std::to_string(kPanelSlideIn));
        Refresh();
    }
    Expect(view_.pausePanel.value_or(false) && view_.state == before.state,
           "Pause shows the pause panel and leaves the state alone");
    Tap("RestartButton");
    Refresh();
    Expect(!view_.pausePanel.value_or(true) && view_.state == before.state &&
               view_.level == before.level,
           "Restart sets the same level up again and hides the pause panel");
    CheckPacing(before);
    CheckReviewRequest(before);
    // Includes the check that the mover is idle, so a glide in progress must have been dropped
    // with the old board.
    CheckFreshLevel(*before.level, before.words);
    CloseOverlays();
}

void AutoPlayer::PlayThrough(int32_t lastLevel,
                             const std::function<void(int32_t level, int moves)>& onLevel) {
    // From level 1 with lastLevel 3 this plays 1, 2 and 3 and ends with level 4 on the board. If
    // the level is already past lastLevel, nothing is played.
    while (view_.level.value_or(0) <= lastLevel) {
        // Read beforehand, because CompleteLevel leaves the next level's number in view_.
        const int32_t level = *view_.level;
        const int moves = CompleteLevel();
        if (onLevel) {
            onLevel(level, moves);
        }
        PressNext();
    }
}

void AutoPlayer::CheckPacing(const GameView& before) const {
    // Each press adds one: a stored 2 becomes 3 without an interstitial, and a stored 3 reaches 4,
    // which shows one and stores 0.
    const int32_t counter = before.prefs.interstCounter.value_or(0) + 1;
    const bool show = counter >= 4;
    // The expected value is 0 or more, so the -1 makes a counter missing from the store fail.
    Expect(view_.prefs.interstCounter.value_or(-1) == (show ? 0 : counter),
           "the interstitial counter goes from " + std::to_string(counter - 1) + " to " +
               std::to_string(show ? 0 : counter));
    Expect(view_.adsShown == before.adsShown + (show ? 1 : 0) && view_.adShowing == show,
           show ? "every fourth Next or Restart shows an interstitial"
                : "no interstitial before the fourth Next or Restart");
}

void AutoPlayer::CheckReviewRequest(const GameView& before) {
    const bool request = view_.level == 13;
    Expect(view_.reviewRequests == before.reviewRequests + (request ? 1 : 0),
           "setting up level 13, and no other, requests the review information");
    // Stays set through later set-ups until PressNext uses it, so a restart of level 13 does not
    // lose it.
    reviewPrepared_ = reviewPrepared_ || request;
}

void AutoPlayer::CloseOverlays() {
    // The review card and the interstitial can be up together, and each round closes one, the card
    // first. The limit of four rounds keeps an overlay that will not close from looping forever.
    for (int i = 0; i < 4 && view_.OverlayShown(); ++i) {
        const GameView under = view_;
        if (view_.reviewShowing) {
            Tap("ReviewCloseButton");
            Refresh();
            Expect(!view_.reviewShowing, "Not now closes the review card");
            ++reviewCardsClosed_;
        } else {
            game_.Run("drag 2 3 up");
            Refresh();
            Expect(view_.board == under.board && !Contains(view_.sounds, "slide") &&
                       view_.mover == "idle",
                   "the interstitial takes every pointer input");
            // Pressed early on purpose: the button must do nothing while the interstitial is
            // locked.
            Tap("InterstitialCloseButton");
            Refresh();
            Expect(view_.adShowing, "the interstitial cannot be closed before two seconds");
            // Waits the full lock time from here, so it is enough however long the interstitial
            // has already been showing.
            game_.Run("wait " + std::to_string(kInterstitialLock));
            Tap("InterstitialCloseButton");
            Refresh();
            Expect(!view_.adShowing, "the interstitial closes after two seconds");
            ++interstitialsClosed_;
        }
        // Compared with the copy made at the start of this round, so a change is pinned on the
        // overlay just closed.
        Expect(view_.board == under.board && view_.words == under.words &&
                   view_.level == under.level && view_.state == under.state &&
                   view_.prefs == under.prefs,
               "an overlay changes no game state");
    }
    Expect(!view_.OverlayShown(), "every overlay is closed");
}

}  // namespace wordloop::player
