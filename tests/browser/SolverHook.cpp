// The level solver for the browser tests' Node side: given the dealt board and the target
// words from the page's dump, the moves that complete the level.
#include <emscripten/emscripten.h>

#include <exception>
#include <string>
#include <vector>

#include "solver/Solver.h"

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : s) {
        if (c == sep) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

extern "C" {

// `letters`: the 48 dealt letters in letter order; `words`: the target words, comma-separated.
// A JSON array of moves {"column", "row", "direction"}, or {"error": "..."}.
EMSCRIPTEN_KEEPALIVE const char* wl_solve(const char* letters, const char* words) {
    static std::string out;
    try {
        std::vector<std::string> grid;
        for (const char* p = letters; *p != '\0'; ++p) {
            grid.emplace_back(1, *p);
        }
        const wordloop::Solution solution = wordloop::Solver::Solve(grid, Split(words, ','));
        out = "[";
        for (const wordloop::SolverMove& m : solution.moves) {
            if (out.size() > 1) {
                out += ",";
            }
            out += "{\"column\":" + std::to_string(m.column) + ",\"row\":" + std::to_string(m.row) +
                   ",\"direction\":\"" + wordloop::DirectionName(m.dir) + "\"}";
        }
        out += "]";
    } catch (const std::exception& e) {
        out = std::string("{\"error\":\"") + e.what() + "\"}";
    }
    return out.c_str();
}

}  // extern "C"
