/*
 * Finds the include directives in a source text and tells standard library headers from others.
 * ScanIncludes works line by line on text already in memory and reports each match with its line
 * number, so a caller can name the exact place. IsStandardHeader judges a bare header name against
 * a fixed list, without looking at the file system.
 */
#include "tests/layers/IncludeScan.h"

#include <algorithm>
#include <iterator>
#include <regex>

namespace wordloop::layers {

std::vector<IncludeLine> ScanIncludes(std::string_view source) {
    // The anchor rejects a directive with anything but whitespace before it on the line. Group 1
    // is the opening delimiter and group 2 the target, which stops at the first closing one, so a
    // trailing comment is ignored.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<IncludeLine> found;
    int number = 0;
    std::size_t start = 0;
    // The last line needs no newline: when find fails, end becomes the text's size and start then
    // passes it, ending the loop. An empty text is scanned as one empty line.
    while (start <= source.size()) {
        const std::size_t end = std::min(source.find('\n', start), source.size());
        ++number;
        const std::string line(source.substr(start, end - start));
        std::smatch m;
        if (std::regex_search(line, m, kInclude)) {
            found.push_back({number, m[1] == "<", m[2]});
        }
        start = end + 1;
    }
    return found;
}

bool IsStandardHeader(std::string_view header) {
    static constexpr std::string_view kHeaders[] = {
        "algorithm",
        "any",
        "array",
        "atomic",
        "barrier",
        "bit",
        "bitset",
        "cassert",
        "cctype",
        "cerrno",
        "cfenv",
        "cfloat",
        "charconv",
        "chrono",
        "cinttypes",
        "climits",
        "clocale",
        "cmath",
        "codecvt",
        "compare",
        "complex",
        "concepts",
        "condition_variable",
        "coroutine",
        "csetjmp",
        "csignal",
        "cstdarg",
        "cstddef",
        "cstdint",
        "cstdio",
        "cstdlib",
        "cstring",
        "ctime",
        "cuchar",
        "cwchar",
        "cwctype",
        "deque",
        "exception",
        "execution",
        "filesystem",
        "format",
        "forward_list",
        "fstream",
        "functional",
        "future",
        "initializer_list",
        "iomanip",
        "ios",
        "iosfwd",
        "iostream",
        "istream",
        "iterator",
        "latch",
        "limits",
        "list",
        "locale",
        "map",
        "memory",
        "memory_resource",
        "mutex",
        "new",
        "numbers",
        "numeric",
        "optional",
        "ostream",
        "queue",
        "random",
        "ranges",
        "ratio",
        "regex",
        "scoped_allocator",
        "semaphore",
        "set",
        "shared_mutex",
        "source_location",
        "span",
        "sstream",
        "stack",
        "stdexcept",
        "stop_token",
        "streambuf",
        "string",
        "string_view",
        "strstream",
        "syncstream",
        "system_error",
        "thread",
        "tuple",
        "type_traits",
        "typeindex",
        "typeinfo",
        "unordered_map",
        "unordered_set",
        "utility",
        "valarray",
        "variant",
        "vector",
        "version",
        "cstdbool",
        "ciso646",
        "cstdalign",
        "ctgmath",
        "ccomplex",
    };
    // The match is exact, so "stdint.h" is not found although "cstdint" is. The list is not fully
    // sorted, which rules out a binary search as it stands.
    return std::find(std::begin(kHeaders), std::end(kHeaders), header) != std::end(kHeaders);
}

}  // namespace wordloop::layers
