#pragma once
// The keyboard focus made visible: a ring around whatever the engine's focus stands on, over
// everything else, while it shows. Both scenes build one last, so it follows a panel's card in
// the frame the card moves.
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {

class FocusRingView : public engine::Component {
  public:
    // Above every scene root and every card of the services.
    static constexpr int kSortOrder = 1100;

    engine::SceneObject* ring = nullptr;  // set when built

    void Update() override;
};

// The ring object "FocusRing" and its view.
void AddFocusRing(engine::Scene& scene);

}  // namespace wordloop
