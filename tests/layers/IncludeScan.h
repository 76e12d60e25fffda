#pragma once
// The #include lines of one source file, as the preprocessor would read them at the start of a
// line (a commented-out include is not one).
#include <string>
#include <string_view>
#include <vector>

namespace wordloop::layers {

struct IncludeLine {
    int line = 0;         // 1-based
    bool angled = false;  // <header> rather than "path"
    std::string target;
};

std::vector<IncludeLine> ScanIncludes(std::string_view source);

// A header of the C++20 standard library (<vector>, <cstdint>...).
bool IsStandardHeader(std::string_view header);

}  // namespace wordloop::layers
