#include "board/Piece.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Mover.h"
#include "content/Config.h"
#include "content/GameState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Motion.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace wordloop {

namespace {

// The glide closes this share of the remaining gap per second of frame time (clamped to 1).
constexpr float kGlideRate = 24.0f;
// Closer than this the tile snaps onto its target.
constexpr float kSnapDistance = 1.0f;

}  // namespace

void Piece::Initialize(int32_t x_, int32_t y_, const std::string& randLetter,
                       engine::Transform& /*boardTransform*/) {
    image = &object().Require<engine::Image>();
    image->sprite = defaultSprite;
    const auto settings = Config::GetSettings();
    width = settings->pieceWidth;
    height = settings->pieceHeight;
    letter = randLetter;
    mover = Mover::instance;
    rect = &transform();
    letterText = &object().child(0).Require<engine::Text>();
    foundMark = object().children().size() > 1 ? &object().child(1) : nullptr;
    letterText->text = randLetter;
    rect->SetOffset(GetPosition(x_, y_));
    SetCoord(x_, y_);
}

void Piece::SetLetter(const std::string& newLetter) {
    letter = newLetter;
    letterText->text = newLetter;
}

void Piece::SetCoord(int32_t x_, int32_t y_) {
    x = x_;
    y = y_;
    pos = GetPosition(x, y);
    UpdateName();
}

engine::Vec2 Piece::GetPosition(int32_t x_, int32_t y_) const {
    // Integer products first, so every cell lies on an exact whole-unit position.
    const int32_t px = x_ * width;
    const int32_t py = -(y_ * height);
    return {static_cast<float>(px), static_cast<float>(py)};
}

void Piece::UpdateName() {
    object().SetName("Piece [" + std::to_string(x) + ", " + std::to_string(y) + "]");
}

void Piece::MoveAnchoredPosition(engine::Vec2 move) {
    float t = engine::Clock::frameSeconds() * kGlideRate;
    // An overlong frame (even one whose product overflows) finishes the step; a meaningless
    // frame time does too, so a tile can never be left gliding forever.
    t = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
    // Reduced motion: the tile lands in one step; the move still ends a tick later, as after
    // a long frame.
    if (engine::Motion::Reduced()) {
        t = 1.0f;
    }
    const engine::Vec2 cur = rect->offset();
    // A full step lands exactly on the target rather than a rounding error away from it.
    rect->SetOffset(t >= 1.0f ? move : cur + (move - cur) * t);
}

bool Piece::UpdatePosition() {
    const float d = engine::Vec2::Distance(rect->offset(), pos);
    if (d > kSnapDistance) {
        MoveAnchoredPosition(pos);
        return true;
    }
    rect->SetOffset(pos);
    return false;
}

// Every tile is judged after every move, and nearly all keep their look: a sprite handle is
// only reassigned (and its shared count touched) when the look actually changes.
void Piece::SetIncorrect() {
    if (image->sprite != defaultSprite) {
        image->sprite = defaultSprite;
    }
    if (foundMark != nullptr) {
        foundMark->SetShown(false);
    }
    isSolved = false;
}

void Piece::SetSolved(const std::string& word) {
    if (image->sprite != correctSprite) {
        image->sprite = correctSprite;
    }
    if (foundMark != nullptr) {
        foundMark->SetShown(true);
    }
    isSolved = true;
    if (solvedWord != word) {
        solvedWord = word;
    }
}

void Piece::OnPointer(engine::PointerAction action, const engine::PointerAt&) {
    if (mover == nullptr) {
        return;
    }
    if (action == engine::PointerAction::Press && GameState::IsActive()) {
        mover->MoveLine(this);
    } else if (action == engine::PointerAction::Release) {
        mover->ReleaseLine(this);
    }
}

}  // namespace wordloop
