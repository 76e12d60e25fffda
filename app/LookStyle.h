#pragma once
// Keeps a scene in the look, motion and text size the player chose: what is on screen takes a
// changed setting at once, without building the scene again (the keyboard's place and every
// panel stay as they are).
#include "platform/engine/Component.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ui.h"
#include "services/Look.h"

namespace wordloop::look_style {

// Marks a text that grows with the text size setting (the word labels and panel text) and
// sizes it now. A grown text keeps a margin inside its rectangle and is drawn smaller rather
// than cross it, so every word still fits its slot.
void FollowTextSize(engine::Text& text);

// Every sprite, text colour and followed text size of `scene` (its templates included) moved
// from the look `before` to the look and text size now in force.
void Restyle(engine::Scene& scene, const Palette& before);

// The text colours a restyle carries from look to look: each is one role in every palette, and
// no two roles share a colour within a palette.
inline constexpr engine::Rgba8 Palette::*kTextRoles[] = {
    &Palette::ink,          &Palette::inkSoft,   &Palette::onAccent,
    &Palette::wordNotFound, &Palette::wordFound, &Palette::wordFoundOutline,
};

// One per scene (on its background): restyles the scene in the frame after the look or the
// text size changed.
class LookFollower : public engine::Component {
  public:
    void Start() override;
    void Update() override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<LookFollower>(*this);
    }

  private:
    uint64_t seen_ = 0;
    LookShown shown_ = LookShown::Light;
};

}  // namespace wordloop::look_style
