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

std::optional<int32_t> ParseInt(std::string_view s) {
    int32_t value = 0;
    const char* end = s.data() + s.size();
    if (s.empty() || s.front() == '+') {
        return std::nullopt;
    }
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Plain decimals with an optional exponent; no hex, inf or nan, no surrounding space.
std::optional<float> ParseFloat(std::string_view s) {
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
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(value)));
    return std::string(kFloatTag) + buf;
}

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

}  // namespace engine::web
