/*
 * Moves a living scene from one look to another in place, walking its object trees and replacing
 * sprites, colours and text sizes. Colours are recognised by value, so Restyle needs the palette
 * the scene is wearing at that moment; LookFollower remembers which look that is and calls Restyle
 * once the revision or the shown look differs. A text given to FollowTextSize carries its unscaled
 * size in a component on the same object, and every restyle sizes it from there.
 */
#include "app/LookStyle.h"

#include <algorithm>
#include <cmath>

#include "app/Theme.h"
#include "board/Piece.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SystemLook.h"

namespace wordloop::look_style {
namespace {

// A grown text keeps at least this far inside its rectangle's ends.
constexpr float kGrownMargin = 10.0f;

class TextSizeFollower : public engine::Component {
  public:
    // Kept unscaled so that changes never compound: a base of 40 becomes 60 at scale 1.5 and
    // exactly 40 again at scale 1.
    float baseSize = 0.0f;
    float baseMargin = 0.0f;
    void Apply(engine::Text& text, float scale) const {
        text.fontSize = baseSize * scale;
        text.fitMargin = scale > 1.0f ? std::max(baseMargin, kGrownMargin) : baseMargin;
    }
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<TextSizeFollower>(*this);
    }
};

// Brings a float colour back to palette bytes by rounding to nearest, so a colour set from a
// palette compares equal to its entry despite float error.
engine::Rgba8 Rounded(const engine::Color& c) {
    const auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// The colour of the same role in `after`; a colour of no role stays.
void Recolour(engine::Color& colour, const Palette& before, const Palette& after) {
    const engine::Rgba8 now = Rounded(colour);
    for (const auto role : kTextRoles) {
        if (before.*role == now) {
            colour = engine::Color::From(after.*role);
            return;
        }
    }
}

void RestyleObject(engine::SceneObject& object, const Palette& before, const Palette& after,
                   float scale) {
    for (const auto& component : object.components()) {
        if (auto* image = dynamic_cast<engine::Image*>(component.get())) {
            image->sprite = theme::Restyled(image->sprite);
            // Tested after the restyle. An image with a sprite keeps its tint, as its colours lie
            // in the sprite.
            if (image->sprite == nullptr) {
                Recolour(image->color, before, after);  // a plain stroke in an ink
            }
        } else if (auto* text = dynamic_cast<engine::Text*>(component.get())) {
            Recolour(text->color, before, after);
            Recolour(text->outlineColor, before, after);
            if (const auto* follower = object.Find<TextSizeFollower>()) {
                follower->Apply(*text, scale);
            }
        } else if (auto* piece = dynamic_cast<Piece*>(component.get())) {
            piece->defaultSprite = theme::Restyled(piece->defaultSprite);
            piece->correctSprite = theme::Restyled(piece->correctSprite);
        }
    }
    for (const auto& child : object.children()) {
        RestyleObject(*child, before, after, scale);
    }
}

}  // namespace

void FollowTextSize(engine::Text& text) {
    // Call this once, after the font size and margin are final: what the text holds now becomes
    // the base, and a second call would take the grown size for it.
    auto& follower = text.object().Add<TextSizeFollower>();
    follower.baseSize = text.fontSize;
    follower.baseMargin = text.fitMargin;
    follower.Apply(text, Look::TextScale());
}

void Restyle(engine::Scene& scene, const Palette& before) {
    const Palette& after = Look::Colours();
    const float scale = Look::TextScale();
    // Templates change too, or objects copied from them later would appear in the old look.
    for (const auto* objects : {&scene.roots(), &scene.templates()}) {
        for (const auto& object : *objects) {
            RestyleObject(*object, before, after, scale);
        }
    }
}

void LookFollower::Start() {
    // The scene has just been built in the look in force, so only the chrome needs setting here.
    seen_ = Look::revision();
    shown_ = Look::Shown();
    engine::SystemLook::SetChrome(Look::Colours().chrome);
}

void LookFollower::Update() {
    if (Look::revision() == seen_ && Look::Shown() == shown_) {
        return;
    }
    // Taken before shown_ is overwritten: the objects still wear this palette, and their colours
    // can be matched against no other.
    const Palette& before = Look::ColoursOf(shown_);
    seen_ = Look::revision();
    shown_ = Look::Shown();
    Restyle(engine::Engine::Get().scene(), before);
    engine::SystemLook::SetChrome(Look::Colours().chrome);
}

}  // namespace wordloop::look_style
