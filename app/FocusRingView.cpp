#include "app/FocusRingView.h"

#include "app/SceneParts.h"
#include "app/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace wordloop {
namespace {

// How far the ring reaches past what it stands on, on every side (canvas units): its light
// band lies just outside the edge, its dark one outside that.
constexpr float kMargin = 18.0f;

bool LooksRound(const engine::SceneObject& o) {
    const engine::Image* image = o.Find<engine::Image>();
    if (image == nullptr || image->sprite == nullptr) {
        return true;  // a slider's bare hit area: its track and handle are round-ended
    }
    const engine::SpriteShape shape = image->sprite->shape;
    return shape == engine::SpriteShape::Pill || shape == engine::SpriteShape::Circle;
}

}  // namespace

void FocusRingView::Update() {
    if (ring == nullptr || !engine::Engine::Exists()) {
        return;
    }
    const engine::SceneObject* focused = engine::Engine::Get().focused();
    ring->SetShown(focused != nullptr);
    if (focused == nullptr) {
        return;
    }
    const engine::Transform::World at = focused->transform().WorldGeometry();
    engine::Image& image = ring->Require<engine::Image>();
    const engine::SpriteRef look =
        LooksRound(*focused) ? theme::FocusRingRound() : theme::FocusRing();
    if (image.sprite != look) {
        image.sprite = look;
    }
    engine::Transform& t = ring->transform();
    t.extraSize = at.size + engine::Vec2{2 * kMargin, 2 * kMargin};
    t.SetOffset(at.center);
    t.SetAngle(at.angle);
}

void AddFocusRing(engine::Scene& scene) {
    engine::SceneObject& ring = scene.CreateObject("FocusRing");
    ring.sortOrder = FocusRingView::kSortOrder;
    ring.transform().PinTo({0, 0});
    scene_parts::AddImage(ring, theme::FocusRing(), false);
    ring.SetShown(false);
    scene.CreateObject("_FocusRingView").Add<FocusRingView>().ring = &ring;
}

}  // namespace wordloop
