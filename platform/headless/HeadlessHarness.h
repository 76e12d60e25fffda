#pragma once
// Runs the engine frame by frame without a window, for tests and automation. Every frame lasts
// exactly 1/60 s of game time unless a test says otherwise; each pointer action is applied and
// then one frame runs.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessFrontEnd.h"

namespace engine {

class HeadlessHarness : public FrameDriver {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Stored preferences in memory.
    HeadlessHarness();
    explicit HeadlessHarness(std::unique_ptr<PrefsStore> prefs);
    ~HeadlessHarness() override;
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    Engine& engine() override { return *engine_; }
    HeadlessFrontEnd& frontEnd() { return frontEnd_; }
    HeadlessMixer& mixer() { return frontEnd_.mixer(); }

    void RegisterScene(std::string name, SceneBuilder builder);
    // Builds the start scene (creation calls run); Frames starts it too when needed.
    void Start();
    void Frames(int n = 1, double dt = kFrameSeconds);
    // Pointer actions in screen pixels, y up; each runs one frame.
    void Press(Vec2 screenPx);
    void Move(Vec2 screenPx);
    void Release();  // where the pointer last was
    void Release(Vec2 screenPx);
    // Press and release at one point: two frames.
    void Click(Vec2 screenPx);
    // Runs frames until `done` holds (checked before each frame); false if it still does not
    // after `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // The centre of an object on the screen, in pixels with y up (where to press it).
    Vec2 ScreenPointOf(const SceneObject& object) const;

    // FrameDriver.
    void RunFrame() override { Frames(1); }
    void InjectPointer(PointerAction action, Vec2 screenPx) override;
    void InjectKey(const KeyPress& press) override { engine_->QueueKey(press); }
    Vec2 ScreenSize() const override { return frontEnd_.ScreenSize(); }
    bool Screenshot(const std::string& path, std::string& error) override;
    bool running() const override;

  private:
    HeadlessFrontEnd frontEnd_;  // outlives the engine, whose sources it mixes
    std::unique_ptr<Engine> engine_;
    Vec2 pointer_;
};

}  // namespace engine
