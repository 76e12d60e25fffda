/*
 * Turns the layer block into a map from each layer to all the layers it can reach, then judges
 * single includes against it. Parse first collects the arrows as written, then checks that the
 * names used have lines of their own, and finally follows the arrows to the end. That order lets a
 * line mention a layer described further down. The Judge methods look up the layers of the paths
 * they are given and return a reason for a forbidden include, or nothing for an allowed one.
 */
#include "tests/layers/LayerMap.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "tests/layers/IncludeScan.h"

namespace wordloop::layers {

namespace {

constexpr std::string_view kArrow = "->";
constexpr std::string_view kSystemHeaders = "system headers in:";
constexpr std::string_view kReadmeMarker = "<!-- layer order -->";

std::vector<std::string> Words(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Whether `path` is `folder` itself or lies under it.
bool Under(std::string_view path, std::string_view folder) {
    // The size test comes before the index, so a path equal to the folder is not read past its
    // end. The slash test keeps contents/X.h out of content.
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string Join(const std::set<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined.empty() ? "nothing but itself" : joined;
}

}  // namespace

LayerMap LayerMap::Parse(std::string_view block) {
    std::map<std::string, std::set<std::string>> next;  // as written: the layers right below
    std::set<std::string> systemHeaders;
    std::istringstream in{std::string(block)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Captures by reference, so the message shows the line and number current when it is
        // called.
        const auto where = [&] {
            return "layer line " + std::to_string(number) + " \"" + line + "\": ";
        };
        if (Words(line).empty()) {
            continue;
        }
        // Must come before the arrow check, because this line has no arrow and would be refused
        // there. Names from several such lines add up.
        if (std::string_view(line).starts_with(kSystemHeaders)) {
            for (const std::string& name : Words(line.substr(kSystemHeaders.size()))) {
                systemHeaders.insert(name);
            }
            continue;
        }
        const std::size_t arrow = line.find(kArrow);
        if (arrow == std::string::npos) {
            throw std::invalid_argument(where() + "expected \"layer -> layers below\"");
        }
        const std::vector<std::string> left = Words(line.substr(0, arrow));
        if (left.size() != 1) {
            throw std::invalid_argument(where() + "expected one layer left of \"->\"");
        }
        // A second line for the same layer is an error rather than a silent merge of the two.
        if (!next.emplace(left[0], std::set<std::string>{}).second) {
            throw std::invalid_argument(where() + "layer " + left[0] + " has a line already");
        }
        for (const std::string& name : Words(line.substr(arrow + kArrow.size()))) {
            next[left[0]].insert(name);
        }
    }
    if (next.empty()) {
        throw std::invalid_argument("the layer block names no layer");
    }
    // Besides catching misspelt names, this guarantees that next.at(name) in the walk below finds
    // an entry.
    for (const auto& [layer, lower] : next) {
        for (const std::string& name : lower) {
            if (!next.contains(name)) {
                throw std::invalid_argument("layer " + layer + " sits on " + name +
                                            ", which has no line of its own");
            }
        }
    }
    for (const std::string& name : systemHeaders) {
        if (!next.contains(name)) {
            throw std::invalid_argument("\"system headers in\" names " + name +
                                        ", which has no line of its own");
        }
    }

    LayerMap map;
    map.systemHeaders_ = std::move(systemHeaders);
    for (const auto& [layer, lower] : next) {
        // Creates the entry even for a layer with nothing below it. LayerOf and Roots go through
        // these keys, so the bottom layers must be among them.
        std::set<std::string>& reached = map.below_[layer];
        std::vector<std::string> todo(lower.begin(), lower.end());
        while (!todo.empty()) {
            const std::string name = todo.back();
            todo.pop_back();
            // With a -> b, b -> c, c -> a, the walk from a takes b, then c, then meets a again and
            // throws. A circle that does not include the starting layer is caught when the walk
            // starts from one of its members.
            if (name == layer) {
                throw std::invalid_argument("layer " + layer +
                                            " sits on itself through the layers below it");
            }
            // A layer's arrows are followed the first time it is reached, so shared lower layers
            // are not walked twice and the loop ends even if a circle lies below.
            if (reached.insert(name).second) {
                todo.insert(todo.end(), next.at(name).begin(), next.at(name).end());
            }
        }
    }
    return map;
}

LayerMap LayerMap::FromReadme(std::string_view readme) {
    const std::size_t marker = readme.find(kReadmeMarker);
    if (marker == std::string_view::npos) {
        throw std::invalid_argument("the README has no line \"" + std::string(kReadmeMarker) +
                                    "\" before its layer block");
    }
    const std::size_t open = readme.find("```", marker);
    // Each search runs if the one before succeeded and otherwise passes npos on, so one check of
    // close covers all three. Searching for the newline skips a language tag such as "text" after
    // the opening fence.
    const std::size_t first = open == std::string_view::npos ? open : readme.find('\n', open);
    const std::size_t close = first == std::string_view::npos ? first : readme.find("```", first);
    if (close == std::string_view::npos) {
        throw std::invalid_argument("the README's layer block is not a closed fenced block");
    }
    return Parse(readme.substr(first + 1, close - first - 1));
}

std::optional<std::string> LayerMap::LayerOf(std::string_view path) const {
    std::optional<std::string> best;
    for (const auto& [layer, lower] : below_) {
        // Nested layers can both contain the path; the longer name is the more specific one and
        // wins.
        if (Under(path, layer) && (!best || layer.size() > best->size())) {
            best = layer;
        }
    }
    return best;
}

std::set<std::string> LayerMap::Roots() const {
    std::set<std::string> roots;
    for (const auto& [layer, lower] : below_) {
        // A name without a slash is kept whole, since substr accepts npos as a length. The set
        // folds platform/sdl and platform/web into one platform.
        roots.insert(layer.substr(0, layer.find('/')));
    }
    return roots;
}

std::optional<std::string> LayerMap::JudgeQuoted(std::string_view includer,
                                                 std::string_view included) const {
    const std::optional<std::string> from = LayerOf(includer);
    if (!from) {
        return std::nullopt;
    }
    const std::optional<std::string> to = LayerOf(included);
    if (!to) {
        return "reaches " + std::string(included) + ", outside every layer";
    }
    const std::set<std::string>& allowed = below_.at(*from);
    // The reached set does not hold the layer itself, as Parse refuses that, so an include within
    // one layer needs its own test.
    if (*to == *from || allowed.contains(*to)) {
        return std::nullopt;
    }
    return "reaches " + *to + ", which is not below " + *from + " (" + *from +
           " may include: " + Join(allowed) + ")";
}

std::optional<std::string> LayerMap::JudgeAngled(std::string_view includer,
                                                 std::string_view header) const {
    const std::optional<std::string> from = LayerOf(includer);
    // A file outside the layers is free, as in JudgeQuoted. The standard list matters for layers
    // not named in the system headers line.
    if (!from || systemHeaders_.contains(*from) || IsStandardHeader(header)) {
        return std::nullopt;
    }
    return "<" + std::string(header) + "> is not in the standard library, and only " +
           Join(systemHeaders_) + " include other headers";
}

}  // namespace wordloop::layers
