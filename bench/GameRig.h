#pragma once
// The real game in the headless front end, set up the way a player reaches it, for benchmarks:
// the whole application (menu, music, local advertising and review services), Play pressed,
// the tutorial already confirmed, both random sources seeded so every run deals the same levels.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "gameplay/Main.h"
#include "platform/engine/Math.h"
#include "platform/headless/HeadlessHarness.h"

namespace wordloop::bench {

// Forgets every process-wide game state (play state, level, used words) and restarts both
// random sources from `seed`.
void ResetContent(uint32_t seed);

// Eight rows of six letters, row 0 first, as the board's letter list.
std::vector<std::string> LettersOf(const std::vector<std::string>& rows);

enum class Dir { Left, Right, Up, Down };

class GameRig {
  public:
    struct Options {
        uint32_t seed = 1;
        int32_t level = 1;            // the stored level the game scene opens with
        bool enterGame = true;        // press Play; false leaves the menu up
        std::string sqlitePrefsPath;  // empty: preferences in memory
        // Every level set-up gets this deal instead of drawing and dealing one.
        std::optional<Main::ForcedDeal> forcedDeal;
    };

    // The game scene opened at `level`.
    static Options AtLevel(int32_t level, uint32_t seed = 1);
    // The menu, left up.
    static Options MenuOnly();

    GameRig();
    explicit GameRig(const Options& options);
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    engine::HeadlessHarness& harness() { return *harness_; }
    // Throws std::logic_error while the game scene is not up.
    Main& main() const;
    static GameBoard& board() { return *GameBoard::Instance; }
    static Mover& mover() { return *Mover::instance; }
    static Piece& TileAt(int32_t x, int32_t y) { return *board().GetCell(x, y).GetPiece(); }

    // Level set-up through the public path that runs it (Restart). The stored interstitial
    // counter is cleared first so that no advertisement is put up: that is the advertising
    // service's cost, not the set-up's.
    void SetUpLevel(int32_t level);
    void ClearInterstitialCounter();

    // Presses the tile on (x, y) and moves the pointer `distance` pixels toward `dir` in one
    // frame, which passes the mover's 24-pixel threshold: the shift is made in that frame.
    void PressAndDrag(int32_t x, int32_t y, Dir dir, float distance = 40.0f);
    // Releases and runs frames until the mover is idle again; the number of frames run.
    int ReleaseAndSettle();

  private:
    std::unique_ptr<engine::HeadlessHarness> harness_;
};

}  // namespace wordloop::bench
