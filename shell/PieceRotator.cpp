#include "shell/PieceRotator.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SharedRandom.h"

namespace wordloop {

void PieceRotator::Start() {
    rect = &transform();
    Logo1DestZ = GetRandDest();
}

void PieceRotator::Update() {
    // The platform reports 0..360; a small swing either side of 0 is easier in signed form.
    float angle = rect->angle();
    if (angle > 180.0f) {
        angle -= 360.0f;
    }
    const float turn = kDegreesPerSecond * engine::Clock::frameSeconds();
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
