#pragma once
// Animation state machines with boolean parameters, and the panel animation the game's panels
// use: a panel reads its animator's "isHidden" and moves/fades between its hidden and shown
// looks in about a quarter of a second. While hidden (or hiding) it takes no pointer input.
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Animator : public Component {
  public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    // A parameter never set reads as `fallback`.
    bool GetBool(const std::string& name, bool fallback = false) const {
        const auto it = bools_.find(name);
        return it == bools_.end() ? fallback : it->second;
    }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

  private:
    std::map<std::string, bool> bools_;
};

// Requires an Animator and a Fade on the same object (added on OnCreated if missing).
// The panel starts hidden ("isHidden" true) unless the scene set the parameter otherwise.
// `card`, when set, slides from `hiddenOffset` (relative to its shown position) to its shown
// position (under reduced motion it stays in place); the whole panel fades through its Fade.
class Panel : public Component {
  public:
    Transform* card = nullptr;
    Vec2 hiddenOffset{0.0f, -240.0f};
    float duration = 0.25f;  // seconds

    void OnCreated() override;
    void Update() override;
    // Animating while it moves between its hidden and shown looks.
    double SecondsToNextChange() const override;
    // Set its animator's "isHidden": false shows the panel, true hides it.
    void Show() { SetHidden(false); }
    void Hide() { SetHidden(true); }
    void SetHidden(bool hidden);
    bool shown() const;  // "isHidden" is false (it may still be animating in)
    float progress() const { return progress_; }  // 0 hidden .. 1 shown

  private:
    void Apply();
    float progress_ = 0.0f;
    Vec2 cardShownPosition_{};
    bool cardPositionKnown_ = false;
};

}  // namespace engine
