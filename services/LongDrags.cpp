/*
 * Goes to the preference store on each call and keeps no copy, so a change shows at the next IsOn.
 */
#include "services/LongDrags.h"

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace wordloop {

bool LongDrags::IsOn() {
    const std::optional<std::string> value = engine::Engine::Get().prefs().GetText(kTable, kKey);
    if (!value || *value == "off") {
        return false;
    }
    if (*value == "on") {
        return true;
    }
    // Nothing remembers that this was reported, so each read logs it again until Set replaces the
    // text.
    engine::Log::Line("Long drags: the stored setting '" + *value +
                      "' is neither 'on' nor 'off'; they stay off");
    return false;
}

void LongDrags::Set(bool on) {
    engine::Engine::Get().prefs().SetText(kTable, kKey, on ? "on" : "off");
}

}  // namespace wordloop
