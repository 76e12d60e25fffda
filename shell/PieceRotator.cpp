#include "shell/PieceRotator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Motion.h"
#include "platform/engine/SharedRandom.h"

namespace wordloop {

void PieceRotator::Start() {
    rect = &transform();
    Logo1DestZ = GetRandDest();
    // As if the last step were one frame ago: the first frame turns at a coarse frame rate,
    // and at the usual rate the first step waits its turn like every other.
    lastStep_ = engine::Clock::gameSeconds() - engine::Clock::frameSeconds();
}

namespace {
// A wake-up a little early still takes its step rather than costing one more frame.
constexpr double kEarly = 0.002;
// Steps' worth of time beyond which the swing was not being shown.
constexpr double kLongGap = 4.0;
}  // namespace

double PieceRotator::SecondsToNextChange() const {
    if (engine::Motion::Reduced()) {
        return rect != nullptr && rect->angle() != 0.0f ? 0.0 : kNever;
    }
    const double next = lastStep_ + 1.0 / kStepsPerSecond - engine::Clock::gameSeconds();
    return std::max(0.0, next - kEarly);
}

void PieceRotator::Update() {
    // Reduced motion: the element stands upright and still; the swing picks up again, from
    // where it would be now, once motion is allowed back.
    if (engine::Motion::Reduced()) {
        if (rect->angle() != 0.0f) {
            rect->SetAngle(0.0f);
        }
        lastStep_ = engine::Clock::gameSeconds();
        return;
    }
    // A frame of no length turns nothing, but still checks the target, as it always has.
    if (engine::Clock::frameSeconds() <= 0.0f) {
        Turn(0.0f);
        return;
    }
    const double now = engine::Clock::gameSeconds();
    double elapsed = now - lastStep_;
    if (elapsed < 1.0 / kStepsPerSecond - kEarly) {
        return;
    }
    // Back after a long while unseen: one frame's turn, not a jump over all that time.
    if (elapsed > kLongGap / kStepsPerSecond) {
        elapsed = engine::Clock::frameSeconds();
    }
    lastStep_ = now;
    // The skipped frames, each as long as this one, turned one after the other.
    const double frame = engine::Clock::frameSeconds();
    const int frames =
        frame > 0.0 ? std::max(1, static_cast<int>(std::lround(elapsed / frame))) : 1;
    const auto each = static_cast<float>(elapsed / frames);
    for (int i = 0; i < frames; ++i) {
        Turn(each);
    }
}

void PieceRotator::Turn(float seconds) {
    // The platform reports 0..360; a small swing either side of 0 is easier in signed form.
    float angle = rect->angle();
    if (angle > 180.0f) {
        angle -= 360.0f;
    }
    const float turn = kDegreesPerSecond * seconds;
    if (Logo1DestZ < 0.0f) {
        if (angle > Logo1DestZ) {
            rect->Rotate(-turn);
            return;
        }
    } else if (angle < Logo1DestZ) {
        rect->Rotate(turn);
        return;
    }
    Logo1DestZ = GetRandDest();
}

float PieceRotator::GetRandDest() {
    const int32_t low = engine::SharedRandom::Range(-15, -10);
    const int32_t high = engine::SharedRandom::Range(10, 15);
    return static_cast<float>(engine::SharedRandom::Range(low, high));
}

}  // namespace wordloop
