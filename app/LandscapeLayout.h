#pragma once
// The game scene on the landscape canvas (a phone turned sideways): the board on the left at its
// full size, the top bar and the word slots, larger, beside it on the right. On the portrait
// canvas everything stands where the scene was built. Only placements change: nothing of the
// game's logic or input depends on which layout is shown.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace wordloop {

class LandscapeLayout : public engine::Component {
  public:
    // Where a rectangle stands in its parent.
    struct Spot {
        engine::Vec2 spanFrom;
        engine::Vec2 spanTo;
        engine::Vec2 origin;
        engine::Vec2 extraSize;
        engine::Vec2 offset;
        engine::Vec2 scale{1.0f, 1.0f};
    };
    // `transform` keeps where it stands now for the portrait canvas and takes `landscape` on the
    // landscape one.
    void Add(engine::Transform& transform, const Spot& landscape);

    void Start() override { Apply(); }
    void Update() override { Apply(); }

    bool landscape() const { return shown_.value_or(false); }

  private:
    struct Part {
        engine::Transform* transform;
        Spot portrait;
        Spot landscape;
    };
    void Apply();

    std::vector<Part> parts_;
    std::optional<bool> shown_;  // the layout applied last
};

// Adds the layout to the built game scene, which must hold "Board", "BoardFrame", "TopBar",
// "TopBarPar" and "WordSlots" at its root (std::logic_error otherwise).
void AddLandscapeLayout(engine::Scene& scene);

}  // namespace wordloop
