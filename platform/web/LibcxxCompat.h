#pragma once
// The browser toolchain (Emscripten 3.1.6) ships libc++ 13, which lacks the floating-point
// std::to_chars and std::from_chars. The browser build force-includes this header so that code
// written for a current standard library builds there unchanged: to_chars writes the shortest
// decimal that reads back exactly, from_chars reads a decimal in the C locale.
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)
#include <version>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace wl_libcxx_compat {

template <class T>
inline std::to_chars_result ToChars(char* first, char* last, T value, int maxDigits) {
    char buf[40];
    int n = 0;
    for (int digits = 1; digits <= maxDigits; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buf, nullptr)) == value) {
            break;
        }
    }
    if (n < 0 || n > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, buf, static_cast<std::size_t>(n));
    return {first + n, std::errc()};
}

template <class T>
inline std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    // from_chars takes no leading space, no '+' and no hexadecimal prefix; strtod would.
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r')) {
        return {first, std::errc::invalid_argument};
    }
    std::string copy(first, last);
    if (const auto x = copy.find_first_of("xX"); x != std::string::npos) {
        copy.resize(x);
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* ptr = first + (end - copy.c_str());
    if (errno == ERANGE) {
        return {ptr, std::errc::result_out_of_range};
    }
    value = static_cast<T>(parsed);
    return {ptr, std::errc()};
}

}  // namespace wl_libcxx_compat

_LIBCPP_BEGIN_NAMESPACE_STD
inline to_chars_result to_chars(char* first, char* last, float value) {
    return wl_libcxx_compat::ToChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return wl_libcxx_compat::ToChars(first, last, value, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return wl_libcxx_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return wl_libcxx_compat::FromChars(first, last, value);
}
_LIBCPP_END_NAMESPACE_STD

#endif
#endif
