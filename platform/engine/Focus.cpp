// Keyboard focus: the focus order (the buttons and sliders a press could reach now, in reading
// order) and the keys that move and press it.
#include "platform/engine/Focus.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineState.h"
#include "platform/engine/Ui.h"

namespace engine {

// Sorts by centre height, then cuts the list into rows and sorts each by its left edge. With A at
// x 100, y 0, height 40, B at x 0, y 10, height 20, and C at y 50, height 20, the centres are 20,
// 20 and 60. A's bottom edge is 40, so A and B share a row and C opens the next: B, A, C. Both
// sorts are stable, so ties keep the order they came in.
std::vector<SceneObject*> InReadingOrder(std::vector<FocusPlace> places) {
    std::stable_sort(places.begin(), places.end(), [](const FocusPlace& a, const FocusPlace& b) {
        return a.y + a.h / 2 < b.y + b.h / 2;
    });
    std::vector<SceneObject*> order;
    order.reserve(places.size());
    for (std::size_t first = 0; first < places.size();) {
        // Stays the first thing's bottom edge for the whole row; if it grew with each member, a
        // staggered column could chain into one row.
        const float bottom = places[first].y + places[first].h;
        std::size_t end = first + 1;
        while (end < places.size() && places[end].y + places[end].h / 2 <= bottom) {
            ++end;
        }
        std::stable_sort(places.begin() + static_cast<std::ptrdiff_t>(first),
                         places.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const FocusPlace& a, const FocusPlace& b) { return a.x < b.x; });
        for (std::size_t i = first; i < end; ++i) {
            order.push_back(places[i].object);
        }
        first = end;
    }
    return order;
}

float SliderKeyStep(float value, int toward) {
    const float steps = static_cast<float>(kSliderKeySteps);
    // A value a hair off a twentieth counts as on it, so one press never moves only that hair.
    constexpr float kSlack = 1e-3f;
    const float at = value * steps;
    const float next = toward > 0 ? std::floor(at + kSlack) + 1 : std::ceil(at - kSlack) - 1;
    return std::clamp(next / steps, 0.0f, 1.0f);
}

namespace {

bool Focusable(const SceneObject& o) {
    if (const Button* b = o.Find<Button>(); b != nullptr && b->enabled) {
        return true;
    }
    return o.Find<Slider>() != nullptr;
}

// The hit may be a child of the object, such as a label on a button, so the walk goes up through
// the parents. No hit at all gives false.
bool Within(const SceneObject* hit, const SceneObject& object) {
    for (const SceneObject* o = hit; o != nullptr; o = o->parent()) {
        if (o == &object) {
            return true;
        }
    }
    return false;
}

// A hidden or destroyed object ends the descent, so nothing below it is collected even if the
// child itself is marked as shown.
void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.shownSelf() || o.destroyed()) {
        return;
    }
    if (Focusable(o)) {
        out.push_back(&o);
    }
    for (const auto& child : o.children()) {
        Collect(*child, out);
    }
}

bool IsArrow(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

}  // namespace

// Worked out afresh on each call, with a hit test per candidate, so it follows panels that open or
// close without being told.
std::vector<SceneObject*> Engine::FocusOrder() {
    std::vector<SceneObject*> candidates;
    for (SceneObject* r : impl_->SortedRoots()) {
        Collect(*r, candidates);
    }
    const CanvasFit fit = canvasFit();
    std::vector<FocusPlace> places;
    for (SceneObject* o : candidates) {
        // Reachable: a press at its centre lands on it, not on a panel or card over it.
        const Vec2 centre = fit.CanvasToScreen(o->transform().WorldGeometry().center);
        if (!Within(HitTest(centre), *o)) {
            continue;
        }
        const CanvasRect r = RectOf(*o);
        places.push_back({o, r.x, r.y, r.w, r.h});
    }
    return InReadingOrder(std::move(places));
}

// May change the stored focus, and returns nullptr with the ring still on when the order is empty.
// The old pointer is only compared with the order, not dereferenced, so it need not point to a
// live object.
SceneObject* Engine::focused() {
    Impl& m = *impl_;
    if (!m.focusShown) {
        return nullptr;
    }
    const std::vector<SceneObject*> order = FocusOrder();
    if (std::find(order.begin(), order.end(), m.focus) == order.end()) {
        // What it stood on went away (a panel opened or closed over it): the new screen's start.
        m.focus = FocusStart(order, false);
    }
    return m.focus;
}

void Engine::HideFocus() {
    impl_->focusShown = false;
    impl_->focus = nullptr;
}

SceneObject* Engine::FocusStart(const std::vector<SceneObject*>& order, bool backwards) {
    for (SceneObject* o : order) {
        if (const Button* b = o->Find<Button>(); b != nullptr && b->primary) {
            return o;
        }
    }
    if (order.empty()) {
        return nullptr;
    }
    return backwards ? order.back() : order.front();
}

// Returning true means the key is used up. Tab is used up even when there is nothing to focus.
bool Engine::FocusTakesFirst(const KeyPress& press) {
    Impl& m = *impl_;
    if (press.ctrl) {
        return false;
    }
    if (press.key == Key::Tab) {
        MoveFocus(press.shift ? -1 : 1);
        return true;
    }
    if ((press.key == Key::Enter || press.key == Key::Space) && m.focusShown) {
        if (SceneObject* o = focused()) {
            // A focused slider has nothing to press, but the key still counts as taken, so it does
            // not go on to press the primary button instead.
            if (o->Find<Button>() != nullptr) {
                ClickAtCentre(*o);
            }
            return true;
        }
    }
    return false;
}

bool Engine::FocusTakesUnclaimed(const KeyPress& press) {
    Impl& m = *impl_;
    if (press.ctrl) {
        return false;
    }
    if (press.key == Key::Enter || press.key == Key::Space) {
        // No ring: the screen's primary button, as the first key would show it.
        const std::vector<SceneObject*> order = FocusOrder();
        SceneObject* start = FocusStart(order, false);
        const Button* b = start != nullptr ? start->Find<Button>() : nullptr;
        // FocusStart falls back to the first thing in the order, so primary is checked again;
        // otherwise Enter would press whichever button came first.
        if (b == nullptr || !b->primary) {
            return false;
        }
        ClickAtCentre(*start);
        return true;
    }
    if (!IsArrow(press.key)) {
        return false;
    }
    const bool horizontal = press.key == Key::Left || press.key == Key::Right;
    const int toward = press.key == Key::Left || press.key == Key::Up ? -1 : 1;
    // Only Left and Right adjust a slider; Up and Down go on to MoveFocus, so the arrows can still
    // leave it. At either end of its range the slider still takes the key.
    if (m.focusShown && horizontal) {
        if (SceneObject* o = focused()) {
            if (Slider* s = o->Find<Slider>()) {
                s->SetValue(SliderKeyStep(s->value(), toward));
                return true;
            }
        }
    }
    return MoveFocus(toward);
}

// Returns false only when the order is empty, and then the ring is hidden as well.
bool Engine::MoveFocus(int toward) {
    Impl& m = *impl_;
    const std::vector<SceneObject*> order = FocusOrder();
    if (order.empty()) {
        HideFocus();
        return false;
    }
    const auto at = std::find(order.begin(), order.end(), m.focus);
    if (!m.focusShown || at == order.end()) {
        // The first key only shows where the focus starts.
        m.focus = FocusStart(order, toward < 0);
        m.focusShown = true;
        return true;
    }
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    // Adding n keeps the remainder from going negative. With three things, one step back from
    // index 0 gives (0 - 1 + 3) % 3 = 2, and one step on from 2 gives 0.
    const std::ptrdiff_t i = ((at - order.begin()) + toward + n) % n;
    m.focus = order[static_cast<std::size_t>(i)];
    return true;
}

// Delivers straight to the object without a hit test; the callers take it from the focus order,
// which has already checked that its centre can be reached.
void Engine::ClickAtCentre(SceneObject& object) {
    const Vec2 canvas = object.transform().WorldGeometry().center;
    const PointerAt at{canvasFit().CanvasToScreen(canvas), canvas};
    Deliver(object, PointerAction::Press, at);
    // The press may itself destroy the object, which then gets no release.
    if (!object.destroyed()) {
        Deliver(object, PointerAction::Release, at);
    }
}

// Other keys taken elsewhere leave the ring as it is.
void Engine::FocusKeyTakenElsewhere(const KeyPress& press) {
    // Arrows some other part moves by (the board's cursor) are not the ring's: it goes.
    if (IsArrow(press.key)) {
        HideFocus();
    }
}

}  // namespace engine
