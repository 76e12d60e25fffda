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

// The first of `choices` installed in a bold weight, or nullopt, as the system's font
// configuration finds it.
std::optional<FoundFont> FindFont(const std::vector<FontChoice>& choices);
// The same, each way on its own: in the standard font folders only (quick), and through the
// system's whole configuration.
std::optional<FoundFont> FindFontInStandardPlaces(const std::vector<FontChoice>& choices);
std::optional<FoundFont> FindFontWithSystemConfig(const std::vector<FontChoice>& choices);

// What to tell a player who has none of them.
std::string MissingFontMessage(const std::vector<FontChoice>& choices);

}  // namespace engine::sdl
