#pragma once
// The layers of the source tree and what each may include, read from the README's layer block:
// one line per layer, "layer -> the layers right below it", and one line "system headers in:
// ..." naming the layers that may include headers beyond the standard library. A layer may
// include itself and everything it reaches through those arrows; nothing else.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace wordloop::layers {

class LayerMap {
  public:
    // Throws std::invalid_argument naming the line when the block is malformed, names a layer
    // below that has no line of its own, or goes round in a circle.
    static LayerMap Parse(std::string_view block);
    // The layer block of a README: the fenced block after the line "<!-- layer order -->".
    // Throws std::invalid_argument when there is none.
    static LayerMap FromReadme(std::string_view readme);

    // The layer a file belongs to: the longest layer that is a folder prefix of its path
    // (content/testing/X.h belongs to content), or nothing.
    std::optional<std::string> LayerOf(std::string_view path) const;
    // The top folders that hold layers: every file under them belongs to one.
    std::set<std::string> Roots() const;

    // Why `includer` may not include the file `included` (both paths from the source root), or
    // nothing when it may. A file outside every layer may include anything.
    std::optional<std::string> JudgeQuoted(std::string_view includer,
                                           std::string_view included) const;
    // The same for `#include <header>`: outside the layers named in "system headers in", only
    // the standard library.
    std::optional<std::string> JudgeAngled(std::string_view includer,
                                           std::string_view header) const;

  private:
    std::map<std::string, std::set<std::string>> below_;  // every layer reached, not only the next
    std::set<std::string> systemHeaders_;
};

}  // namespace wordloop::layers
