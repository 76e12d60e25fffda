#pragma once
// Watches the game scene's board every frame and records the first broken invariant:
// - every cell holds one tile, and no tile stands on two cells;
// - every tile's x and y are its cell's, and its target position is that cell's;
// - the board's letters are the letters dealt at the latest level set-up, and that deal held
//   every letter of the level's words with none of the words readable;
// - the mover is idle after every set-up (or armed by a press in that same frame), and tiles
//   rest on their cells while it is idle;
// - every move shifts exactly one row or one column by one cell, cyclically.
// Add it to the running game scene after the controller has set up its first level, while
// the mover is idle: that level counts as the first set-up watched.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/Mover.h"
#include "content/LevelParams.h"
#include "platform/engine/Component.h"

namespace wordloop {
class Main;
}

namespace wordloop::player {

class BoardWatch : public engine::Component {
  public:
    void OnCreated() override;
    void Update() override { Check(); }
    void OnDestroyed() override;
    ~BoardWatch() override;

    // Runs every check now (also run once per frame).
    void Check();

    // The first broken invariant, if any.
    const std::optional<std::string>& fault() const { return fault_; }
    int64_t setUps() const { return setUps_; }
    int64_t moves() const { return moves_; }  // finished shifts

  private:
    void Fail(const std::string& what);
    std::string Letters() const;  // row by row from the top
    void OnShiftStarted();
    void OnShiftFinished();
    void Unsubscribe();

    Main* main_ = nullptr;
    // Held so that a new level's params can never reuse the address of the previous ones.
    std::shared_ptr<LevelParams> params_;
    std::string dealt_;  // sorted
    std::optional<std::string> beforeShift_;
    std::optional<std::string> fault_;
    int64_t setUps_ = 0;
    int64_t moves_ = 0;
    MoveEvent::Token initToken_ = 0;
    MoveEvent::Token finishToken_ = 0;
};

}  // namespace wordloop::player
