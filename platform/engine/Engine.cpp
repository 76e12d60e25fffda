#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ui.h"

namespace engine {

namespace {

// Game time is a sum of frame durations; waits compare against it with this slack so that
// 60 frames of 1/60 s count as one second.
constexpr double kTimeEpsilon = 1e-9;

std::vector<Engine*>& Engines() {
    static std::vector<Engine*> engines;
    return engines;
}

struct AppState {
    bool quit = false;
    int fps = -1;
    int vsync = 1;
    bool insideAuthoringEditor = false;
};
AppState& AppControl() {
    static AppState state;
    return state;
}

bool TakesPointer(const SceneObject& o) {
    for (const auto& c : o.components()) {
        if (!c->destroyed() && dynamic_cast<PointerTarget*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

struct Engine::RoutineState {
    Component* owner = nullptr;
    Routine routine;
    std::size_t next = 0;  // index of the step to run next
    Wait wait = Wait::NextFrame();
    double since = 0.0;  // game time when the wait began
    int64_t frame = 0;   // frame in which the wait began
    bool finished = false;
};

struct Engine::Impl {
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct DelayedDestroy {
        SceneObject* object;
        double due;
    };
    struct PointerEvent {
        enum class Kind { Move, Press, Release };
        Kind kind;
        Vec2 position;
    };

    std::vector<SceneEntry> scenes;
    std::unique_ptr<Scene> current;
    std::unique_ptr<Scene> survivors;
    std::optional<std::string> pendingLoad;
    bool started = false;

    double time = 0.0;
    double timeCompensation = 0.0;  // compensated summation keeps long runs exact
    float deltaTime = 0.0f;
    int64_t frameCount = 0;

    // Live components in creation order; pointers are dropped before their objects are freed.
    std::vector<Component*> registry;
    std::vector<Component*> pendingStart;
    std::vector<Component*> pendingCreated;
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::vector<DelayedDestroy> delayed;
    std::vector<PointerEvent> events;
    // SceneObject::destroyMarks_ as of the last walk for destroyed objects (none yet).
    uint64_t releasedMarks = UINT64_MAX;

    Vec2 pointer;
    bool held = false;
    SceneObject* pressed = nullptr;

    const SceneEntry* FindScene(const std::string& name) const {
        for (const auto& s : scenes) {
            if (s.name == name) {
                return &s;
            }
        }
        return nullptr;
    }

    std::vector<SceneObject*> SortedRoots() const {
        std::vector<SceneObject*> roots;
        for (const Scene* s : {current.get(), survivors.get()}) {
            if (s != nullptr) {
                for (const auto& r : s->roots()) {
                    roots.push_back(r.get());
                }
            }
        }
        std::sort(roots.begin(), roots.end(), &Engine::DrawsBefore);
        return roots;
    }
};

bool Engine::DrawsBefore(const SceneObject* a, const SceneObject* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial_ < b->serial_;
}

Engine::Engine(FrontEnd& frontEnd, std::unique_ptr<PrefsStore> prefs)
    : frontEnd_(frontEnd), prefs_(std::move(prefs)), impl_(std::make_unique<Impl>()) {
    if (!prefs_) {
        prefs_ = std::make_unique<MemoryPrefsStore>();
    }
    impl_->survivors = std::make_unique<Scene>("KeepAcrossScenes");
    impl_->survivors->engine_ = this;
    // A new engine is a new run of the application; whether we are inside the editor is a
    // property of the process and stays.
    AppControl().quit = false;
    AppControl().fps = -1;
    AppControl().vsync = 1;
    Engines().push_back(this);
}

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
    if (!std::isfinite(dt) || dt < 0.0) {
        dt = 0.0;
    }
    // 1. Time.
    ++m.frameCount;
    m.deltaTime = static_cast<float>(dt);
    const double y = dt - m.timeCompensation;
    const double t = m.time + y;
    m.timeCompensation = (t - m.time) - y;
    m.time = t;
    // 2. Pointer input.
    DispatchPointerEvents();
    // 3. First-frame calls, also for components created during this phase.
    std::vector<Component*> notYet;
    for (std::size_t i = 0; i < m.pendingStart.size(); ++i) {
        Component* c = m.pendingStart[i];
        if (c->destroyed_ || c->started_) {
            continue;
        }
        if (!c->created_ || !c->owner_->shown()) {
            notYet.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    m.pendingStart = std::move(notYet);
    // 4. Frame ticks. Components created during this phase wait for their first-frame call.
    for (std::size_t i = 0; i < m.registry.size(); ++i) {
        Component* c = m.registry[i];
        if (c->started_ && !c->destroyed_ && c->owner_->shown()) {
            c->Update();
        }
    }
    // 5. Routines.
    RunRoutines();
    // 6. Delayed destroys that are due.
    auto delayed = std::move(m.delayed);
    m.delayed.clear();
    for (const auto& d : delayed) {
        if (d.object->destroyed_) {
            continue;
        }
        if (m.time + kTimeEpsilon >= d.due) {
            d.object->MarkDestroyed();
        } else {
            m.delayed.push_back(d);
        }
    }
    // 7. Release.
    ReleaseDestroyed();
    // 8. Scene switch.
    if (m.pendingLoad) {
        const std::string name = *m.pendingLoad;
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
    // 9. Draw.
    BuildDrawList();
    frontEnd_.Present(lastDrawList_);
}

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

void Engine::LoadScene(const std::string& name) {
    if (impl_->FindScene(name) == nullptr) {
        throw std::invalid_argument("no scene named '" + name + "' is registered");
    }
    impl_->pendingLoad = name;
}

CanvasFit Engine::canvasFit() const {
    const Vec2 s = frontEnd_.ScreenSize();
    return CanvasFit::For(s.x, s.y);
}

Engine::CanvasRect Engine::RectOf(const SceneObject& object) {
    const Transform::World w = object.transform().WorldGeometry();
    const double rad = w.angle * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::abs(std::cos(rad)));
    const float s = static_cast<float>(std::abs(std::sin(rad)));
    // The axis-aligned box around the (possibly rotated) rectangle.
    const float ex = (c * w.size.x + s * w.size.y) / 2.0f;
    const float ey = (s * w.size.x + c * w.size.y) / 2.0f;
    return {w.center.x - ex, kCanvasHeight - w.center.y - ey, 2.0f * ex, 2.0f * ey};
}

namespace {

void CollectNamed(SceneObject& o, std::string_view name, std::vector<SceneObject*>& out) {
    if (!o.shownSelf() || o.destroyed()) {
        return;
    }
    if (o.name() == name) {
        out.push_back(&o);
    }
    for (const auto& child : o.children()) {
        CollectNamed(*child, name, out);
    }
}

float ScaleY(const SceneObject& o) {
    float s = 1.0f;
    for (const SceneObject* p = &o; p != nullptr; p = p->parent()) {
        s *= std::abs(p->transform().scale.y);
    }
    return s;
}

}  // namespace

std::vector<SceneObject*> Engine::FindAll(std::string_view name) {
    std::vector<SceneObject*> out;
    for (SceneObject* r : impl_->SortedRoots()) {
        CollectNamed(*r, name, out);
    }
    return out;
}

void Engine::HitIn(SceneObject& o, Vec2 p, SceneObject*& best) {
    if (!o.active_ || o.destroyed_) {
        return;
    }
    constexpr uint8_t kPanel = Component::kPanel;
    if ((o.componentKinds_ & (kPanel | Component::kFade)) != 0) {
        const auto livePanel = [&] {
            return std::any_of(o.components_.begin(), o.components_.end(), [](const auto& c) {
                return (c->kinds_ & kPanel) != 0 && !c->destroyed_;
            });
        };
        for (const auto& c : o.components_) {
            if (c->destroyed_) {
                continue;
            }
            // A panel's own "isHidden" decides at once; its group only catches up in its next
            // tick, and a panel shown from a routine must block the very next press.
            if ((c->kinds_ & kPanel) != 0) {
                if (!static_cast<const Panel&>(*c).shown()) {
                    return;
                }
                continue;
            }
            if ((c->kinds_ & Component::kFade) != 0 && !static_cast<const Fade&>(*c).takesInput &&
                !livePanel()) {
                return;
            }
        }
    }
    if ((o.componentKinds_ & Component::kDrawn) != 0) {
        for (const auto& c : o.components_) {
            if ((c->kinds_ & Component::kDrawn) != 0 && !c->destroyed_ &&
                static_cast<const Drawn&>(*c).takesInput && o.transform().Contains(p)) {
                best = &o;
                break;
            }
        }
    }
    for (const auto& child : o.children_) {
        HitIn(*child, p, best);
    }
}

void Engine::DrawIn(const SceneObject& o, const Transform::Placement& parent, float alpha,
                    std::vector<DrawCommand>& out, std::size_t& used) {
    if (!o.active_ || o.destroyed_) {
        return;
    }
    if ((o.componentKinds_ & Component::kFade) != 0) {
        for (const auto& c : o.components_) {
            if ((c->kinds_ & Component::kFade) != 0 && !c->destroyed_) {
                alpha *= std::clamp(static_cast<const Fade&>(*c).alpha, 0.0f, 1.0f);
            }
        }
    }
    if (!(alpha > 0.0f)) {
        return;  // an invisible group hides its whole subtree (NaN included)
    }
    // Resolved once here and handed to the children, rather than from the root again for
    // every drawn object.
    const Transform::Placement placement = o.rect_.PlacedIn(parent);
    constexpr uint8_t kDrawn = Component::kImage | Component::kText;
    if ((o.componentKinds_ & kDrawn) != 0) {
        bool haveGeometry = false;
        Transform::World w;
        for (const auto& c : o.components_) {
            if ((c->kinds_ & kDrawn) == 0 || c->destroyed_) {
                continue;
            }
            const auto& g = static_cast<const Drawn&>(*c);
            const auto* image =
                (c->kinds_ & Component::kImage) != 0 ? static_cast<const Image*>(&g) : nullptr;
            const auto* text =
                (c->kinds_ & Component::kText) != 0 ? static_cast<const Text*>(&g) : nullptr;
            if (image == nullptr && (text == nullptr || text->text.empty())) {
                continue;
            }
            Color color = g.color;
            color.a *= alpha;
            if (!(color.a > 0.0f)) {
                continue;
            }
            if (!haveGeometry) {
                w = o.rect_.GeometryAt(placement);
                haveGeometry = true;
            }
            // Every field is set, to what a fresh command would hold where it does not apply.
            DrawCommand& cmd = used < out.size() ? out[used] : out.emplace_back();
            ++used;
            cmd.center = {w.center.x, kCanvasHeight - w.center.y};
            cmd.size = w.size;
            cmd.angle = w.angle;
            cmd.color = color;
            if (image != nullptr) {
                cmd.kind = DrawCommand::Kind::Sprite;
                cmd.sprite = image->sprite;  // the handle it already holds: no count change
                cmd.text.clear();
                cmd.fontSize = 0.0f;
                cmd.bold = true;
                cmd.align = TextAlign::Center;
            } else {
                cmd.kind = DrawCommand::Kind::Text;
                cmd.sprite.reset();
                cmd.text = text->text;
                cmd.fontSize = text->fontSize * ScaleY(o);
                cmd.bold = text->bold;
                cmd.align = text->alignment;
            }
        }
    }
    for (const auto& child : o.children_) {
        DrawIn(*child, placement, alpha, out, used);
    }
}

SceneObject* Engine::HitTest(Vec2 screenPx) {
    const Vec2 p = canvasFit().ScreenToCanvas(screenPx);
    SceneObject* best = nullptr;
    for (SceneObject* r : impl_->SortedRoots()) {
        HitIn(*r, p, best);
    }
    return best;
}

void Engine::BuildDrawList() {
    lastDrawList_.clearColor = DrawList{}.clearColor;
    std::vector<DrawCommand>& commands = lastDrawList_.commands;
    std::size_t used = 0;
    const Transform::Placement canvas = Transform::CanvasPlacement();
    for (const SceneObject* r : impl_->SortedRoots()) {
        DrawIn(*r, canvas, 1.0f, commands, used);
    }
    commands.resize(used);
}

void Engine::RegisterComponent(Component& c) {
    Impl& m = *impl_;
    if (c.owner_ == nullptr || c.owner_->template_ || c.owner_->scene_ == nullptr ||
        !Runs(*c.owner_->scene_)) {
        return;
    }
    if (c.owner_->DestroyedInHierarchy()) {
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

void Engine::StartRoutine(Component& owner, Routine routine) {
    if (owner.destroyed_) {
        return;
    }
    auto state = std::make_unique<RoutineState>();
    state->owner = &owner;
    state->routine = std::move(routine);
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
    if (w.kind() == Wait::Kind::Done || r.next >= steps.size() || r.owner->destroyed_) {
        r.finished = true;
        return false;
    }
    r.wait = std::move(w);
    r.since = impl_->time;
    r.frame = impl_->frameCount;
    return true;
}

void Engine::RunRoutines() {
    Impl& m = *impl_;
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
        if (m.frameCount <= r->frame) {
            continue;  // never resumes in the frame in which the wait began
        }
        bool ready = false;
        switch (r->wait.kind()) {
            case Wait::Kind::NextFrame:
                ready = true;
                break;
            case Wait::Kind::Seconds:
                ready = m.time + kTimeEpsilon >= r->since + r->wait.seconds();
                break;
            case Wait::Kind::Operation:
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
    std::erase_if(m.routines, [](const auto& r) { return r->finished; });
}

void Engine::ScheduleDestroy(SceneObject& object, double delaySeconds) {
    if (object.destroyed_) {
        return;
    }
    if (!(delaySeconds > 0.0)) {
        object.MarkDestroyed();
        return;
    }
    impl_->delayed.push_back({&object, impl_->time + delaySeconds});
}

void Engine::MarkPersistent(SceneObject& object) {
    SceneObject& root = object.Root();
    if (root.persistent_) {
        return;
    }
    root.persistent_ = true;
    Scene* from = root.scene_;
    if (from == nullptr || from == impl_->survivors.get()) {
        return;
    }
    auto& roots = from->roots_;
    const auto it =
        std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots.end()) {
        return;
    }
    impl_->survivors->roots_.push_back(std::move(*it));
    roots.erase(it);
    root.SetSceneRecursive(impl_->survivors.get());
}

void Engine::ExtractDestroyed(std::vector<std::unique_ptr<SceneObject>>& objects,
                              std::vector<std::unique_ptr<SceneObject>>& out) {
    for (auto& o : objects) {
        if (o->destroyed_) {
            out.push_back(std::move(o));
        } else {
            ExtractDestroyed(o->children_, out);
        }
    }
    std::erase_if(objects, [](const auto& o) { return o == nullptr; });
}

void Engine::CallOnDestroy(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->created_) {
            c->created_ = false;
            c->OnDestroyed();
        }
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        CallOnDestroy(*o.children_[i]);
    }
}

void Engine::ReleaseDestroyed() {
    Impl& m = *impl_;
    for (;;) {
        // Most frames destroy nothing: no walk over the whole tree then.
        if (m.releasedMarks == SceneObject::destroyMarks_) {
            return;
        }
        m.releasedMarks = SceneObject::destroyMarks_;
        std::vector<std::unique_ptr<SceneObject>> graveyard;
        for (Scene* s : {m.current.get(), m.survivors.get()}) {
            if (s != nullptr) {
                ExtractDestroyed(s->roots_, graveyard);
            }
        }
        if (graveyard.empty()) {
            return;
        }
        for (auto& g : graveyard) {
            g->MarkDestroyed();  // children created under a destroyed parent go too
        }
        m.releasedMarks = SceneObject::destroyMarks_;  // those marks need no walk: all are out
        // Drop every pointer into the graveyard before any of it is freed.
        const auto gone = [](const Component* c) { return c->destroyed_; };
        std::erase_if(m.registry, gone);
        std::erase_if(m.pendingStart, gone);
        std::erase_if(m.pendingCreated, gone);
        std::erase_if(m.routines, [](const auto& r) { return r->owner->destroyed_; });
        std::erase_if(m.delayed, [](const auto& d) { return d.object->destroyed_; });
        if (m.pressed != nullptr && m.pressed->destroyed_) {
            m.pressed = nullptr;
        }
        for (auto& g : graveyard) {
            CallOnDestroy(*g);
        }
    }
}

// --- Clock, pointer, application ---

float Clock::frameSeconds() {
    return Engine::Exists() ? Engine::Get().impl_->deltaTime : 0.0f;
}
double Clock::gameSeconds() {
    return Engine::Exists() ? Engine::Get().impl_->time : 0.0;
}
int64_t Clock::frameNumber() {
    return Engine::Exists() ? Engine::Get().impl_->frameCount : 0;
}

Vec2 Pointer::position() {
    return Engine::Exists() ? Engine::Get().impl_->pointer : Vec2{};
}
bool Pointer::held() {
    return Engine::Exists() && Engine::Get().impl_->held;
}

void App::RequestQuit() {
    AppControl().quit = true;
}
bool App::quitRequested() {
    return AppControl().quit;
}
int FramePolicy::fps() {
    return AppControl().fps;
}
void FramePolicy::SetFps(int fps) {
    AppControl().fps = fps > 0 ? fps : -1;
}
bool App::insideAuthoringEditor() {
    return AppControl().insideAuthoringEditor;
}
void App::SetInsideAuthoringEditorForTests(bool inside) {
    AppControl().insideAuthoringEditor = inside;
}

int FramePolicy::vsync() {
    return AppControl().vsync;
}
void FramePolicy::SetVsync(int count) {
    AppControl().vsync = std::clamp(count, 0, 4);
}

}  // namespace engine
