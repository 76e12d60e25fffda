// Pointer and key input: queued by the front end, dispatched at the start of the next frame: the
// pointer to the element the press landed on, keys to the keyboard focus (Tab; Enter and Space
// while its ring shows), then to the first component that takes them, then to the focus again
// (the arrows, and Enter and Space for the screen's primary button).
#include "platform/engine/EngineState.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/Ui.h"

namespace engine {

namespace {

bool TakesPointer(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->destroyed() && dynamic_cast<PointerTarget*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Engine::DispatchPointerEvents() {
    Impl& m = *impl_;
    const auto events = std::move(m.events);
    m.events.clear();
    const CanvasFit fit = canvasFit();
    for (const auto& ev : events) {
        const PointerAt at{ev.position, fit.ScreenToCanvas(ev.position)};
        switch (ev.kind) {
            case Impl::PointerEvent::Kind::Press: {
                if (m.held) {
                    ReleasePointer(at);  // a press without its release: end the first one
                }
                m.pointer = ev.position;
                m.held = true;
                ++m.presses;
                HideFocus();  // the pointer's hand is back: no ring
                m.pressed = PressTarget(HitTest(ev.position));
                if (m.pressed != nullptr) {
                    Deliver(*m.pressed, PointerAction::Press, at);
                }
                break;
            }
            case Impl::PointerEvent::Kind::Move:
                m.pointer = ev.position;
                if (m.held && m.pressed != nullptr && !m.pressed->destroyed_) {
                    Deliver(*m.pressed, PointerAction::Move, at);
                }
                break;
            case Impl::PointerEvent::Kind::Release:
                m.pointer = ev.position;
                ReleasePointer(at);
                break;
        }
    }
}

void Engine::ReleasePointer(const PointerAt& at) {
    Impl& m = *impl_;
    if (!m.held) {
        return;
    }
    m.held = false;
    SceneObject* target = m.pressed;
    m.pressed = nullptr;
    if (target != nullptr && !target->destroyed_) {
        Deliver(*target, PointerAction::Release, at);
    }
}

SceneObject* Engine::PressTarget(SceneObject* hit) {
    for (SceneObject* o = hit; o != nullptr; o = o->parent_) {
        if (TakesPointer(*o)) {
            return o;
        }
    }
    return nullptr;
}

void Engine::Deliver(SceneObject& target, PointerAction action, const PointerAt& at) {
    // By index: a handler may add components to its own object.
    for (std::size_t i = 0; i < target.components_.size() && !target.destroyed_; ++i) {
        Component* c = target.components_[i].get();
        if (c->destroyed_) {
            continue;
        }
        if (auto* t = dynamic_cast<PointerTarget*>(c)) {
            t->OnPointer(action, at);
        }
    }
}

void Engine::PointerMoved(Vec2 screenPx) {
    impl_->events.push_back({Impl::PointerEvent::Kind::Move, screenPx});
}
void Engine::PointerPressed(Vec2 screenPx) {
    impl_->events.push_back({Impl::PointerEvent::Kind::Press, screenPx});
}
void Engine::QueuePointer(PointerAction action, Vec2 screenPx) {
    switch (action) {
        case PointerAction::Press:
            PointerPressed(screenPx);
            break;
        case PointerAction::Move:
            PointerMoved(screenPx);
            break;
        case PointerAction::Release:
            PointerReleased(screenPx);
            break;
    }
}

void Engine::PointerReleased(Vec2 screenPx) {
    impl_->events.push_back({Impl::PointerEvent::Kind::Release, screenPx});
}

void Engine::QueueKey(const KeyPress& press) {
    impl_->keys.push_back(press);
}

void Engine::DispatchKeys() {
    Impl& m = *impl_;
    if (m.keys.empty()) {
        return;
    }
    const auto keys = std::move(m.keys);
    m.keys.clear();
    for (const KeyPress& press : keys) {
        if (FocusTakesFirst(press)) {
            continue;
        }
        bool taken = false;
        // By index: a handler may create components.
        for (std::size_t i = 0; i < m.registry.size() && !taken; ++i) {
            Component* c = m.registry[i];
            if (!c->started_ || c->destroyed_ || !c->owner_->shown()) {
                continue;
            }
            if (auto* target = dynamic_cast<KeyTarget*>(c); target != nullptr) {
                taken = target->OnKey(press);
            }
        }
        if (taken) {
            FocusKeyTakenElsewhere(press);
        } else {
            FocusTakesUnclaimed(press);
        }
    }
}

Vec2 Pointer::position() {
    return Engine::Exists() ? Engine::Get().impl_->pointer : Vec2{};
}

bool Pointer::held() {
    return Engine::Exists() && Engine::Get().impl_->held;
}

uint64_t Pointer::presses() {
    return Engine::Exists() ? Engine::Get().impl_->presses : 0;
}

}  // namespace engine
