#pragma once
// Finds the game's font through fontconfig: a rounded bold sans first, then a plain bold sans.
#include <optional>
#include <string>
#include <vector>

namespace engine::sdl {

struct FontChoice {
    std::string family;   // as asked for, e.g. "Quicksand"
    std::string package;  // the Debian package that provides it
};

// The fonts the game looks for, best first.
const std::vector<FontChoice>& GameFonts();

struct FoundFont {
    std::string family;
    std::string boldPath;
    std::string regularPath;  // the family's regular weight; the bold file where there is none
};

// The first of `choices` installed in a bold weight, or nullopt.
std::optional<FoundFont> FindFont(const std::vector<FontChoice>& choices);

// What to tell a player who has none of them.
std::string MissingFontMessage(const std::vector<FontChoice>& choices);

}  // namespace engine::sdl
