#pragma once
// The screen in words as one line of JSON, for the page's screen-reader mirror (js/mirror.js).
#include <string>

#include "platform/engine/ScreenDescription.h"

namespace wordloop {

// The description's fields under their own names ("kind" as "button" or "slider", a rectangle
// as [x, y, w, h], "cursor" null when there is none).
std::string ScreenDescriptionJson(const engine::ScreenDescription& description);

}  // namespace wordloop
