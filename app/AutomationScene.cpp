/*
 * Finds objects in the running scene for automation, by name or by component address, and turns an
 * object's geometry into the points a finger would touch. The searches walk each root depth first,
 * parent before children, and skip destroyed branches; the topmost-shown lookup instead filters a
 * list the engine supplies. Nothing is sent to the engine from here: step lists are plain data
 * computed from the layout at the time of the call, so they go stale if the object moves.
 */
#include "app/AutomationScene.h"

#include <algorithm>
#include <cmath>

#include "board/GameBoard.h"
#include "platform/engine/Animator.h"

namespace wordloop::automation {
namespace {

// Starts at the object itself and climbs to its root, since one hidden panel on that path is
// enough. Objects without a Panel do not end the climb.
bool UnderHiddenPanel(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (const auto* panel = o->Find<engine::Panel>(); panel != nullptr && !panel->shown()) {
            return true;
        }
    }
    return false;
}

// With duplicate names the first in this order wins. A destroyed object ends its whole branch, so
// nothing beneath it is returned.
engine::SceneObject* FindIn(engine::SceneObject& object, std::string_view name) {
    if (object.destroyed()) {
        return nullptr;
    }
    if (object.name() == name) {
        return &object;
    }
    for (const auto& child : object.children()) {
        if (engine::SceneObject* found = FindIn(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A component of a destroyed object counts as gone, even if its memory still exists.
bool Holds(const engine::SceneObject& object, const engine::Component* component) {
    if (object.destroyed()) {
        return false;
    }
    for (const auto& c : object.components()) {
        if (c.get() == component) {
            return true;
        }
    }
    for (const auto& child : object.children()) {
        if (Holds(*child, component)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool LivesInScene(engine::Engine& engine, const engine::Component* component) {
    if (component == nullptr) {
        return false;
    }
    for (const auto& root : engine.scene().roots()) {
        if (Holds(*root, component)) {
            return true;
        }
    }
    return false;
}

engine::SceneObject* FindTopmostShown(engine::Engine& engine, std::string_view name) {
    const auto all = engine.FindAll(name);  // in draw order: the last is on top
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->shown() && !UnderHiddenPanel(**it)) {
            return *it;
        }
    }
    return nullptr;
}

engine::SceneObject* FindInScene(engine::Engine& engine, std::string_view name) {
    for (const auto& root : engine.scene().roots()) {
        if (engine::SceneObject* found = FindIn(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Vec2 ScreenCentreOf(engine::Engine& engine, const engine::SceneObject& object) {
    return engine.canvasFit().CanvasToScreen(object.transform().WorldGeometry().center);
}

std::vector<PointerStep> TapSteps(engine::Engine& engine, const engine::SceneObject& object) {
    const engine::Vec2 point = ScreenCentreOf(engine, object);
    return {{engine::PointerAction::Press, point}, {engine::PointerAction::Release, point}};
}

std::vector<PointerStep> SlideSteps(engine::Engine& engine, const engine::SceneObject& object,
                                    float value) {
    const engine::Transform::World w = object.transform().WorldGeometry();
    // One unit in from each end, or a quarter of the width on tracks narrower than 4 units, so the
    // bounds of the clamp below cannot cross.
    const float inset = std::min(1.0f, w.size.x / 4.0f);
    // Offset from the track's centre. With a width of 200, value 0.25 gives -50; value 0 gives
    // -100, for which the press is clamped to -99.
    const float along = value * w.size.x - w.size.x / 2.0f;
    const float pressAlong = std::clamp(along, -w.size.x / 2.0f + inset, w.size.x / 2.0f - inset);
    // The angle is in degrees. The offset follows the track's own axis, so a rotated slider works
    // too.
    const double rad = w.angle * 3.14159265358979323846 / 180.0;
    const engine::Vec2 axis{static_cast<float>(std::cos(rad)), static_cast<float>(std::sin(rad))};
    const engine::CanvasFit fit = engine.canvasFit();
    const engine::Vec2 pressAt = fit.CanvasToScreen(w.center + axis * pressAlong);
    const engine::Vec2 exact = fit.CanvasToScreen(w.center + axis * along);
    // The move makes up for the inset: at 0 or 1 the press alone would be slightly off the wanted
    // value.
    return {{engine::PointerAction::Press, pressAt},
            {engine::PointerAction::Move, exact},
            {engine::PointerAction::Release, exact}};
}

GameBoard* CurrentBoard(engine::Engine&) {
    GameBoard* board = GameBoard::Instance;
    if (board == nullptr || board->object().destroyed()) {
        return nullptr;
    }
    return board;
}

}  // namespace wordloop::automation
