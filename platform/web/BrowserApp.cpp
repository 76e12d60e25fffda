/*
 * Runs an Engine inside a web page: the browser's animation frames drive it, the exported C
 * functions at the end bring in input and questions, and the Module.wl functions carry results
 * back to the page. Start builds the engine and begins the frame loop. After a frame, KeepGoing
 * either lets the loop run on or ends it and rests until a timer, input or the page calls Wake,
 * which begins a new loop. The exported functions find the app through one shared pointer, and a
 * null engine_ marks the time before Start and after a failed start or Close.
 */
#include "platform/web/BrowserApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <exception>
#include <iterator>
#include <memory>
#include <string>

#include "platform/engine/Hover.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pointer.h"
#include "platform/engine/Share.h"
#include "platform/web/LocalStoragePrefs.h"
#include "platform/web/PageLook.h"

// clang-format off
EM_JS(void, wl_js_started, (), { Module.wl.started(); });
EM_JS(void, wl_js_first_frame_shown, (), { Module.wl.firstFrameShown(); });
EM_JS(void, wl_js_share, (const char* text), { Module.wl.share(UTF8ToString(text)); });
// Returns the full UTF-8 length without the terminator, even when stringToUTF8 had to cut the text
// to fit `cap`, so the caller can tell that it was cut.
EM_JS(int, wl_js_today, (char* buf, int cap), {
    var text = Module.wl.todayParameter();
    stringToUTF8(text, buf, cap);
    return lengthBytesUTF8(text);
});
EM_JS(void, wl_js_show_closing, (), { Module.wl.showClosing(); });
EM_JS(void, wl_js_show_hand, (int hand), { Module.wl.showHand(hand !== 0); });
EM_JS(void, wl_js_show_failure, (const char* message), {
    var text = UTF8ToString(message);
    console.error('wordloop: ' + text);
    var loading = document.getElementById('loading');
    if (loading) {
        // Set as textContent, so markup characters in an error message are shown and not parsed.
        loading.textContent = 'Wordloop could not start: ' + text;
    }
});
// clang-format on

namespace engine::web {
namespace {

// Not owned: the constructor sets it and the destructor clears it.
BrowserApp* current = nullptr;

// The returned value decides whether the browser calls again; EM_FALSE ends this loop for good,
// and a new one must be requested.
EM_BOOL AnimationFrame(double nowMs, void* userData) {
    return static_cast<BrowserApp*>(userData)->OnAnimationFrame(nowMs) ? EM_TRUE : EM_FALSE;
}

void DueTimeReached(void* userData) {
    static_cast<BrowserApp*>(userData)->Wake();
}

}  // namespace

namespace {

// The share sheet or the clipboard, as the page finds them.
class PageShare : public ShareTarget {
  public:
    // The pointer need only last for this call, since UTF8ToString copies the text into a
    // JavaScript string.
    void Share(const std::string& text) override { wl_js_share(text.c_str()); }
};

}  // namespace

BrowserApp::BrowserApp(Game game) : game_(std::move(game)) {
    frontEnd_.describedAs = game_.describedAs;
    current = this;
    Share::SetTarget(std::make_unique<PageShare>());
}

std::string BrowserApp::TodayParameter() {
    char text[32] = {};
    // A text of 31 bytes still fits with its terminator. One of 40 bytes comes back as 40 question
    // marks, so it cannot pass for a shorter, valid text.
    const int length = wl_js_today(text, static_cast<int>(sizeof text));
    // Anything longer than a date is no date; the caller says so.
    return length < static_cast<int>(sizeof text) ? std::string(text) : std::string(length, '?');
}

BrowserApp::~BrowserApp() {
    // The pending timer holds `this` and must not fire after the app is gone.
    if (wakeTimer_ != 0) {
        emscripten_clear_timeout(wakeTimer_);
    }
    // A newer app may have put itself here, and its pointer must stay.
    if (current == this) {
        current = nullptr;
    }
}

BrowserApp* BrowserApp::Current() {
    return current;
}

void BrowserApp::Start() {
    try {
        auto prefs = std::make_unique<LocalStoragePrefs>();
        // A plain observer, taken before ownership moves into the engine. KeepGoing uses it to see
        // pending writes, so it must be cleared whenever the engine goes.
        prefs_ = prefs.get();
        engine_ = std::make_unique<Engine>(frontEnd_, std::move(prefs));
        game_.assemble(*engine_);
        // Read after the game is assembled but before the engine starts, and again before each
        // engine frame.
        ReadPagePreferences();
        engine_->Start();
    } catch (const std::exception& e) {
        // With no engine and no loop requested, later input from the page is ignored.
        engine_.reset();
        prefs_ = nullptr;
        wl_js_show_failure(e.what());
        return;
    }
    wl_js_started();
    emscripten_request_animation_frame_loop(&AnimationFrame, this);
}

bool BrowserApp::OnAnimationFrame(double nowMs) {
    if (engine_ == nullptr) {
        return false;
    }
    ++animationFrames_;
    // An empty result skips the engine for this browser frame but keeps the loop alive.
    const std::optional<double> seconds = pacer_.Tick(nowMs, FramePolicy::fps());
    if (!seconds) {
        return true;
    }
    try {
        ReadPagePreferences();
        engine_->Frame(*seconds);
        ShowChrome();
    } catch (const std::exception& e) {
        // One frame's fault; the page keeps running, as the other front ends do.
        Log::Line(std::string("error in a frame: ") + e.what());
    }
    // Under the pointer's last position: it may have moved, or what lies under it changed.
    if (const bool hand = PressReachesButton(*engine_, Pointer::position()); hand != handShown_) {
        // Remembered so that the page is called only when the answer changes, not on every frame.
        handShown_ = hand;
        wl_js_show_hand(hand ? 1 : 0);
    }
    if (!readyShown_ && frontEnd_.presentedFrames() > 0) {
        readyShown_ = true;
        wl_js_first_frame_shown();
    }
    // Checked after the frame has run. Returning here also bypasses KeepGoing, which needs the
    // engine that Close has just destroyed.
    if (App::quitRequested()) {
        Close();
        return false;
    }
    return KeepGoing(nowMs);
}

// Decides between another frame and a rest. If the period were 1/60 s, work due in 0.01 s would
// keep the loop running, while work due in 2.5 s would end it and set a timer for 2500 ms.
bool BrowserApp::KeepGoing(double nowMs) {
    const double period = 1.0 / FramePacer::kMaxFramesPerSecond;
    const double due = engine_->SecondsUntilDue();
    // A refused write is tried again every frame until storage takes it.
    if (due <= period || (prefs_ != nullptr && prefs_->hasPending())) {
        return true;
    }
    resting_ = true;
    restedAtMs_ = nowMs;
    wakeTimer_ = 0;
    // An infinite wait sets no timer; then only input or a call from the page ends the rest.
    if (std::isfinite(due)) {
        wakeTimer_ = emscripten_set_timeout(&DueTimeReached, due * 1000.0, this);
    }
    return false;  // no more animation frames until woken
}

// Does nothing unless the app is resting, so several events in a row start one loop and not one
// each.
void BrowserApp::Wake() {
    if (!resting_ || engine_ == nullptr) {
        return;
    }
    resting_ = false;
    // The timer may be the very caller or may still be waiting; clearing one that has fired does
    // no harm.
    if (wakeTimer_ != 0) {
        emscripten_clear_timeout(wakeTimer_);
        wakeTimer_ = 0;
    }
    // Nothing moved while resting: that time passes at once, and the frame that follows is an
    // ordinary short one, so an animation it starts begins smoothly.
    const double restedMs = emscripten_get_now() - restedAtMs_;
    // After a rest of 2 s and with a 1/60 s frame, about 1.983 s pass here and the last 1/60 s is
    // left for the coming frame.
    engine_->PassTime(restedMs / 1000.0 - 1.0 / FramePacer::kMaxFramesPerSecond);
    // A fresh pacer has no earlier tick, so the rest is not measured as one long frame.
    pacer_ = FramePacer{};
    emscripten_request_animation_frame_loop(&AnimationFrame, this);
}

void BrowserApp::Close() {
    try {
        // Cleared before the engine, which owns the store it points to.
        prefs_ = nullptr;
        engine_.reset();  // the scenes close and their sources fall silent
    } catch (const std::exception& e) {
        Log::Line(std::string("error while closing: ") + e.what());
    }
    wl_js_show_closing();
}

void BrowserApp::QueuePointer(PointerAction action, Vec2 screenPx) {
    if (engine_ == nullptr) {
        return;
    }
    // The event is only queued here; Wake makes sure that a frame will come to handle it.
    engine_->QueuePointer(action, screenPx);
    Wake();
}

void BrowserApp::QueueKey(const KeyPress& press) {
    if (engine_ == nullptr) {
        return;
    }
    engine_->QueueKey(press);
    Wake();
}

bool BrowserApp::Operate(std::string_view name, std::optional<float> value) {
    if (engine_ == nullptr || !game_.operate) {
        return false;
    }
    // The game turns the named control into pointer steps, which then take the same queue as real
    // pointer input. No steps means that nothing was operated, and the result is false.
    const Game::PointerSteps steps = game_.operate(*engine_, name, value);
    for (const auto& [action, screen] : steps) {
        engine_->QueuePointer(action, screen);
    }
    Wake();
    return !steps.empty();
}

std::string BrowserApp::Dump() {
    if (engine_ == nullptr || !game_.dump) {
        return {};
    }
    return game_.dump(*engine_, frontEnd_.mixer().TakeOneShots());
}

std::string BrowserApp::Ask(std::string_view question) const {
    // Needs no engine, so it can answer before Start and after Close.
    return game_.ask ? game_.ask(question) : std::string();
}

std::optional<Engine::CanvasRect> BrowserApp::Rect(std::string_view name) {
    if (engine_ == nullptr || !game_.rect) {
        return std::nullopt;
    }
    return game_.rect(*engine_, name);
}

}  // namespace engine::web

// ---- What the page calls (see js/input.js and js/page.js). ----

extern "C" {

EMSCRIPTEN_KEEPALIVE void wl_pointer(int action, float x, float y) {
    using Action = engine::PointerAction;
    engine::web::BrowserApp* app = engine::web::BrowserApp::Current();
    // The page numbers them 0 press, 1 move, 2 release.
    constexpr Action kActions[] = {Action::Press, Action::Move, Action::Release};
    // The range is checked before the number is used as an index.
    if (app == nullptr || action < 0 || action > 2) {
        return;
    }
    app->QueuePointer(kActions[action], {x, y});
}

EMSCRIPTEN_KEEPALIVE void wl_key(int key, int shift, int ctrl) {
    using engine::Key;
    engine::web::BrowserApp* app = engine::web::BrowserApp::Current();
    // The page numbers them as js/input.js's WL_KEYS does.
    constexpr Key kKeys[] = {Key::Left,   Key::Right, Key::Up, Key::Down, Key::Enter, Key::Space,
                             Key::Escape, Key::Z,     Key::Y,  Key::H,    Key::Tab};
    // The order of kKeys is an agreement with the page: 4 is Enter, 10 is Tab, and 11 is refused.
    if (app == nullptr || key < 0 || key >= static_cast<int>(std::size(kKeys))) {
        return;
    }
    app->QueueKey({kKeys[key], shift != 0, ctrl != 0});
}

// The page's mirror: press the control `name`, or move its slider to `value` (0 to 1; a
// negative value presses). 1 when it is shown.
EMSCRIPTEN_KEEPALIVE int wl_operate(const char* name, float value) {
    engine::web::BrowserApp* app = engine::web::BrowserApp::Current();
    if (app == nullptr || name == nullptr) {
        return 0;
    }
    // Zero is a real slider position, so only values below it mean a press.
    return app->Operate(name, value < 0 ? std::nullopt : std::optional<float>(value)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void wl_wake() {
    if (engine::web::BrowserApp* app = engine::web::BrowserApp::Current()) {
        app->Wake();
    }
}

EMSCRIPTEN_KEEPALIVE double wl_animation_frames() {
    const engine::web::BrowserApp* app = engine::web::BrowserApp::Current();
    return app != nullptr ? static_cast<double>(app->animationFrames()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE const char* wl_dump() {
    // Static, so the returned pointer outlives the call; it holds until the next wl_dump, and the
    // page must copy the text before then.
    static std::string text;
    engine::web::BrowserApp* app = engine::web::BrowserApp::Current();
    try {
        text = app != nullptr ? app->Dump() : std::string();
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("error while dumping: ") + e.what());
        text.clear();
    }
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* wl_ask(const char* question) {
    static std::string text;
    const engine::web::BrowserApp* app = engine::web::BrowserApp::Current();
    // Exceptions are caught here so that none crosses into the page's JavaScript; the answer is
    // then empty.
    try {
        text = app != nullptr && question != nullptr ? app->Ask(question) : std::string();
    } catch (const std::exception& e) {
        engine::Log::Line(std::string("error while answering: ") + e.what());
        text.clear();
    }
    return text.c_str();
}

// The address stays the same for the whole run, so the page may ask for it once.
EMSCRIPTEN_KEEPALIVE float* wl_rect_buffer() {
    static float rect[4] = {0, 0, 0, 0};
    return rect;
}

EMSCRIPTEN_KEEPALIVE int wl_rect(const char* name) {
    engine::web::BrowserApp* app = engine::web::BrowserApp::Current();
    if (app == nullptr || name == nullptr) {
        return 0;
    }
    const auto r = app->Rect(name);
    // The buffer keeps its former numbers in this case, so it should be read only after a result
    // of 1.
    if (!r) {
        return 0;
    }
    float* out = wl_rect_buffer();
    out[0] = r->x;
    out[1] = r->y;
    out[2] = r->w;
    out[3] = r->h;
    return 1;
}

}  // extern "C"
