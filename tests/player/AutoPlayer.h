#pragma once
// Plays the real game the way a player does, only through pointer input: taps on the shown
// buttons and drags on tiles, sent as automation commands. It reads the board from each dump,
// solves it, drags the solution move by move and checks after every step what the player
// would see: the board shifted as predicted, found words marked and their labels green, the
// level stored before the level-complete panel shows, Next setting up the next level, and the
// interstitial and review pacing. Any fault throws PlayerFault with what was seen.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/SolverMove.h"
#include "tests/player/GameDriver.h"
#include "tests/player/GameView.h"

namespace wordloop::player {

class PlayerFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AutoPlayer {
  public:
    explicit AutoPlayer(GameDriver& game);

    // From the menu at launch to active play: the settings panel opened and closed, Play, and
    // the tutorial confirmed when it shows (a drag behind it must change nothing). With
    // `freshInstall` the store must hold nothing and the tutorial must show on level 1.
    void EnterGame(bool freshInstall);

    // Solves the level on the board and drags the solution; returns the number of moves. Ends
    // with the level-complete panel shown.
    int CompleteLevel();
    // Next on the level-complete panel: the next level is set up, the pacing counted, and any
    // interstitial or review card that shows is closed the way a player would close it.
    void PressNext();
    // Pause, then Restart: the same level with new words; counts towards the pacing. With
    // `glideFirst`, that move is dragged first and Restart pressed while its tiles still glide.
    void Restart(const std::optional<SolverMove>& glideFirst = std::nullopt);

    // CompleteLevel and PressNext until `lastLevel` is completed and Next pressed after it.
    // `onLevel` hears each completed level and its number of moves.
    void PlayThrough(int32_t lastLevel,
                     const std::function<void(int32_t level, int moves)>& onLevel = {});

    // The latest dump.
    const GameView& view() const { return view_; }
    // A fresh dump (its log lines are collected).
    const GameView& Refresh();

    // Debug log lines seen in dumps that are not the game's own " RESHUFFLE".
    const std::vector<std::string>& unexpectedLog() const { return unexpectedLog_; }

    // Closes the interstitial and the review card, if shown, as a player would.
    void CloseOverlays();

    int64_t interstitialsClosed() const { return interstitialsClosed_; }
    int64_t reviewCardsClosed() const { return reviewCardsClosed_; }

  private:
    void Tap(const std::string& name);
    void Expect(bool condition, const std::string& what) const;
    // After a level set-up: the board, the words and the labels of a new, untouched level.
    void CheckFreshLevel(int32_t level, const std::vector<std::string>& previousWords) const;
    // After the scene's start took up the last launch's board: what the board shows is that
    // board, marks and labels included.
    void CheckResumedLevel(int32_t level) const;
    // Before a press of Next or Restart (counter `before`): afterwards the stored counter and
    // the number of interstitials shown must follow the pacing.
    void CheckPacing(const GameView& before) const;
    void CheckReviewRequest(const GameView& before);

    GameDriver& game_;
    GameView view_;
    std::vector<std::string> unexpectedLog_;
    // Review information was requested in this run of the game scene and not yet used.
    bool reviewPrepared_ = false;
    int64_t interstitialsClosed_ = 0;
    int64_t reviewCardsClosed_ = 0;
};

}  // namespace wordloop::player
