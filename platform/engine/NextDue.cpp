// When the next frame is due: what lets a front end sleep while nothing would change.
#include <algorithm>
#include <cmath>

#include "platform/engine/EngineState.h"

namespace engine {

double Engine::SecondsUntilDue() const {
    const Impl& m = *impl_;
    if (!m.started || !lastDrawList_.sameAsLastFrame || !m.events.empty() || !m.keys.empty() ||
        m.pendingLoad || prefs_->Problem() != m.problemSeen) {
        return 0.0;
    }
    // A component waiting for its first-frame call gets it in the next frame; one under a
    // hidden object waits for the object to show, which some other change brings about.
    for (const Component* c : m.pendingStart) {
        if (!c->destroyed_ && !c->started_ && c->created_ && c->owner_->shown()) {
            return 0.0;
        }
    }
    double due = Component::kNever;
    for (const auto& r : m.routines) {
        if (r->finished || r->owner->destroyed_) {
            continue;
        }
        switch (r->wait.kind()) {
            case Wait::Kind::Seconds:
                due = std::min(due, r->since + r->wait.seconds() - m.time);
                break;
            case Wait::Kind::Done:
                break;
            case Wait::Kind::NextFrame:
            case Wait::Kind::Operation:  // a service may finish it at any moment: keep asking
                return 0.0;
        }
    }
    for (const Impl::DelayedDestroy& d : m.delayed) {
        if (!d.object->destroyed_) {
            due = std::min(due, d.due - m.time);
        }
    }
    for (const Component* c : m.registry) {
        if (c->started_ && !c->destroyed_ && c->owner_->shown()) {
            due = std::min(due, c->SecondsToNextChange());
            if (due <= 0.0) {
                return 0.0;
            }
        }
    }
    return std::max(0.0, due);
}

void Engine::PassTime(double seconds) {
    Impl& m = *impl_;
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return;
    }
    const double y = seconds - m.timeCompensation;
    const double t = m.time + y;
    m.timeCompensation = (t - m.time) - y;
    m.time = t;
}

}  // namespace engine
