#pragma once
// Where a session keeps the level the player has reached between launches.
#include <cstdint>

namespace wordloop {

class LevelStore {
  public:
    virtual ~LevelStore() = default;
    virtual int32_t GetLevel() const = 0;
    virtual void SetLevel(int32_t level) = 0;
};

// The game's own store: the stored preferences, through Pref.
class PrefLevelStore final : public LevelStore {
  public:
    int32_t GetLevel() const override;
    void SetLevel(int32_t level) override;
};

}  // namespace wordloop
