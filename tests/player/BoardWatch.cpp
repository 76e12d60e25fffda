/*
 * Checks the live board objects inside the running game instead of a dump. OnCreated finds the
 * controller and subscribes to the mover's start and finish events; both handlers run Check, which
 * tests the grid, the tiles and the letters. The letters stored when a shift starts are compared
 * with those at its finish, and beforeShift_ is set just while a shift is under way. A changed
 * level parameter object tells Check that a new level was set up. The first fault found is kept,
 * and Check does nothing after it.
 */
#include "tests/player/BoardWatch.h"

#include <algorithm>
#include <set>

#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "gameplay/Main.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "rules/LetterGrid.h"

namespace wordloop::player {
namespace {

constexpr int32_t kCols = rules::kCols;
constexpr int32_t kRows = rules::kRows;
// Distance between neighbouring cells. x grows to the right and y downwards as negative offsets,
// so cell (2, 3) lies at (320, -480).
constexpr float kCellUnits = 160.0f;

std::string RowOf(const std::string& letters, int32_t y) {
    // The letters run row by row, with cell (x, y) at y * kCols + x. With six columns, row 3
    // starts at index 18.
    return letters.substr(static_cast<std::size_t>(y * kCols), kCols);
}

std::string ColumnOf(const std::string& letters, int32_t x) {
    std::string column;
    for (int32_t y = 0; y < kRows; ++y) {
        column += letters[static_cast<std::size_t>(y * kCols + x)];
    }
    return column;
}

// The letter pushed off one end comes back at the other: ABCDEF may become FABCDE or BCDEFA. Both
// lines must hold at least one letter.
bool RotatedByOne(const std::string& before, const std::string& after) {
    const std::string right = before.back() + before.substr(0, before.size() - 1);
    const std::string left = before.substr(1) + before.front();
    return after == right || after == left;
}

// `after` is `before` with exactly one row or one column shifted by one cell. A line whose
// letters are all alike cannot show its shift, so every line may look unchanged then.
bool OneLineShifted(const std::string& before, const std::string& after) {
    // A shifted row also changes several columns, and a shifted column several rows, so both lists
    // are filled before deciding which kind of line moved.
    std::vector<int32_t> rows;
    std::vector<int32_t> columns;
    for (int32_t y = 0; y < kRows; ++y) {
        if (RowOf(before, y) != RowOf(after, y)) {
            rows.push_back(y);
        }
    }
    for (int32_t x = 0; x < kCols; ++x) {
        if (ColumnOf(before, x) != ColumnOf(after, x)) {
            columns.push_back(x);
        }
    }
    if (rows.empty() && columns.empty()) {
        return true;
    }
    // One changed row means a row shift. A shifted column keeps its letters, so if it changes at
    // all it differs in at least two cells and therefore in two rows.
    if (rows.size() == 1) {
        return RotatedByOne(RowOf(before, rows[0]), RowOf(after, rows[0]));
    }
    if (columns.size() == 1) {
        return RotatedByOne(ColumnOf(before, columns[0]), ColumnOf(after, columns[0]));
    }
    // Several rows and several columns differ, which no shift of a single line can cause.
    return false;
}

}  // namespace

void BoardWatch::OnCreated() {
    if (engine::SceneObject* object = engine::SceneObject::FindShown("_Main")) {
        main_ = object->Find<Main>();
    }
    if (main_ == nullptr) {
        Fail("the game scene has no controller");
    }
    // The callbacks hold a bare this, so both must be unsubscribed before the object goes away.
    initToken_ = Mover::initMoveEvent.Subscribe([this] { OnShiftStarted(); });
    finishToken_ = Mover::finishMoveEvent.Subscribe([this] { OnShiftFinished(); });
    // The level on the board now is the first set-up watched.
    Check();
}

void BoardWatch::OnDestroyed() {
    // The destructor does this too, which covers an object that goes away without this call.
    Unsubscribe();
}

BoardWatch::~BoardWatch() {
    Unsubscribe();
}

void BoardWatch::Unsubscribe() {
    // Both tokens are taken and cleared together, so testing one is enough, and a second call does
    // nothing.
    if (initToken_ != 0) {
        Mover::initMoveEvent.Unsubscribe(initToken_);
        Mover::finishMoveEvent.Unsubscribe(finishToken_);
        initToken_ = 0;
        finishToken_ = 0;
    }
}

void BoardWatch::Fail(const std::string& what) {
    // The first fault stays, since later ones may only be its consequences.
    if (!fault_) {
        fault_ = what;
    }
}

std::string BoardWatch::Letters() const {
    std::string letters;
    const GameBoard* board = GameBoard::Instance;
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            const Piece* piece = board->GetCell(x, y).GetPiece();
            // A cell without a piece, or with a letter that is not one character, gives '?', so
            // the string keeps its full length and its indices stay right.
            letters += piece != nullptr && piece->letter.size() == 1 ? piece->letter[0] : '?';
        }
    }
    return letters;
}

void BoardWatch::Check() {
    if (fault_ || main_ == nullptr) {
        return;
    }
    const GameBoard* board = GameBoard::Instance;
    const Mover* mover = Mover::instance;
    if (board == nullptr || mover == nullptr) {
        Fail("the game scene has no board or no mover");
        return;
    }
    // Indexed by column first, [x][y], unlike the letter string, which runs by rows. The sizes are
    // tested before any cell is read.
    const GameBoard::Grid& grid = board->GetBoard();
    if (grid.size() != kCols) {
        Fail("the grid has " + std::to_string(grid.size()) + " columns");
        return;
    }
    std::set<const Piece*> tiles;
    for (int32_t x = 0; x < kCols; ++x) {
        if (grid[static_cast<std::size_t>(x)].size() != kRows) {
            Fail("column " + std::to_string(x) + " has the wrong number of cells");
            return;
        }
        for (int32_t y = 0; y < kRows; ++y) {
            const std::string cell = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            const auto& c = grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            const Piece* p = c != nullptr ? c->GetPiece() : nullptr;
            if (c == nullptr || c->x != x || c->y != y) {
                Fail(cell + " is missing or misnumbered");
                return;
            }
            if (p == nullptr || p->destroyed()) {
                Fail(cell + " holds no live tile");
                return;
            }
            // insert reports false for a tile already in the set, that is, one standing on two
            // cells.
            if (!tiles.insert(p).second) {
                Fail(cell + " holds a tile that stands on another cell too");
                return;
            }
            if (p->x != x || p->y != y) {
                Fail(cell + " holds a tile that thinks it is at (" + std::to_string(p->x) + ", " +
                     std::to_string(p->y) + ")");
                return;
            }
            // pos is where the tile belongs, not where it is drawn, so this must hold during a
            // glide too. Exact comparison works because these multiples of 160 are whole numbers a
            // float holds exactly.
            if (p->pos.x != kCellUnits * static_cast<float>(x) ||
                p->pos.y != -kCellUnits * static_cast<float>(y)) {
                Fail(cell + " holds a tile headed elsewhere");
                return;
            }
        }
    }
    // Equal sizes alone would miss a tile left over from an old grid, so each listed object must
    // also carry a Piece found in a cell.
    if (board->pieces().size() != tiles.size() ||
        !std::all_of(board->pieces().begin(), board->pieces().end(), [&](engine::SceneObject* o) {
            const Piece* p = o->Find<Piece>();
            return p != nullptr && tiles.count(p) == 1;
        })) {
        Fail("the board's tile list and its cells disagree");
        return;
    }

    const std::string letters = Letters();
    // Sorting removes the positions. Shifts only move letters about, so this string must stay the
    // same from one set-up to the next.
    std::string sorted = letters;
    std::sort(sorted.begin(), sorted.end());
    if (main_->currentLevelParams != params_) {
        // A level set-up since the last check.
        params_ = main_->currentLevelParams;
        ++setUps_;
        beforeShift_.reset();  // a move in progress was dropped with the old grid
        // The reference for all later checks on this level.
        dealt_ = sorted;
        // A press later in the frame of the set-up may arm the mover on a tile of the new
        // grid; a move carried over from the old grid would glide, or be armed with the
        // pointer up (every set-up follows a button's release).
        const Mover::MoveState state = mover->state();
        if (state == Mover::MoveState::Gliding ||
            (state == Mover::MoveState::Armed && !engine::Pointer::held())) {
            Fail("the mover is not idle after a level set-up");
            return;
        }
        if (params_ == nullptr) {
            Fail("a level set-up left no words");
            return;
        }
        std::string needed;
        for (const std::string& w : params_->words) {
            needed += w;
        }
        std::sort(needed.begin(), needed.end());
        // std::includes needs both ranges sorted and respects repeats: CAT and TAP give AACPTT, so
        // the board must hold two A and two T.
        if (!std::includes(sorted.begin(), sorted.end(), needed.begin(), needed.end())) {
            Fail("the deal lacks letters of the words");
            return;
        }
        std::vector<std::string> split;
        for (const char c : letters) {
            // LetterGrid takes one string per cell, in the same row by row order.
            split.emplace_back(1, c);
        }
        rules::LetterGrid grid48(split);
        if (!grid48.Evaluate(params_->words).foundWords.empty()) {
            Fail("a target word reads on the board as dealt");
            return;
        }
        for (const Piece* p : tiles) {
            if (p->isSolved) {
                Fail("a new level's tile is marked solved");
                return;
            }
        }
    } else if (sorted != dealt_) {
        Fail("the board's letters are no longer the dealt letters");
        return;
    }
    if (mover->state() == Mover::MoveState::Idle) {
        for (const Piece* p : tiles) {
            // offset is the drawn position. It may differ from pos while a tile glides, so the two
            // are compared only with the mover idle.
            if (p->rect->offset().x != p->pos.x || p->rect->offset().y != p->pos.y) {
                Fail("a tile is off its cell while the mover is idle");
                return;
            }
        }
    }
}

void BoardWatch::OnShiftStarted() {
    // Runs before the test below because it notices a new set-up and clears beforeShift_.
    // Otherwise a move dropped by a restart would be reported as still unfinished.
    Check();
    if (beforeShift_) {
        Fail("a shift started before the previous one finished");
    }
    // The letters before the shift, which OnShiftFinished compares with the result.
    beforeShift_ = Letters();
}

void BoardWatch::OnShiftFinished() {
    if (!beforeShift_) {
        Fail("a shift finished that never started");
        return;
    }
    if (!OneLineShifted(*beforeShift_, Letters())) {
        Fail("a move changed more than one line, or a line by more than one cell");
    }
    // Cleared whether or not the comparison failed, so the next start is not taken for an overlap.
    beforeShift_.reset();
    ++moves_;
    Check();
}

}  // namespace wordloop::player
