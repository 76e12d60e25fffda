#pragma once
// The game scene as a player works it: keys, undo and redo, the move counter, and what a move
// leaves behind (letters, tile marks, label colours), to compare one way of playing with another.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "content/GameState.h"
#include "gameplay/KeyboardPlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Keys.h"
#include "platform/engine/Ui.h"
#include "rules/LetterGrid.h"
#include "rules/Move.h"
#include "tests/gameplay/GameSceneFixture.h"

namespace wordloop::testing {

// Everything a move can change that a player sees or the next move depends on.
struct PlaySnapshot {
    Rows board;
    Rows solved;
    std::array<engine::Rgba8, 6> labels{};
    int32_t moves = 0;
    std::string movesLabel;  // the top bar's count, as the player reads it
    std::size_t undoDepth = 0;
    std::size_t redoDepth = 0;
    GameState::States state = GameState::Active;
    bool operator==(const PlaySnapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PlaySnapshot& s) {
    for (std::size_t y = 0; y < s.board.size(); ++y) {
        out << s.board[y] << ' ' << s.solved[y] << '\n';
    }
    for (const engine::Rgba8& c : s.labels) {
        out << '(' << int{c.r} << ',' << int{c.g} << ',' << int{c.b} << ')';
    }
    return out << " moves " << s.moves << " label " << s.movesLabel << " undo " << s.undoDepth
               << " redo " << s.redoDepth << " state " << static_cast<int>(s.state);
}

inline Dir DirOf(rules::Direction d) {
    switch (d) {
        case rules::Direction::Left:
            return Dir::Left;
        case rules::Direction::Right:
            return Dir::Right;
        case rules::Direction::Up:
            return Dir::Up;
        case rules::Direction::Down:
            return Dir::Down;
    }
    return Dir::Right;
}

// `rows` after the line of the cell (column, row) moves one cell `dir` (Up toward row 0), by
// the rules' own shift.
inline Rows Shifted(const Rows& rows, const rules::Move& m) {
    rules::LetterGrid grid(rules::testing::LettersOf(rows));
    grid.Apply(m);
    Rows shifted;
    for (int32_t y = 0; y < rules::kRows; ++y) {
        shifted.push_back(grid.Row(y));
    }
    return shifted;
}

// CAT appears when row 0 goes right, DOG when row 2 does.
inline Rows CatDogRows() {
    Rows rows = ZRows();
    rows[0] = "ATZZZC";
    rows[2] = "OGZZZD";
    return rows;
}

// An advertisement or the review card: something of its own over everything, which gameplay
// cannot name.
inline void CoverTheBoardWithACard() {
    engine::SceneObject& card = engine::Engine::Get().scene().CreateObject("Card");
    card.sortOrder = 1000;
    card.transform().Stretch();
    card.Add<engine::Image>();
}

class PlayFixture : public GameSceneFixture {
  protected:
    using GameSceneFixture::Drag;
    // Queues a key press by its automation name ("Shift+Up", "Ctrl+Z") and runs one frame.
    void Key(const std::string& name) {
        const std::optional<engine::KeyPress> press = engine::ParseKeyPress(name);
        ASSERT_TRUE(press.has_value()) << name;
        h().engine().QueueKey(*press);
        h().Frames(1);
    }
    void RunUntilIdle() {
        ASSERT_TRUE(h().RunUntil([] { return mover().state() == Mover::MoveState::Idle; }, 120));
    }
    // A key, then the glide it may have started, to its end.
    void KeyAndSettle(const std::string& name) {
        Key(name);
        h().Frames(1);  // an armed shift is made in the tick after the key
        RunUntilIdle();
    }
    void Drag(const rules::Move& m) { GameSceneFixture::Drag(m.column, m.row, DirOf(m.dir)); }

    int SlideSounds() { return h().mixer().PlayCount("slide"); }
    int WinSounds() { return h().mixer().PlayCount("win"); }

    static KeyboardPlay& keyboard() { return Object("_KeyboardPlay").Require<KeyboardPlay>(); }
    static std::optional<KeyboardPlay::CursorCell> Cursor() { return keyboard().cursor(); }
    static engine::Button& UndoButton() { return Object("UndoButton").Require<engine::Button>(); }
    static float UndoAlpha() { return Object("UndoButton").Require<engine::Fade>().alpha; }
    static std::string MovesLabel() { return Object("MovesValue").Require<engine::Text>().text; }

    static PlaySnapshot Snapshot() {
        PlaySnapshot s;
        s.board = BoardRows();
        s.solved = Rows(rules::kRows, std::string(rules::kCols, '0'));
        for (int32_t y = 0; y < rules::kRows; ++y) {
            for (int32_t x = 0; x < rules::kCols; ++x) {
                if (TileAt(x, y).isSolved) {
                    s.solved[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '1';
                }
            }
        }
        for (int i = 0; i < 6; ++i) {
            s.labels[static_cast<std::size_t>(i)] =
                controller().wordTexts.at(static_cast<std::size_t>(i))->color.ToRgba8();
        }
        s.moves = controller().moveCount();
        s.movesLabel = MovesLabel();
        s.undoDepth = controller().undoDepth();
        s.redoDepth = controller().redoDepth();
        s.state = GameState::GetState();
        return s;
    }
};

}  // namespace wordloop::testing
