// Resumable routines: the first step runs when started, later steps between frames.
#include "platform/engine/EngineState.h"

namespace engine {

void Engine::StartRoutine(Component& owner, Routine routine) {
    if (owner.destroyed_) {
        return;
    }
    auto state = std::make_unique<RoutineState>();
    state->owner = &owner;
    state->routine = std::move(routine);
    // A routine that ends in its first step is dropped here and never enters the list.
    if (RunRoutineStep(*state)) {
        impl_->routines.push_back(std::move(state));
    }
}

bool Engine::RunRoutineStep(RoutineState& r) {
    const auto& steps = r.routine.steps();
    if (r.next >= steps.size()) {
        r.finished = true;
        return false;
    }
    // Copy the step: it may start other routines, which can move the routine list.
    const Routine::Step step = steps[r.next];
    ++r.next;
    Wait w = step();
    // After the last step there is nothing to resume, so the wait it returned is ignored.
    if (w.kind() == Wait::Kind::Done || r.next >= steps.size() || r.owner->destroyed_) {
        r.finished = true;
        return false;
    }
    r.wait = std::move(w);
    r.since = impl_->time;
    r.frame = impl_->frameNumber;
    return true;
}

void Engine::RunRoutines() {
    Impl& m = *impl_;
    // Steps may start routines, which are appended during the loop. Fixing the count first leaves
    // those for a later pass, and access is by index because appending can reallocate the list; r
    // stays valid, as the list holds owning pointers.
    const std::size_t n = m.routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* r = m.routines[i].get();
        if (r->finished) {
            continue;
        }
        if (r->owner->destroyed_) {
            r->finished = true;
            continue;
        }
        if (m.frameNumber <= r->frame) {
            continue;  // never resumes in the frame in which the wait began
        }
        bool ready = false;
        switch (r->wait.kind()) {
            case Wait::Kind::NextFrame:
                ready = true;
                break;
            case Wait::Kind::Seconds:
                // Measured from when the step returned; the epsilon keeps floating-point rounding
                // from costing an extra frame.
                ready = m.time + kTimeEpsilon >= r->since + r->wait.seconds();
                break;
            case Wait::Kind::Operation:
                // A wait on no operation counts as finished.
                ready = r->wait.operation() == nullptr || r->wait.operation()->done();
                break;
            case Wait::Kind::Done:
                r->finished = true;
                break;
        }
        if (ready) {
            RunRoutineStep(*r);
        }
    }
    // Removal waits until the loop is over, since erasing inside it would shift the indexes.
    std::erase_if(m.routines, [](const auto& r) { return r->finished; });
}

}  // namespace engine
