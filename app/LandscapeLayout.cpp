#include "app/LandscapeLayout.h"

#include <stdexcept>

#include "platform/engine/Canvas.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {
namespace {

using engine::kLandscapeCanvas;
using engine::Vec2;
using Spot = LandscapeLayout::Spot;

// The board's left edge, and the right-hand column the bar and the words share.
constexpr float kBoardLeft = 100.0f;
constexpr float kColumnLeft = 1140.0f;
constexpr float kColumnFrom = kColumnLeft / kLandscapeCanvas.x;
constexpr float kColumnMiddle = (kColumnLeft + kLandscapeCanvas.x) / 2 / kLandscapeCanvas.x;
constexpr float kTopBarHeight = 200.0f;
// The word slots, larger than in portrait (the column is wider than three slots), centred in
// the column's height under the bar.
constexpr float kSlotsScale = 1.2f;
constexpr float kSlotsMiddleFromTop = kTopBarHeight + (kLandscapeCanvas.y - kTopBarHeight) / 2;

Spot SpotOf(const engine::Transform& t) {
    return {t.spanFrom, t.spanTo, t.origin, t.extraSize, t.offset(), t.scale};
}

void Put(engine::Transform& t, const Spot& s) {
    t.spanFrom = s.spanFrom;
    t.spanTo = s.spanTo;
    t.origin = s.origin;
    t.extraSize = s.extraSize;
    t.SetOffset(s.offset);
    t.scale = s.scale;
}

engine::Transform& RootOf(engine::Scene& scene, const std::string& name) {
    for (const auto& root : scene.roots()) {
        if (root->name() == name) {
            return root->transform();
        }
    }
    throw std::logic_error("the game scene has no '" + name + "' for its landscape layout");
}

// Pinned to `point` of the canvas by the same point of itself, `offset` from there.
Spot Pinned(Vec2 point, Vec2 size, Vec2 offset) {
    return {point, point, point, size, offset, {1, 1}};
}

}  // namespace

void LandscapeLayout::Add(engine::Transform& transform, const Spot& landscape) {
    parts_.push_back({&transform, SpotOf(transform), landscape});
}

void LandscapeLayout::Apply() {
    const bool landscape = engine::CanvasIsLandscape();
    if (shown_ == landscape) {
        return;
    }
    shown_ = landscape;
    for (const Part& part : parts_) {
        Put(*part.transform, landscape ? part.landscape : part.portrait);
    }
}

void AddLandscapeLayout(engine::Scene& scene) {
    auto& layout = scene.CreateObject("_LandscapeLayout").Add<LandscapeLayout>();
    // The board and its frame keep their sizes, centred in the canvas's height.
    for (const char* name : {"Board", "BoardFrame"}) {
        engine::Transform& t = RootOf(scene, name);
        const float margin = (t.extraSize.x - RootOf(scene, "Board").extraSize.x) / 2;
        layout.Add(t, Pinned({0, 0.5f}, t.extraSize, {kBoardLeft - margin, 0}));
    }
    // The bar and its late layer span the column's width at the top.
    for (const char* name : {"TopBar", "TopBarPar"}) {
        engine::Transform& t = RootOf(scene, name);
        layout.Add(t, {{kColumnFrom, 1}, {1, 1}, {0.5f, 1}, {0, kTopBarHeight}, {0, 0}});
    }
    engine::Transform& slots = RootOf(scene, "WordSlots");
    // Pinned by its middle, so it grows about it.
    layout.Add(slots, {{kColumnMiddle, 1},
                       {kColumnMiddle, 1},
                       {0.5f, 0.5f},
                       slots.extraSize,
                       {0, -kSlotsMiddleFromTop},
                       {kSlotsScale, kSlotsScale}});
}

}  // namespace wordloop
