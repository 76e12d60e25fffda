#pragma once
// Where a session keeps the level the player has reached, and the board in play, between
// launches.
#include <cstdint>
#include <optional>
#include <string>

namespace wordloop {

class LevelStore {
  public:
    virtual ~LevelStore() = default;
    virtual int32_t GetLevel() const = 0;
    virtual void SetLevel(int32_t level) = 0;
    // The saved board's text (SavedBoard), or nothing when none is kept.
    virtual std::optional<std::string> GetBoard() const = 0;
    virtual void SetBoard(const std::string& text) = 0;
    virtual void EraseBoard() = 0;
};

// The game's own store: the stored preferences, through Pref and BoardRecord.
class PrefLevelStore final : public LevelStore {
  public:
    int32_t GetLevel() const override;
    void SetLevel(int32_t level) override;
    std::optional<std::string> GetBoard() const override;
    void SetBoard(const std::string& text) override;
    void EraseBoard() override;
    // While off (a daily board in play), the saved board is neither read nor written: the
    // level's board waits, kept as it was, for the next Play.
    void KeepBoards(bool keep) { keepsBoards_ = keep; }

  private:
    bool keepsBoards_ = true;
};

}  // namespace wordloop
