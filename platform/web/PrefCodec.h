#pragma once
// How one stored preference is written as text in the page's local storage: "int:<decimal>" or
// "float:<decimal>". The type is kept with the value, since the game reads each key as one
// type and a float 1 must not come back as an integer.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Prefs.h"

namespace engine::web {

std::string EncodePref(const PrefValue& value);

// Nullopt for anything EncodePref would not write: an unknown type, a number with extra text,
// an integer outside 32 bits, a float that is not finite or too large for a float.
std::optional<PrefValue> DecodePref(std::string_view text);

}  // namespace engine::web
