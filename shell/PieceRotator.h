#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace wordloop {

// A decorative element that swings about the axis perpendicular to the screen, at 18 degrees per
// second, toward whole-degree targets drawn from the platform's shared random source.
class PieceRotator : public engine::Component {
  public:
    void Start() override;
    void Update() override;
    // It never rests: every frame turns it or draws its next target.
    double SecondsToNextChange() const override { return 0.0; }

    // The current target angle (for tools and tests).
    float destination() const { return Logo1DestZ; }

  private:
    static constexpr float kDegreesPerSecond = 18.0f;

    // A whole number from -15 to 13; the shared source keeps the level's words unaffected.
    float GetRandDest();

    engine::Transform* rect = nullptr;
    float Logo1DestZ = 0.0f;
};

}  // namespace wordloop
