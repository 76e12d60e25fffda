#pragma once
// A small game scene built in code: the board's rectangle centred on the canvas with its
// GameBoard, a Mover, and the tile template. The headless screen maps one pixel to one canvas
// unit, so the board's top-left corner lies at screen (60, 1600).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "board/PieceTemplate.h"
#include "content/GameState.h"
#include "platform/headless/HeadlessHarness.h"
#include "rules/BoardSize.h"

namespace wordloop::testing {

constexpr int32_t kCols = rules::kCols;
constexpr int32_t kRows = rules::kRows;
constexpr float kTile = 160.0f;
constexpr engine::Vec2 kBoardTopLeft{60.0f, 1600.0f};  // screen pixels, y up

// 48 distinct one-character letters, in the board's letter order.
inline std::vector<std::string> DistinctLetters() {
    const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuv";
    std::vector<std::string> letters;
    for (const char c : chars) {
        letters.emplace_back(1, c);
    }
    return letters;
}

// Letters with "A", "B", ... along one row (left to right) or column (top to bottom) and
// distinct lowercase letters and digits elsewhere.
inline std::vector<std::string> LettersWithLine(bool row, int32_t index) {
    const std::string filler = "abcdefghijklmnopqrstuvwxyz0123456789#$%&*+";
    std::vector<std::string> letters(kCols * kRows);
    std::size_t next = 0;
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            const bool onLine = row ? y == index : x == index;
            const char c = onLine ? static_cast<char>('A' + (row ? x : y)) : filler.at(next++);
            letters[static_cast<std::size_t>(y * kCols + x)] = std::string(1, c);
        }
    }
    return letters;
}

class BoardFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameState::SetState(GameState::States::Active);
        harness.RegisterScene("BoardTest", [this](engine::Scene& scene) { Build(scene); });
        harness.Start();
        harness.Frames(1);
    }

    void TearDown() override {
        for (const auto token : initTokens) {
            Mover::initMoveEvent.Unsubscribe(token);
        }
        for (const auto token : finishTokens) {
            Mover::finishMoveEvent.Unsubscribe(token);
        }
        GameState::SetState(GameState::States::Tutorial);
    }

    void Build(engine::Scene& scene) {
        const engine::SceneObject& tile =
            BuildPieceTemplate(scene, defaultSprite, correctSprite, {30, 30, 30, 255});
        engine::SceneObject& boardObject = scene.CreateObject("Board");
        engine::Transform& rect = boardObject.transform();
        rect.PinTo({0.5f, 0.5f});
        rect.origin = {0.5f, 0.5f};
        rect.extraSize = {kCols * kTile, kRows * kTile};
        GameBoard& board = boardObject.Add<GameBoard>();
        board.boardTransform = &rect;
        board.pieceTemplate = &tile;
        scene.CreateObject("Mover").Add<Mover>();
    }

    GameBoard& board() const { return *GameBoard::Instance; }
    Mover& mover() const { return *Mover::instance; }
    Piece& PieceAt(int32_t x, int32_t y) const { return *board().GetCell(x, y).GetPiece(); }

    // Where a tile is pressed: its centre on the screen.
    engine::Vec2 ScreenOf(const Piece& piece) const {
        return harness.ScreenPointOf(piece.object());
    }

    // Presses the tile on cell [x, y] and moves the pointer by `delta`: two frames.
    void Drag(int32_t x, int32_t y, engine::Vec2 delta) {
        const engine::Vec2 start = ScreenOf(PieceAt(x, y));
        harness.Press(start);
        harness.Move(start + delta);
    }

    // Frames until the mover is idle; the number of frames run.
    int RunUntilIdle(double dt = engine::HeadlessHarness::kFrameSeconds) {
        for (int frames = 0; frames < 200; ++frames) {
            if (mover().state() == Mover::MoveState::Idle) {
                return frames;
            }
            harness.Frames(1, dt);
        }
        ADD_FAILURE() << "the mover never became idle";
        return -1;
    }

    // The letters along a row (left to right) or a column (top to bottom).
    std::string LineLetters(bool row, int32_t index) const {
        std::string out;
        const auto cells = row ? board().GetRowCells(index) : board().GetColumnCells(index);
        for (const auto& cell : cells) {
            out += cell->GetPiece()->letter;
        }
        return out;
    }

    // The grid row by row, one string per row.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < kRows; ++y) {
            rows.push_back(LineLetters(true, y));
        }
        return rows;
    }

    // Every cell holds one tile of its own, whose coordinates, target and name are the cell's;
    // at rest every tile stands on its target.
    void ExpectConsistent(bool atRest = true) const {
        std::set<const Piece*> seen;
        for (int32_t x = 0; x < kCols; ++x) {
            for (int32_t y = 0; y < kRows; ++y) {
                const Cell& cell = board().GetCell(x, y);
                const Piece* p = cell.GetPiece();
                ASSERT_NE(p, nullptr) << x << ", " << y;
                EXPECT_TRUE(seen.insert(p).second) << "a tile stands on two cells";
                EXPECT_EQ(p->x, x);
                EXPECT_EQ(p->y, y);
                EXPECT_EQ(p->pos, (engine::Vec2{x * kTile, -y * kTile}));
                EXPECT_EQ(p->object().name(),
                          "Piece [" + std::to_string(x) + ", " + std::to_string(y) + "]");
                if (atRest) {
                    EXPECT_EQ(p->rect->offset(), p->pos) << x << ", " << y;
                }
            }
        }
    }

    void Record(MoveEvent& event, std::string entry) {
        auto& tokens = &event == &Mover::initMoveEvent ? initTokens : finishTokens;
        tokens.push_back(event.Subscribe([this, entry] { log.push_back(entry); }));
    }
    void Subscribe(MoveEvent& event, MoveEventDelegate d) {
        auto& tokens = &event == &Mover::initMoveEvent ? initTokens : finishTokens;
        tokens.push_back(event.Subscribe(std::move(d)));
    }

    std::shared_ptr<engine::Sprite> defaultSprite = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> correctSprite = std::make_shared<engine::Sprite>();
    engine::HeadlessHarness harness;
    std::vector<std::string> log;
    std::vector<MoveEvent::Token> initTokens;
    std::vector<MoveEvent::Token> finishTokens;
};

}  // namespace wordloop::testing
