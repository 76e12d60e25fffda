/*
 * Carries each game frame from input to drawing, and owns the scenes those frames run on. Scenes
 * are registered as builders and made on demand; while a builder runs, its components are queued,
 * so their creation calls come once the whole scene stands. Components added later get that call
 * at once. A frame then walks two lists of raw pointers, one for components awaiting Start and one
 * for all live ones. Destroying marks objects first, and a separate release step follows. A load
 * request only leaves a name, which the frame acts on after its ticks and releases.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/engine/EngineState.h"
#include "platform/engine/Log.h"

namespace engine {

namespace {

// Works as a stack: the back entry is the engine Get returns. Being a local static, it is built on
// first use, whatever the order of static initialisation.
std::vector<Engine*>& Engines() {
    static std::vector<Engine*> engines;
    return engines;
}

}  // namespace

Engine::Engine(FrontEnd& frontEnd, std::unique_ptr<PrefsStore> prefs)
    : frontEnd_(frontEnd), prefs_(std::move(prefs)), impl_(std::make_unique<Impl>()) {
    // A null store is replaced, since prefs() and Frame dereference prefs_ without checking.
    if (!prefs_) {
        prefs_ = std::make_unique<MemoryPrefsStore>();
    }
    impl_->survivors = std::make_unique<Scene>("KeepAcrossScenes");
    impl_->survivors->engine_ = this;
    ResetAppControl();
    // Comes last, so a constructor that throws earlier leaves no dangling pointer in the list.
    Engines().push_back(this);
}

// The engine stays in the list until its scenes are gone, so code run by their destruction can
// still call Engine::Get.
Engine::~Engine() {
    try {
        for (Scene* s : {impl_->current.get(), impl_->survivors.get()}) {
            if (s != nullptr) {
                for (auto& r : s->roots_) {
                    r->MarkDestroyed();
                }
            }
        }
        ReleaseDestroyed();
    } catch (const std::exception& e) {
        Log::Line(std::string("error while closing the scenes: ") + e.what());
    }
    // These are raw pointers into the scenes, so they go before the objects they point to.
    impl_->registry.clear();
    impl_->current.reset();
    impl_->survivors.reset();
    auto& engines = Engines();
    engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
}

Engine& Engine::Get() {
    if (Engines().empty()) {
        throw std::logic_error("no engine is running");
    }
    return *Engines().back();
}

bool Engine::Exists() {
    return !Engines().empty();
}

bool Engine::Runs(const Scene& scene) const {
    return &scene == impl_->current.get() || &scene == impl_->survivors.get();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    if (impl_->FindScene(name) != nullptr) {
        throw std::invalid_argument("scene '" + name + "' is registered twice");
    }
    impl_->scenes.push_back({std::move(name), std::move(builder)});
}

void Engine::Start() {
    if (impl_->started) {
        return;
    }
    if (impl_->scenes.empty()) {
        throw std::logic_error("no scene is registered");
    }
    impl_->started = true;
    BuildScene(impl_->scenes.front().name);
}

// The name must be registered, as the lookup result is not checked; LoadScene refuses unknown
// names for this reason.
void Engine::BuildScene(const std::string& name) {
    const Impl::SceneEntry* entry = impl_->FindScene(name);
    impl_->current = std::make_unique<Scene>(entry->name);
    impl_->current->engine_ = this;
    building_ = true;
    try {
        entry->builder(*impl_->current);
    } catch (...) {
        building_ = false;
        throw;
    }
    building_ = false;
    // Creation calls of the whole scene, in creation order, before any first-frame call.
    while (!impl_->pendingCreated.empty()) {
        // building_ is already false here, so a component added by OnCreated gets its own call at
        // once, nested inside this one, and does not join the batch.
        const auto batch = std::move(impl_->pendingCreated);
        impl_->pendingCreated.clear();
        for (Component* c : batch) {
            if (!c->destroyed_ && !c->created_) {
                c->created_ = true;
                c->OnCreated();
            }
        }
    }
}

void Engine::Frame(double dt) {
    Impl& m = *impl_;
    if (!m.started) {
        Start();
    }
    // A bad duration counts as zero, so game time cannot run backwards or turn into NaN; the rest
    // of the frame still runs.
    if (!std::isfinite(dt) || dt < 0.0) {
        dt = 0.0;
    }
    // 1. Time.
    ++m.frameNumber;
    m.frameSeconds = static_cast<float>(dt);
    // Kahan summation: timeCompensation holds what rounding added too much last time. At time 1e16
    // a dt of 1 is lost and leaves -1, so the next dt of 1 is added as 2.
    const double y = dt - m.timeCompensation;
    const double t = m.time + y;
    m.timeCompensation = (t - m.time) - y;
    m.time = t;
    // The canvas follows the screen's shape (a phone turned, a window resized).
    SetCurrentCanvas(canvasFit().canvas);
    // 2. Pointer input.
    DispatchPointerEvents();
    DispatchKeys();
    // 3. First-frame calls, also for components created during this phase.
    std::vector<Component*>& notYet = m.notYetStarted;
    notYet.clear();
    // Walked by index with the size read afresh, because Start may append components and
    // reallocate the vector.
    for (std::size_t i = 0; i < m.pendingStart.size(); ++i) {
        Component* c = m.pendingStart[i];
        if (c->destroyed_ || c->started_) {
            continue;
        }
        // A component under a hidden object is carried over and gets its Start in the first frame
        // that finds it shown.
        if (!c->created_ || !c->owner_->shown()) {
            notYet.push_back(c);
            continue;
        }
        // Set before the call: if Start throws, the list is walked again next frame and this
        // component is skipped.
        c->started_ = true;
        c->Start();
    }
    std::swap(m.pendingStart, notYet);
    notYet.clear();  // no stale pointers kept; the storage stays for the next frame
    // 4. Frame ticks. Components created during this phase wait for their first-frame call.
    m.problemSeen = prefs_->Problem();
    for (std::size_t i = 0; i < m.registry.size(); ++i) {
        Component* c = m.registry[i];
        if (c->started_ && !c->destroyed_ && c->owner_->shown()) {
            c->Update();
        }
    }
    // 5. Routines.
    RunRoutines();
    // 6. Delayed destroys that are due.
    DestroyDue();
    // 7. Release.
    ReleaseDestroyed();
    // 8. Scene switch.
    if (m.pendingLoad) {
        const std::string name = *m.pendingLoad;
        // Cleared before the teardown and the build, so a LoadScene made by either stays pending
        // for the next frame.
        m.pendingLoad.reset();
        // Survivors already live outside the scene; everything else goes, with its calls.
        while (!m.current->roots_.empty()) {
            for (auto& r : m.current->roots_) {
                r->MarkDestroyed();
            }
            ReleaseDestroyed();
        }
        m.current.reset();
        BuildScene(name);
    }
    // Whatever this frame wrote reaches the store's file now (or stays pending).
    prefs_->Flush();
    // 9. Draw.
    BuildDrawList();
    frontEnd_.Present(lastDrawList_);
    // 10. The screen in words.
    DescribeScreen();
}

void Engine::DescribeScreen() {
    if (!describer_ || !frontEnd_.describesScreen()) {
        return;
    }
    ScreenDescription description;
    describer_(*this, description);
    if (description != lastDescription_) {
        frontEnd_.Describe(description);
        lastDescription_ = std::move(description);
    }
}

Scene& Engine::scene() {
    if (!impl_->current) {
        throw std::logic_error("no scene is loaded yet");
    }
    return *impl_->current;
}

const std::string& Engine::sceneName() const {
    static const std::string none;
    return impl_->current ? impl_->current->name() : none;
}

// Throws at the caller, not at the end of the frame. A second request in the same frame replaces
// the first.
void Engine::LoadScene(const std::string& name) {
    if (impl_->FindScene(name) == nullptr) {
        throw std::invalid_argument("no scene named '" + name + "' is registered");
    }
    impl_->pendingLoad = name;
}

// Components of templates, or of scenes this engine does not run, are left out and get no calls
// from the frame.
void Engine::RegisterComponent(Component& c) {
    Impl& m = *impl_;
    if (c.owner_ == nullptr || c.owner_->template_ || c.owner_->scene_ == nullptr ||
        !Runs(*c.owner_->scene_)) {
        return;
    }
    // Added to something already being destroyed, the component counts as destroyed too and is
    // never created or started.
    if (c.owner_->DestroyedWithAncestor()) {
        c.destroyed_ = true;
        return;
    }
    m.registry.push_back(&c);
    m.pendingStart.push_back(&c);
    if (building_) {
        m.pendingCreated.push_back(&c);
    } else {
        c.created_ = true;
        c.OnCreated();
    }
}

}  // namespace engine
