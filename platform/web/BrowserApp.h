#pragma once
// The game running in the page: the engine on the browser front end and local storage, one
// engine frame per animation-frame callback (at most 60 a second), pointer input from the page,
// the closing screen after Quit, and the test hook's answers. While nothing would change on
// screen it asks for no animation frames: input, a resize or the next due time wakes it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/web/FramePacer.h"
#include "platform/web/WebFrontEnd.h"

namespace engine::web {

class LocalStoragePrefs;

class BrowserApp {
  public:
    // What the game brings: its scenes and services, and the test hook's two answers.
    struct Game {
        std::function<void(Engine&)> assemble;
        // The automation dump, given the one-shot clips requested since the previous dump.
        std::function<std::string(Engine&, std::vector<std::string> oneShots)> dump;
        // The shown object of that name's rectangle, or nullopt.
        std::function<std::optional<Engine::CanvasRect>(Engine&, std::string_view name)> rect;
        // What a player's finger does to press the shown control of that name, or, given a
        // value, to move its slider there; empty when no such control is shown.
        using PointerSteps = std::vector<std::pair<PointerAction, Vec2>>;
        std::function<PointerSteps(Engine&, std::string_view name, std::optional<float> value)>
            operate;
        // The screen in words as the page's mirror reads it (JSON).
        std::function<std::string(const ScreenDescription&)> describedAs;
        // Answers a tool's question (window.wordloop.ask) with text; none: every answer empty.
        std::function<std::string(std::string_view question)> ask;
    };

    // The value of the page address's parameter ?today=, or empty.
    static std::string TodayParameter();

    explicit BrowserApp(Game game);
    ~BrowserApp();
    BrowserApp(const BrowserApp&) = delete;
    BrowserApp& operator=(const BrowserApp&) = delete;

    // The app the page's input and test hook reach (the last one made), or nullptr.
    static BrowserApp* Current();

    // Builds the start scene and starts the animation-frame loop. A failure is logged and
    // shown on the page instead of the game.
    void Start();
    // One animation-frame callback; false once the game has closed.
    bool OnAnimationFrame(double nowMs);
    void QueuePointer(PointerAction action, Vec2 screenPx);
    void QueueKey(const KeyPress& press);
    // The page's mirror of a control was pressed (or its slider moved): the same presses a
    // finger would make on the game's own. False when no such control is shown.
    bool Operate(std::string_view name, std::optional<float> value);
    // Something may have changed (input, a resized canvas, a due time): frames again.
    void Wake();

    // Animation-frame callbacks so far (for tests: none come while the game rests).
    int64_t animationFrames() const { return animationFrames_; }

    // Empty once the game has closed.
    std::string Dump();
    std::optional<Engine::CanvasRect> Rect(std::string_view name);
    std::string Ask(std::string_view question) const;

    bool running() const { return engine_ != nullptr; }

  private:
    void Close();
    // After a frame: keep asking for frames, or rest until woken.
    bool KeepGoing(double nowMs);

    Game game_;
    WebFrontEnd frontEnd_;  // outlives the engine, whose sources it plays
    std::unique_ptr<Engine> engine_;
    FramePacer pacer_;
    LocalStoragePrefs* prefs_ = nullptr;  // the engine's store, while it runs
    bool resting_ = false;
    double restedAtMs_ = 0.0;
    long wakeTimer_ = 0;  // the timeout set for the next due time, or 0
    int64_t animationFrames_ = 0;
    bool readyShown_ = false;
    bool handShown_ = false;  // the page shows the hand cursor over the canvas
};

}  // namespace engine::web
