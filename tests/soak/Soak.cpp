/*
 * Plays the game in one process under random pointer input and reports counts, time and resident
 * memory. RunSoak seeds the content generators and builds a session, whose Run enters the game and
 * then repeats rounds of random drags, a settle and a restart; a level the drags did not solve is
 * completed by the AutoPlayer. A BoardWatch placed in the scene counts set-ups and moves, and
 * those counts decide how many drags a round gets, when memory is sampled and when the session
 * ends. A broken invariant leaves as a PlayerFault, so no report is returned then.
 */
#include "tests/soak/Soak.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "app/AutomationScene.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "content/testing/ContentTesting.h"
#include "platform/engine/Log.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "rules/BoardSize.h"
#include "tests/player/AutoPlayer.h"
#include "tests/player/BoardWatch.h"
#include "tests/player/InProcessGame.h"

namespace wordloop::player {
namespace {

constexpr int32_t kCols = rules::kCols;
constexpr int32_t kRows = rules::kRows;
// The longest wait, in frames, for the mover to finish; when Settle's last wait runs out, the
// mover counts as stuck.
constexpr int kSettleFrames = 600;
// Below the board: nothing there takes a press, so a press here only moves the pointer.
constexpr engine::Vec2 kBelowBoard{540.0f, 60.0f};

class SoakSession {
  public:
    SoakSession(const SoakPlan& plan, const std::function<void(const std::string&)>& progress)
        : plan_(plan),
          progress_(progress),
          game_(engine::OpenSqlitePrefs(plan.prefsPath)),
          player_(game_),
          rng_(plan.seed) {}

    SoakReport Run();

  private:
    engine::HeadlessHarness& harness() { return game_.harness(); }
    void CheckWatch();
    // Random pointer input on the board; returns when the last action's frame has run.
    void RandomDrags(int count);
    void RandomDrag();
    // Lets a move in progress finish, ends a press still held, and goes on to the next
    // level if the random moves happened to complete this one. True when they did.
    bool Settle();
    void Restart();
    void AfterSetUps();
    int DragsForThisRound(int64_t roundsLeft);
    engine::Vec2 TileCentre(int32_t column, int32_t row);
    // Both ends are included, so Uniform(0, kCols - 1) can pick the last column and Uniform(0, 99)
    // has 100 outcomes.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float UniformF(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }

    const SoakPlan plan_;
    // A reference, not a copy: the callable must outlive the session. RunSoak's own parameter
    // does, since the session is a local there.
    const std::function<void(const std::string&)>& progress_;
    // Must stay declared before player_, which is constructed from it; members are initialised in
    // declaration order.
    InProcessGame game_;
    AutoPlayer player_;
    // Null until Run has entered the game. CheckWatch, AfterSetUps and DragsForThisRound
    // dereference it, so none of them may run earlier.
    BoardWatch* watch_ = nullptr;
    std::mt19937 rng_;
    SoakReport report_;
    // Starts at 0, so the first AfterSetUps takes a sample whatever the set-up count is.
    int64_t nextSample_ = 0;
};

// Turns a fault the watch has recorded into an exception. It runs after each random drag, so the
// counts in the message place the fault close to the input that led to it.
void SoakSession::CheckWatch() {
    if (watch_->fault()) {
        throw PlayerFault("board invariant broken after " + std::to_string(watch_->setUps()) +
                          " set-ups and " + std::to_string(watch_->moves()) +
                          " moves: " + *watch_->fault());
    }
}

// Goes through the piece now in the cell, so the press lands on the tile's own object. The cell
// must hold a piece.
engine::Vec2 SoakSession::TileCentre(int32_t column, int32_t row) {
    const Piece* piece = GameBoard::Instance->GetCell(column, row).GetPiece();
    return automation::ScreenCentreOf(game_.engine(), piece->object());
}

void SoakSession::RandomDrags(int count) {
    for (int i = 0; i < count; ++i) {
        RandomDrag();
        ++report_.randomDrags;
        CheckWatch();
    }
}

// One draw from 0 to 99 picks the kind of input: 45% clean drags, 25% flicks, 15% taps, 10%
// presses from below the board and 5% idle time. Only the clean drag waits for the mover, so the
// other kinds can overlap a glide.
void SoakSession::RandomDrag() {
    const engine::Vec2 start = TileCentre(Uniform(0, kCols - 1), Uniform(0, kRows - 1));
    const int kind = Uniform(0, 99);
    if (kind < 45) {
        // A clean drag of 60 px, a little off the axis, and the tiles left to settle.
        const bool row = Uniform(0, 1) == 0;
        const float sign = Uniform(0, 1) == 0 ? -1.0f : 1.0f;
        const engine::Vec2 along =
            row ? engine::Vec2{sign * 15.0f, 0} : engine::Vec2{0, sign * 15.0f};
        // Drawn once and added on each of the four steps, so the drift adds up to at most 12 px
        // against 60 px along the axis.
        const engine::Vec2 across =
            row ? engine::Vec2{0, UniformF(-3, 3)} : engine::Vec2{UniformF(-3, 3), 0};
        harness().Press(start);
        engine::Vec2 at = start;
        for (int s = 0; s < 4; ++s) {
            at = at + along + across;
            harness().Move(at);
        }
        harness().Release(at);
        harness().RunUntil([] { return Mover::instance->state() == Mover::MoveState::Idle; },
                           kSettleFrames);
    } else if (kind < 70) {
        // A flick of any length in any direction; the next input may come mid-glide.
        const float angle = UniformF(0.0f, 6.2831853f);
        const float length = UniformF(20.0f, 700.0f);
        const engine::Vec2 end =
            start + engine::Vec2{std::cos(angle) * length, std::sin(angle) * length};
        harness().Press(start);
        harness().Move(end);
        harness().Release(end);
        // With 0 frames the next input follows the release at once; with up to 3 it may still meet
        // the glide.
        harness().Frames(Uniform(0, 3));
    } else if (kind < 85) {
        // A press that hardly moves: a tap, no shift, and the mover idle again once let go.
        const engine::Vec2 end = start + engine::Vec2{UniformF(-16, 16), UniformF(-16, 16)};
        harness().Press(start);
        harness().Move(end);
        harness().Release(end);
    } else if (kind < 95) {
        // A press below the board, dragged up across it.
        const engine::Vec2 from{UniformF(40, 1040), UniformF(10, 120)};
        harness().Press(from);
        harness().Move(from + engine::Vec2{UniformF(-200, 200), UniformF(30, 900)});
        harness().Release();
    } else {
        // Time passing with the pointer up.
        harness().Frames(Uniform(1, 20));
    }
}

bool SoakSession::Settle() {
    const auto idle = [] { return Mover::instance->state() == Mover::MoveState::Idle; };
    // The glide has to end first, because only then does the state tell whether a press is still
    // armed. A timeout is not handled here: the wait for idle below reports it.
    harness().RunUntil([] { return Mover::instance->state() != Mover::MoveState::Gliding; },
                       kSettleFrames);
    if (Mover::instance->state() == Mover::MoveState::Armed) {
        harness().Press(kBelowBoard);
        harness().Release(kBelowBoard);
    }
    if (!harness().RunUntil(idle, kSettleFrames)) {
        throw PlayerFault("the mover does not come to rest");
    }
    CheckWatch();
    const GameView& view = player_.Refresh();
    // Any other state means the level is still open, and the caller restarts it. On true the next
    // level is already set up, so the caller must not restart or complete this one.
    if (view.state != "NextAwait") {
        return false;
    }
    // The random moves spelled every word: the player goes on like after its own solution.
    game_.Run("wait 1.5");
    player_.Refresh();
    player_.PressNext();
    ++report_.levelsCompleted;
    AfterSetUps();
    return true;
}

void SoakSession::Restart() {
    // Zero comes up one time in five; the restart then carries a random move on a random cell.
    if (Uniform(0, 4) == 0) {
        const Direction dirs[] = {Direction::Left, Direction::Right, Direction::Up,
                                  Direction::Down};
        player_.Restart(
            SolverMove{Uniform(0, kCols - 1), Uniform(0, kRows - 1), dirs[Uniform(0, 3)]});
    } else {
        player_.Restart();
    }
    ++report_.restarts;
    AfterSetUps();
}

void SoakSession::AfterSetUps() {
    CheckWatch();
    // The player keeps the running total, so this is assigned and not added.
    report_.interstitials = player_.interstitialsClosed();
    if (watch_->setUps() < nextSample_) {
        return;
    }
    // Counted from the present set-up, not from the last due point: with sampleEvery 50, a sample
    // at 53 makes the next one due at 103.
    nextSample_ = watch_->setUps() + plan_.sampleEvery;
    // Right after a dump: nothing unheard is dropped.
    game_.ForgetHeardSounds();
    report_.memory.push_back({watch_->setUps(), ResidentBytes()});
    if (progress_) {
        std::ostringstream s;
        s << "set-ups " << watch_->setUps() << ", moves " << watch_->moves() << ", level "
          << player_.view().level.value_or(0) << ", resident "
          << report_.memory.back().residentBytes / 1024 << " KiB";
        progress_(s.str());
    }
}

// Spreads the moves still needed over the rounds left. 20,000 moves over 2,700 rounds give 7, and
// the jitter makes that 5 to 9 drags. A round has at least one drag even when enough moves are
// made, and at most 24. A drag need not become a move, so the count is worked out afresh for each
// round.
int SoakSession::DragsForThisRound(int64_t roundsLeft) {
    const int64_t needed = plan_.moves - watch_->moves();
    const int64_t perRound = needed / std::max<int64_t>(roundsLeft, 1);
    return static_cast<int>(std::clamp<int64_t>(perRound + Uniform(-2, 2), 1, 24));
}

SoakReport SoakSession::Run() {
    const auto started = std::chrono::steady_clock::now();
    player_.EnterGame(/*freshInstall=*/true);
    watch_ = &game_.engine().scene().CreateObject("_BoardWatch").Add<BoardWatch>();
    AfterSetUps();

    // Rounds up (setUps - lastLevel) / lastLevel, as going on to the next level is itself one
    // set-up per level. For 3,000 set-ups and 300 levels it is 2999 / 300 = 9 restarts. With no
    // more set-ups than levels it is 0, and each level is simply completed.
    const int64_t restartsPerLevel = std::max<int64_t>(
        0, (plan_.setUps - plan_.lastLevel + plan_.lastLevel - 1) / plan_.lastLevel);
    while (player_.view().level.value_or(0) <= plan_.lastLevel) {
        const int32_t level = *player_.view().level;
        bool completed = false;
        for (int64_t r = 0; r < restartsPerLevel && !completed; ++r) {
            // Full rounds for the levels after this one plus what is left here: level 1 of 300 at
            // r = 0 gives 299 * 9 + 9 = 2,700.
            const int64_t roundsLeft =
                (plan_.lastLevel - level) * restartsPerLevel + (restartsPerLevel - r);
            RandomDrags(DragsForThisRound(roundsLeft));
            completed = Settle();
            if (!completed) {
                Restart();
            }
        }
        // Skipped when Settle has already pressed Next, or a second level would be completed
        // unplayed.
        if (!completed) {
            player_.CompleteLevel();
            player_.PressNext();
            ++report_.levelsCompleted;
            AfterSetUps();
        }
    }
    // Top up whatever the levels did not reach.
    while (watch_->setUps() < plan_.setUps || watch_->moves() < plan_.moves) {
        // Once the set-ups are reached, the maximum leaves one round to carry all missing moves:
        // 100 missing moves ask for about 100 drags, cut to 24, and the loop comes round again.
        RandomDrags(DragsForThisRound(std::max<int64_t>(1, plan_.setUps - watch_->setUps())));
        if (!Settle()) {
            Restart();
        }
    }
    CheckWatch();
    if (!player_.unexpectedLog().empty()) {
        throw PlayerFault("unexpected log line: " + player_.unexpectedLog().front());
    }

    report_.setUps = watch_->setUps();
    report_.moves = watch_->moves();
    report_.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Samples from the first tenth are left out. Of 3,000 set-ups, the first sample at 300 or
    // later becomes the warm figure; it also enters the peak, so growth is not negative.
    const int64_t warmUp = plan_.setUps / 10;
    for (const MemorySample& m : report_.memory) {
        if (m.setUps < warmUp) {
            continue;
        }
        if (report_.warmResidentBytes == 0) {
            report_.warmResidentBytes = m.residentBytes;
        }
        report_.peakResidentBytes = std::max(report_.peakResidentBytes, m.residentBytes);
    }
    return report_;
}

}  // namespace

// The second field of statm is the resident size in pages, hence the page size: 25,600 pages of
// 4,096 bytes are 100 MiB. The result is 0 if the file cannot be read.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

std::string SoakReport::Summary() const {
    std::ostringstream s;
    s << setUps << " set-ups (" << restarts << " restarts), " << moves << " moves (" << randomDrags
      << " random drags), " << levelsCompleted << " levels completed, " << interstitials
      << " interstitials, " << seconds << " s; resident memory " << warmResidentBytes / 1024
      << " KiB after warm-up, at most " << peakResidentBytes / 1024 << " KiB after it (growth "
      << GrowthBytes() / 1024 << " KiB)";
    return s.str();
}

// The content generators are reached through static calls, not owned by the session, so they are
// reset and seeded before it is built. The letter seed is derived to differ from the word seed (1
// gives 7,920) and wraps as an unsigned value.
SoakReport RunSoak(const SoakPlan& plan, const std::function<void(const std::string&)>& progress) {
    ContentTesting::Reset();
    ContentTesting::WordRandom().SeedForTests(plan.seed);
    ContentTesting::LetterRandom().SeedForTests(plan.seed * 7919u + 1u);
    SoakSession session(plan, progress);
    return session.Run();
}

}  // namespace wordloop::player
