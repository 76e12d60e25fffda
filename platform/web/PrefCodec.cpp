/*
 * Turns preferences and records into tagged text for storage and back. The tag in front of a value
 * tells the decoder how to read the rest, and text with an unknown tag or a malformed rest gives
 * nullopt, which callers treat as missing. Record keys become part of the item's name with unusual
 * bytes escaped, so that RecordKeyOfItem can recover the key from a listed name.
 */
#include "platform/web/PrefCodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace engine::web {
namespace {

constexpr std::string_view kIntTag = "int:";
constexpr std::string_view kFloatTag = "float:";
constexpr std::string_view kTextTag = "text:";
constexpr std::string_view kHexTag = "hex:";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Lower-case letters are refused: "hex:4A" decodes to "J", "hex:4a" to nothing.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// Two upper-case hex digits per byte, as written here.
std::optional<std::string> FromHex(std::string_view hex, bool escaped) {
    std::string out;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (escaped && hex[i] != '%') {
            out += hex[i];
            continue;
        }
        // An escape's digits start after its '%', plain hex at i itself. In "a%20b" the '%' is at
        // 1, the digits 2 and 0 give 32, a space, and i moves to 3 so that the loop goes on at the
        // "b".
        const std::size_t at = escaped ? i + 1 : i;
        const auto high = at < hex.size() ? HexDigit(hex[at]) : std::nullopt;
        const auto low = at + 1 < hex.size() ? HexDigit(hex[at + 1]) : std::nullopt;
        if (!high || !low) {
            return std::nullopt;
        }
        out += static_cast<char>(*high * 16 + *low);
        i = at + 1;
    }
    return out;
}

void AppendHex(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xf];
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF; and no NUL, which the
// page's side of storage would cut the text at.
bool PlainText(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == 0) {
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Bytes 0x80 to 0xc1 cannot start a character: they are continuation bytes or would begin
        // an overlong form.
        const int length = c >= 0xf0 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
        if (length == 0 || c > 0xf4 || i + static_cast<std::size_t>(length) > s.size()) {
            return false;
        }
        // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. For
        // C3 A9 that leaves 3, and 3 * 64 + 0x29 gives 0xE9.
        uint32_t code = c & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3f);
        }
        // The smallest code that needs this length; E0 80 80 yields 0, below 0x800, and is refused
        // as overlong.
        const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::optional<int32_t> ParseInt(std::string_view s) {
    int32_t value = 0;
    const char* end = s.data() + s.size();
    if (s.empty() || s.front() == '+') {
        return std::nullopt;
    }
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // The whole text must be the number: "12x" stops early, and "2147483648" is out of range for
    // 32 bits.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Plain decimals with an optional exponent; no hex, inf or nan, no surrounding space.
std::optional<float> ParseFloat(std::string_view s) {
    // By itself strtof would take "0x10", "inf" and leading spaces, so the characters are checked
    // first. What still passes wrongly, such as "1-2", fails the end test below.
    if (s.empty() || s.find_first_not_of("-+.0123456789eE") != std::string_view::npos ||
        s.front() == '+') {
        return std::nullopt;
    }
    // Floating-point from_chars is missing from older standard libraries (the browser
    // toolchain's among them); strtof on a terminated copy does the same in the C locale.
    const std::string copy(s);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // Too large becomes infinite; too small rounds towards zero, which is still the value.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string EncodePref(const PrefValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        return std::string(kIntTag) + std::to_string(*i);
    }
    // Nine significant digits bring every float back exactly.
    char buf[32];
    // For example, 0.1f is written as "float:0.100000001".
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(value)));
    return std::string(kFloatTag) + buf;
}

// The tag is required, which is also how LocalStoragePrefs tells an old bare item of its own from
// a stranger's.
std::optional<PrefValue> DecodePref(std::string_view text) {
    if (text.substr(0, kIntTag.size()) == kIntTag) {
        if (const auto i = ParseInt(text.substr(kIntTag.size()))) {
            return PrefValue{*i};
        }
        return std::nullopt;
    }
    if (text.substr(0, kFloatTag.size()) == kFloatTag) {
        if (const auto f = ParseFloat(text.substr(kFloatTag.size()))) {
            return PrefValue{*f};
        }
    }
    return std::nullopt;
}

std::string RecordItemPrefix(std::string_view prefix, std::string_view table) {
    // The closing dot keeps the items of table "ab" from matching the prefix of table "a".
    return std::string(prefix) + "rec." + std::string(table) + ".";
}

std::string RecordItemName(std::string_view prefix, std::string_view table, std::string_view key) {
    std::string name = RecordItemPrefix(prefix, table);
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // '%' is escaped as well, or a key holding "%20" would come back as a space. The key "a
        // b%" becomes "a%20b%25"; line breaks are escaped too, so names can be listed one a line.
        if (byte >= '!' && byte <= '~' && byte != '%') {
            name += c;
        } else {
            name += '%';
            AppendHex(name, byte);
        }
    }
    return name;
}

std::optional<std::string> RecordKeyOfItem(std::string_view itemPrefix, std::string_view name) {
    if (name.substr(0, itemPrefix.size()) != itemPrefix) {
        return std::nullopt;
    }
    const std::string_view encoded = name.substr(itemPrefix.size());
    for (const char c : encoded) {
        // RecordItemName writes no such byte, so this item was not named by it.
        if (c < '!' || c > '~') {
            return std::nullopt;
        }
    }
    return FromHex(encoded, /*escaped=*/true);
}

std::string EncodeRecord(std::string_view value) {
    // Text is stored as it is; other bytes take two digits each, so 00 FF becomes "hex:00FF".
    if (PlainText(value)) {
        return std::string(kTextTag) + std::string(value);
    }
    std::string out(kHexTag);
    for (const char c : value) {
        AppendHex(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::optional<std::string> DecodeRecord(std::string_view text) {
    if (text.substr(0, kTextTag.size()) == kTextTag) {
        return std::string(text.substr(kTextTag.size()));
    }
    // The tag has four characters, so an even total means an even number of digits.
    if (text.substr(0, kHexTag.size()) == kHexTag && text.size() % 2 == 0) {
        return FromHex(text.substr(kHexTag.size()), /*escaped=*/false);
    }
    return std::nullopt;
}

}  // namespace engine::web
