/*
 * Keeps a process-wide list of live service sets and finds a set by the address of its engine. For
 * makes a set on first use and gives it to the engine to own; the list holds bare pointers, which
 * the constructor adds and the destructor takes out. The lookups for the running engine go through
 * Find, so asking for a service never creates a set.
 */
#include "services/PlatformServices.h"

#include <algorithm>
#include <vector>

namespace wordloop {

namespace {

// Every live set, whichever engine keeps it; a set leaves when its engine releases it.
std::vector<PlatformServices*>& Live() {
    static std::vector<PlatformServices*> live;
    return live;
}

}  // namespace

PlatformServices::PlatformServices(Key, const engine::Engine& engine) : engine_(&engine) {
    Live().push_back(this);
}

PlatformServices::~PlatformServices() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

PlatformServices& PlatformServices::For(engine::Engine& engine) {
    if (PlatformServices* found = Find(engine)) {
        return *found;
    }
    auto made = std::make_shared<PlatformServices>(Key{}, engine);
    PlatformServices& services = *made;
    // The reference is taken before this move, because `made` no longer holds the set afterwards.
    engine.Hold(std::move(made));
    return services;
}

PlatformServices* PlatformServices::Find(const engine::Engine& engine) {
    const auto& live = Live();
    const auto it = std::find_if(live.begin(), live.end(),
                                 [&](const PlatformServices* s) { return s->engine_ == &engine; });
    return it == live.end() ? nullptr : *it;
}

AdsService* PlatformServices::RunningAds() {
    const PlatformServices* services = Find(engine::Engine::Get());
    return services == nullptr ? nullptr : services->ads();
}

ReviewService* PlatformServices::RunningReview() {
    const PlatformServices* services = Find(engine::Engine::Get());
    return services == nullptr ? nullptr : services->review();
}

}  // namespace wordloop
