/*
 * Steps an engine by hand. Every pointer action goes through InjectPointer, which remembers the
 * position and queues the action on the engine; Press, Move and Release then run one frame
 * themselves. A caller of InjectPointer or InjectKey has to run the frame itself, through RunFrame
 * or Frames.
 */
#include "platform/headless/HeadlessHarness.h"

namespace engine {

HeadlessHarness::HeadlessHarness() : HeadlessHarness(std::make_unique<MemoryPrefsStore>()) {}

HeadlessHarness::HeadlessHarness(std::unique_ptr<PrefsStore> prefs)
    : engine_(std::make_unique<Engine>(frontEnd_, std::move(prefs))) {}

HeadlessHarness::~HeadlessHarness() = default;

void HeadlessHarness::RegisterScene(std::string name, SceneBuilder builder) {
    engine_->RegisterScene(std::move(name), std::move(builder));
}

void HeadlessHarness::Start() {
    engine_->Start();
}

void HeadlessHarness::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) {
        engine_->Frame(dt);
    }
}

void HeadlessHarness::Press(Vec2 screenPx) {
    InjectPointer(PointerAction::Press, screenPx);
    Frames(1);
}

void HeadlessHarness::Move(Vec2 screenPx) {
    InjectPointer(PointerAction::Move, screenPx);
    Frames(1);
}

void HeadlessHarness::Release() {
    Release(pointer_);
}

void HeadlessHarness::Release(Vec2 screenPx) {
    InjectPointer(PointerAction::Release, screenPx);
    Frames(1);
}

void HeadlessHarness::Click(Vec2 screenPx) {
    Press(screenPx);
    Release(screenPx);
}

// Asks `done` once more after the last frame, so a condition met by that frame still counts. With
// maxFrames 3 it is asked up to four times; with 0 no frame runs and the answer is simply done().
bool HeadlessHarness::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    return done();
}

Vec2 HeadlessHarness::ScreenPointOf(const SceneObject& object) const {
    return engine_->canvasFit().CanvasToScreen(object.transform().WorldGeometry().center);
}

void HeadlessHarness::InjectPointer(PointerAction action, Vec2 screenPx) {
    pointer_ = screenPx;
    engine_->QueuePointer(action, screenPx);
}

bool HeadlessHarness::Screenshot(const std::string&, std::string& error) {
    error = "the headless front end draws no pixels";
    return false;
}

// The quit request is read from App, not from this harness's own engine.
bool HeadlessHarness::running() const {
    return !App::quitRequested();
}

}  // namespace engine
