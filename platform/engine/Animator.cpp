#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Motion.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace engine {

namespace {
const char* const kHidden = "isHidden";
}

void Panel::OnCreated() {
    SceneObject& go = object();
    Animator* animator = go.Find<Animator>();
    if (animator == nullptr) {
        animator = &go.Add<Animator>();
    }
    if (go.Find<Fade>() == nullptr) {
        go.Add<Fade>();
    }
    // Hidden unless the scene said otherwise; no animation into the first look.
    const bool hidden = animator->GetBool(kHidden, true);
    animator->SetBool(kHidden, hidden);
    progress_ = hidden ? 0.0f : 1.0f;
    Apply();
}

void Panel::SetHidden(bool hidden) {
    object().Require<Animator>().SetBool(kHidden, hidden);
}

bool Panel::shown() const {
    const Animator* animator = object().Find<Animator>();
    return animator != nullptr && !animator->GetBool(kHidden, true);
}

double Panel::SecondsToNextChange() const {
    return progress_ == (shown() ? 1.0f : 0.0f) ? kNever : 0.0;
}

void Panel::Update() {
    const float target = shown() ? 1.0f : 0.0f;
    // At rest the last Apply already placed everything where it stays; only a card not yet
    // measured still needs its first one.
    if (progress_ == target && (card == nullptr || cardPositionKnown_)) {
        return;
    }
    if (duration > 0.0f && std::isfinite(duration)) {
        const float step = Clock::frameSeconds() / duration;
        progress_ = progress_ < target ? std::min(target, progress_ + step)
                                       : std::max(target, progress_ - step);
    } else {
        progress_ = target;
    }
    Apply();
}

void Panel::Apply() {
    const float p = std::clamp(progress_, 0.0f, 1.0f);
    const float eased = p * p * (3.0f - 2.0f * p);
    // Only the look: whether the panel takes presses is the hit test's question to shown().
    if (Fade* group = object().Find<Fade>()) {
        group->alpha = eased;
    }
    if (card != nullptr) {
        if (!cardPositionKnown_) {
            cardShownPosition_ = card->offset();
            cardPositionKnown_ = true;
        }
        // Under reduced motion the card only fades.
        const Vec2 away = Motion::Reduced() ? Vec2{0.0f, 0.0f} : hiddenOffset;
        card->SetOffset(cardShownPosition_ + away * (1.0f - eased));
    }
}

}  // namespace engine
