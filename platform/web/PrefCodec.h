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

// Records: one item per record, named "<prefix>rec.<table>.<key>", the key with every byte
// outside '!'..'~' (and '%') written as %XX, so that any key makes a plain item name and comes
// back exactly. The value is "text:<value>" when it is UTF-8 without NUL (what a page's
// storage holds as it is), else "hex:<bytes in hex>".
std::string RecordItemPrefix(std::string_view prefix, std::string_view table);
std::string RecordItemName(std::string_view prefix, std::string_view table, std::string_view key);
// The key of an item named by RecordItemName under `itemPrefix`; nullopt for any other name.
std::optional<std::string> RecordKeyOfItem(std::string_view itemPrefix, std::string_view name);
std::string EncodeRecord(std::string_view value);
// Nullopt for anything EncodeRecord would not write.
std::optional<std::string> DecodeRecord(std::string_view text);

}  // namespace engine::web
