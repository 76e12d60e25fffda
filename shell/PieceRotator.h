#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace wordloop {

// A decorative element that swings about the axis perpendicular to the screen, at 18 degrees per
// second, toward whole-degree targets drawn from the platform's shared random source.
//
// The swing is slow (about a third of a degree per frame at the usual rate), so it is drawn at a
// lower rate of its own and the loop rests between its steps. A step replays the frames it
// skipped, each of the current frame's length, so the angle at every step is the one frame-by-
// frame turning would have reached, targets drawn at the same moments. Under reduced motion it
// stands upright.
class PieceRotator : public engine::Component {
  public:
    // Steps per second; frames in between leave the picture as it is.
    static constexpr double kStepsPerSecond = 20.0;

    void Start() override;
    void Update() override;
    double SecondsToNextChange() const override;

    // The current target angle (for tools and tests).
    float destination() const { return Logo1DestZ; }

  private:
    static constexpr float kDegreesPerSecond = 18.0f;

    // A whole number from -15 to 13; the shared source keeps the level's words unaffected.
    float GetRandDest();
    // One frame's worth of turning toward the target, or a new target once it is reached.
    void Turn(float seconds);

    engine::Transform* rect = nullptr;
    float Logo1DestZ = 0.0f;
    double lastStep_ = 0.0;  // game time of the last step
};

}  // namespace wordloop
