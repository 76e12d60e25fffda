/*
 * Bridges the look settings between page and engine: the browser's preferences are read afresh at
 * each call, while the chrome colour crosses over only when it changed.
 */
#include "platform/web/PageLook.h"

#include <emscripten/emscripten.h>

#include "platform/engine/Motion.h"
#include "platform/engine/SystemLook.h"

// clang-format off
EM_JS(int, wl_js_prefers_dark, (), { return Module.wl.prefersDark() ? 1 : 0; });
EM_JS(int, wl_js_prefers_reduced_motion, (), { return Module.wl.prefersReducedMotion() ? 1 : 0; });
EM_JS(void, wl_js_show_chrome, (int r, int g, int b), { Module.wl.showChrome(r, g, b); });
// clang-format on

namespace engine::web {

void ReadPagePreferences() {
    SystemLook::SetPrefersDark(wl_js_prefers_dark() != 0);
    Motion::SetSystemReduced(wl_js_prefers_reduced_motion() != 0);
}

void ShowChrome() {
    static bool shown = false;
    static Rgba8 last{};
    const Rgba8 now = SystemLook::Chrome();
    // The flag lets the first call through even if the colour equals the zero-initialised one.
    if (shown && now == last) {
        return;
    }
    shown = true;
    last = now;
    wl_js_show_chrome(now.r, now.g, now.b);
}

}  // namespace engine::web
