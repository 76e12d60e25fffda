#pragma once
// The small pieces of the game's saved text forms: fields split at a separator and whole
// numbers written in plain digits, read strictly.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace wordloop::rules {

// `text` cut at every `separator`: n separators give n + 1 fields, empty ones included.
inline std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

// A number of plain decimal digits (no sign, no space) that fits 32 bits; nothing otherwise.
inline std::optional<int32_t> ParseWholeNumber(std::string_view field) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || field[0] == '-' || error != std::errc{} ||
        end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace wordloop::rules
