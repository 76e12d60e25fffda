// libFuzzer target: automation scripts, split into lines as the runner reads them. Every line
// must parse to a command, a skip or an error with a one-line reason, the same way every time,
// and every command must carry values the runner can use as they are.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "app/AutomationScript.h"
#include "platform/engine/Keys.h"

namespace {

using namespace wordloop::automation;

// Ends the process with abort, which libFuzzer takes as a crash and keeps the input for. The
// length is passed to the format because a string_view need not end in a null character.
[[noreturn]] void Broken(std::string_view line, const std::string& what) {
    std::fprintf(stderr, "line '%.*s': %s\n", static_cast<int>(line.size()), line.data(),
                 what.c_str());
    std::abort();
}

// Joins several lambdas into one visitor by inheriting the call operator of each. std::visit needs
// a match for every alternative, so a new kind of command does not compile here until it gets its
// own lambda.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the lambda types be deduced from the braces, as C++17 does not do for an aggregate by
// itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The newline is left out because lines are already split at it before they get here.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Blanks inside a name are allowed, only those at the ends are not. The empty test comes first
// since front() and back() need at least one character.
bool CleanName(const std::string& name) {
    return !name.empty() && !IsSpace(name.front()) && !IsSpace(name.back());
}

// A canonical text of the parse, to compare two parses of one line.
std::string Describe(const ParsedLine& parsed, std::string_view line) {
    // The visitor checks each value while it writes the text, so a bad value aborts on the first
    // parse, before any comparison.
    std::ostringstream s;
    // Seventeen digits tell any two different doubles apart; with the default six, 0.12345678 and
    // 0.12345679 would print alike and a differing parse would go unnoticed.
    s.precision(17);
    std::visit(
        Overloaded{
            [&](const Skip&) { s << "skip"; },
            [&](const ParseError& e) {
                if (e.reason.empty() || e.reason.find('\n') != std::string::npos) {
                    Broken(line, "the reason must be one non-empty line");
                }
                s << "error " << e.reason;
            },
            [&](const Command& c) {
                std::visit(
                    Overloaded{
                        [&](const FramesCommand& f) {
                            if (f.count < 0) {
                                Broken(line, "a negative frame count");
                            }
                            s << "frames " << f.count;
                        },
                        [&](const WaitCommand& w) {
                            // NaN would pass the comparison with 0 alone, so isfinite is needed as
                            // well; it also rules out an endless wait.
                            if (!std::isfinite(w.seconds) || w.seconds < 0) {
                                Broken(line, "a wait that is not 0 or more seconds");
                            }
                            s << "wait " << w.seconds;
                        },
                        [&](const PressCommand& p) {
                            if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y)) {
                                Broken(line, "a press off every screen");
                            }
                            s << "press " << p.position.x << " " << p.position.y;
                        },
                        [&](const MoveCommand& m) {
                            if (!std::isfinite(m.position.x) || !std::isfinite(m.position.y)) {
                                Broken(line, "a move off every screen");
                            }
                            s << "move " << m.position.x << " " << m.position.y;
                        },
                        [&](const ReleaseCommand&) { s << "release"; },
                        [&](const TapCommand& t) {
                            if (!CleanName(t.name)) {
                                Broken(line, "a tap without a clean name");
                            }
                            s << "tap " << t.name;
                        },
                        [&](const DragCommand& d) {
                            // Column, row and direction are only written out for the comparison;
                            // no range is enforced on them here.
                            s << "drag " << d.column << " " << d.row << " "
                              << static_cast<int>(d.direction);
                        },
                        [&](const SlideCommand& sl) {
                            // The bounds are negated so that NaN, for which both comparisons are
                            // false, is refused too.
                            if (!CleanName(sl.name) || !(sl.value >= 0.0f) || !(sl.value <= 1.0f)) {
                                Broken(line,
                                       "a slide without a clean name and a value "
                                       "from 0 to 1");
                            }
                            s << "slide " << sl.name << " " << sl.value;
                        },
                        [&](const ScreenshotCommand& sc) {
                            if (!CleanName(sc.path)) {
                                Broken(line, "a screenshot without a clean file name");
                            }
                            s << "screenshot " << sc.path;
                        },
                        [&](const KeyCommand& k) {
                            // A key the parser took must read back as itself by its own name.
                            const std::string name = engine::KeyPressName(k.press);
                            if (engine::ParseKeyPress(name) != k.press) {
                                Broken(line, "a key whose name reads back as another key");
                            }
                            s << "key " << name;
                        },
                        [&](const DumpCommand&) { s << "dump"; },
                        [&](const QuitCommand&) { s << "quit"; },
                    },
                    c);
            },
        },
        parsed);
    return s.str();
}

void CheckLine(std::string_view line) {
    const ParsedLine first = ParseLine(line);
    const std::string described = Describe(first, line);
    // Comparing the two texts avoids needing an equality operator on every command type. The
    // second parse goes through the same value checks as the first.
    if (Describe(ParseLine(line), line) != described) {
        Broken(line, "two parses of one line differ");
    }
    std::size_t i = 0;
    while (i < line.size() && IsSpace(line[i])) {
        ++i;
    }
    // Reaching the end is tested before the character is read, which keeps the index in range for
    // a blank line.
    const bool blankOrComment = i == line.size() || line[i] == '#';
    // Holds in both directions: "  # note" stops at index 2 on '#' and must be skipped, while
    // "wait 1" stops at index 0 on 'w' and must give a command or an error.
    if (blankOrComment != std::holds_alternative<Skip>(first)) {
        Broken(line, "only blank lines and comments are skipped");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    // The bound is inclusive so that an empty last line is checked too: "a\n" gives "a" and then
    // "", and an empty input gives one empty line. Without a further newline, start becomes size +
    // 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        CheckLine(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
