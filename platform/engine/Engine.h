#pragma once
// The engine: scenes, the object tree, the frame, input, time, application control. Its jobs
// live in their own files: the frame and scenes (Engine.cpp), pointer dispatch
// (InputDispatch.cpp), hit testing and the draw list (DrawList.cpp), routines (Routines.cpp)
// and destruction (Destruction.cpp), over the state in EngineState.h.
//
// One frame (Engine::Frame):
//   1. time advances by the frame's duration;
//   2. queued pointer events are dispatched in order (press: the topmost shown element that
//      takes pointer input, or its first ancestor that is a PointerTarget, gets the press; the
//      moves while it is held and the release go to that same element), then queued key presses
//      (Tab, and Enter and Space while the focus ring shows, to the keyboard focus; the rest to
//      the first live, started, shown KeyTarget that takes it, else to the focus);
//   3. Start() for every component not yet started (also those created during this phase);
//   4. Update() for every started, live component;
//   5. routines whose wait is over resume;
//   6. delayed destroys that are due happen;
//   7. destroyed objects are released (OnDestroyed runs for each of their components);
//   8. a requested scene load replaces the current scene (objects marked to survive stay);
//   9. the draw list is built and presented;
//  10. for a front end that asks, the screen is described in words (see ScreenDescription.h).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Driver.h"
#include "platform/engine/FrontEnd.h"
#include "platform/engine/Keys.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScreenDescription.h"

namespace engine {

class Engine {
  public:
    Engine(FrontEnd& frontEnd, std::unique_ptr<PrefsStore> prefs);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the last one constructed and not yet destroyed); throws
    // std::logic_error when there is none.
    static Engine& Get();
    static bool Exists();

    // Scenes, built in code. The first registered is the start scene.
    void RegisterScene(std::string name, SceneBuilder builder);
    // Builds the start scene (creation calls run; first-frame calls come with the first frame).
    void Start();
    // Runs one frame of `dt` seconds.
    void Frame(double dt);
    // Game seconds from the last frame until the next frame can show or do anything new: 0
    // while something animates, input waits or the last frame changed the picture; the time of
    // the next routine wait, delayed destroy or timed change of a component; infinity when
    // only input can change anything. A front end may sleep until then.
    double SecondsUntilDue() const;
    // Time the front end spent asleep because nothing was due: game time moves on by it
    // without a frame, so waits end on time and the next frame's own duration stays short.
    void PassTime(double seconds);

    // Pointer input from the front end, in screen pixels with y up. Queued; dispatched at the
    // start of the next frame.
    void PointerMoved(Vec2 screenPx);
    void PointerPressed(Vec2 screenPx);
    void PointerReleased(Vec2 screenPx);
    // The same, by kind: what automation and the page hand over.
    void QueuePointer(PointerAction action, Vec2 screenPx);
    // A key press from the front end. Queued; dispatched after the next frame's pointer events.
    void QueueKey(const KeyPress& press);

    // Keyboard focus (Focus.cpp). The focus order: every shown, enabled Button and every shown
    // Slider that a press at its centre would reach, in reading order (see Focus.h). Tab and
    // Shift+Tab move the focus along it, wrapping; so do the arrows no KeyTarget takes (Up and
    // Left back, Down and Right on), except that Left and Right move a focused slider to the
    // next twentieth. The first such key only shows the ring, on the order's primary button
    // (else its first thing; Shift+Tab: its last). Enter and Space press the focused button
    // through the pointer's own path, a press and a release at its centre; without a ring they
    // press the order's primary button when no KeyTarget took them. A pointer press, or an
    // arrow a KeyTarget takes, hides the ring and forgets the focus.
    std::vector<SceneObject*> FocusOrder();
    // What the ring stands on while it shows, else nullptr. When that left the order (a panel
    // came or went), the focus moves to the order's start first.
    SceneObject* focused();

    Scene& scene();  // the current scene
    const std::string& sceneName() const;
    void LoadScene(const std::string& name);  // at the end of the current frame

    PrefsStore& prefs() { return *prefs_; }
    FrontEnd& frontEnd() { return frontEnd_; }
    const DrawList& lastDrawList() const { return lastDrawList_; }
    CanvasFit canvasFit() const;

    // What tells the screen in words after each frame (see ScreenDescription.h); the front end
    // is handed the description when it differs from the last.
    void SetDescriber(ScreenDescriber describer) { describer_ = std::move(describer); }

    // Keeps something for exactly as long as this engine runs (services an app puts beside
    // it): released when the engine closes, after its scenes.
    void Hold(std::shared_ptr<void> kept) { held_.push_back(std::move(kept)); }

    // The world rectangle of an object in canvas units, y down from the top-left (x, y, w, h).
    struct CanvasRect {
        float x, y, w, h;
    };
    static CanvasRect RectOf(const SceneObject& object);
    // The top-level objects of the current scene and the survivors, in draw order.
    std::vector<SceneObject*> RootsInDrawOrder() const;
    // Every shown object with this name, current scene and survivors, in draw order.
    std::vector<SceneObject*> FindAll(std::string_view name);
    // The topmost shown object taking pointer input at this screen point (or nullptr).
    SceneObject* HitTest(Vec2 screenPx);

    // --- used by the engine's own classes ---
    void RegisterComponent(Component& c);
    void StartRoutine(Component& owner, Routine routine);
    void ScheduleDestroy(SceneObject& object, double delaySeconds);
    void MarkPersistent(SceneObject& object);
    bool buildingScene() const { return building_; }
    // Whether this engine runs the scene (the current one or the survivors' holder).
    bool Runs(const Scene& scene) const;

  private:
    friend class Clock;
    friend class Pointer;
    struct Impl;
    struct RoutineState;
    // The frame and scenes.
    void BuildScene(const std::string& name);
    // Pointer dispatch.
    void DispatchPointerEvents();
    void DispatchKeys();
    void ReleasePointer(const PointerAt& at);
    // Keyboard focus.
    bool FocusTakesFirst(const KeyPress& press);
    bool FocusTakesUnclaimed(const KeyPress& press);
    void FocusKeyTakenElsewhere(const KeyPress& press);
    bool MoveFocus(int toward);
    void HideFocus();
    static SceneObject* FocusStart(const std::vector<SceneObject*>& order, bool backwards);
    void ClickAtCentre(SceneObject& object);
    static SceneObject* PressTarget(SceneObject* hit);
    static void Deliver(SceneObject& target, PointerAction action, const PointerAt& at);
    // Hit testing and the draw list. Rebuilds lastDrawList_ in place: commands that stay the same
    // from frame to frame (nearly all) then cost no allocation and no reference-count traffic.
    void BuildDrawList();
    // With kTrack, `changed` is set when a command differs from the one it overwrites;
    // without, the commands are only written (a front end that draws every frame anyway).
    template <bool kTrack>
    static void DrawIn(const SceneObject& o, const Transform::Placement& parent, float alpha,
                       std::vector<DrawCommand>& out, std::size_t& used, bool& changed);
    static void HitIn(SceneObject& o, Vec2 p, SceneObject*& best);
    // Routines.
    bool RunRoutineStep(RoutineState& r);
    void RunRoutines();
    // Destruction.
    void DestroyDue();
    void ReleaseDestroyed();
    static void ExtractDestroyed(std::vector<std::unique_ptr<SceneObject>>& objects,
                                 std::vector<std::unique_ptr<SceneObject>>& out);
    static void CallOnDestroy(SceneObject& object);
    static bool DrawsBefore(const SceneObject* a, const SceneObject* b);
    // The screen in words, for a front end that asks.
    void DescribeScreen();
    FrontEnd& frontEnd_;
    std::unique_ptr<PrefsStore> prefs_;
    std::vector<std::shared_ptr<void>> held_;
    DrawList lastDrawList_;
    ScreenDescriber describer_;
    ScreenDescription lastDescription_;
    bool building_ = false;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
