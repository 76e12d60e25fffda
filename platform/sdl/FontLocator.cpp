#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace engine::sdl {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// The font folders and caches the system's configuration names, without the dozens of rule
// files it also reads: parsing those is nearly all of a launch's font lookup, and no rule can
// change what the game gets, since it asks for a family by name and checks the answer.
constexpr const char* kStandardPlaces = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <cachedir>~/.fontconfig</cachedir>
</fontconfig>
)";

Config StandardPlacesConfig() {
    Config config(FcConfigCreate());
    if (!config ||
        !FcConfigParseAndLoadFromMemory(
            config.get(), reinterpret_cast<const FcChar8*>(kStandardPlaces), FcFalse) ||
        !FcConfigBuildFonts(config.get())) {
        return nullptr;
    }
    return config;
}

bool SameName(std::string a, std::string b) {
    const auto lower = [](std::string& s) {
        for (char& c : s) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    };
    lower(a);
    lower(b);
    return a == b;
}

// The file of `family` at `weight`, when fontconfig's best match really is that family at
// that weight or heavier (fontconfig always answers with something, often another family).
std::optional<std::string> Match(FcConfig* config, const std::string& family, int weight) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        return std::nullopt;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch) {
        return std::nullopt;
    }
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    int matchedWeight = 0;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &matchedWeight) != FcResultMatch) {
        return std::nullopt;
    }
    if (!SameName(reinterpret_cast<const char*>(matchedFamily), family)) {
        return std::nullopt;
    }
    // A regular request accepts any weight; a bold one only bold or heavier.
    if (weight >= FC_WEIGHT_BOLD && matchedWeight < FC_WEIGHT_DEMIBOLD) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace

const std::vector<FontChoice>& GameFonts() {
    static const std::vector<FontChoice> fonts{
        {"Quicksand", "fonts-quicksand"},
        {"DejaVu Sans", "fonts-dejavu-core"},
    };
    return fonts;
}

namespace {

std::optional<FoundFont> FindFontIn(FcConfig* config, const std::vector<FontChoice>& choices) {
    for (const FontChoice& choice : choices) {
        const auto bold = Match(config, choice.family, FC_WEIGHT_BOLD);
        if (!bold) {
            continue;
        }
        const auto regular = Match(config, choice.family, FC_WEIGHT_MEDIUM);
        return FoundFont{choice.family, *bold, regular.value_or(*bold)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FoundFont> FindFontInStandardPlaces(const std::vector<FontChoice>& choices) {
    const Config config = StandardPlacesConfig();
    return config ? FindFontIn(config.get(), choices) : std::nullopt;
}

std::optional<FoundFont> FindFontWithSystemConfig(const std::vector<FontChoice>& choices) {
    // A configuration of our own, dropped when done: only the file names are kept.
    const Config config(FcInitLoadConfigAndFonts());
    return config ? FindFontIn(config.get(), choices) : std::nullopt;
}

std::optional<FoundFont> FindFont(const std::vector<FontChoice>& choices) {
    // The best choice in the standard places is what the full configuration would give too;
    // anything else (a lesser choice, a font only the player's own configuration knows, a
    // configuration named in the environment) is asked of the full configuration.
    if (!choices.empty() && std::getenv("FONTCONFIG_FILE") == nullptr &&
        std::getenv("FONTCONFIG_PATH") == nullptr) {
        std::optional<FoundFont> best = FindFontInStandardPlaces({choices.front()});
        if (best) {
            return best;
        }
    }
    return FindFontWithSystemConfig(choices);
}

std::string MissingFontMessage(const std::vector<FontChoice>& choices) {
    std::string families;
    std::string packages;
    for (const FontChoice& c : choices) {
        families += (families.empty() ? "" : " or ") + c.family + " Bold";
        packages += " " + c.package;
    }
    return "No font for the game was found (looked for " + families +
           "). Install one with: sudo apt-get install" + packages;
}

}  // namespace engine::sdl
