/*
 * Checks that font lookup takes the first installed family in a preference list and gives the
 * paths of its bold and regular files. The tests read the machine's real fonts, so their results
 * depend on the installed packages. When nothing matches, the lookup comes back empty and
 * MissingFontMessage turns the same list into install advice. The last test holds two lookup
 * routes to the same answer.
 */
#include "platform/sdl/FontLocator.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::sdl::FindFont;
using engine::sdl::FontChoice;

// The project's packages include both fonts (scripts/deps).
TEST(FontLocator, FindsTheRoundedFontFirst) {
    const auto font = FindFont(engine::sdl::GameFonts());
    ASSERT_TRUE(font.has_value()) << "install fonts-quicksand fonts-dejavu-core";
    EXPECT_EQ(font->family, "Quicksand");
    EXPECT_TRUE(std::filesystem::exists(font->boldPath));
    EXPECT_NE(font->boldPath.find("Bold"), std::string::npos) << font->boldPath;
    EXPECT_TRUE(std::filesystem::exists(font->regularPath));
}

TEST(FontLocator, FallsBackInOrder) {
    // The first family is absent, so the result must come from the second entry.
    const auto font =
        FindFont({{"No Such Font Family", "fonts-nothing"}, {"DejaVu Sans", "fonts-dejavu-core"}});
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->family, "DejaVu Sans");
    EXPECT_NE(font->boldPath.find("Bold"), std::string::npos) << font->boldPath;
}

TEST(FontLocator, ReportsWhatToInstallWhenNothingMatches) {
    const std::vector<FontChoice> none{{"No Such Font Family", "fonts-nothing"},
                                       {"Another Missing Family", "fonts-missing"}};
    EXPECT_FALSE(FindFont(none).has_value());
    const std::string message = engine::sdl::MissingFontMessage(none);
    // The package names are joined in list order into one command.
    EXPECT_NE(message.find("apt-get install fonts-nothing fonts-missing"), std::string::npos)
        << message;
    EXPECT_NE(message.find("No Such Font Family Bold"), std::string::npos) << message;
}

// The quick look in the standard folders finds exactly what the whole configuration finds.
TEST(FontLocator, TheStandardPlacesAgreeWithTheSystemConfiguration) {
    const std::vector<std::vector<FontChoice>> cases{
        engine::sdl::GameFonts(),
        {{"DejaVu Sans", "fonts-dejavu-core"}},
        {{"No Such Font Family", "fonts-nothing"}},
    };
    for (const auto& choices : cases) {
        const auto quick = engine::sdl::FindFontInStandardPlaces(choices);
        const auto full = engine::sdl::FindFontWithSystemConfig(choices);
        // The last case matches nothing, so both results must be empty there. The assertion ends
        // the test on a mismatch, which keeps full from being dereferenced while empty.
        ASSERT_EQ(quick.has_value(), full.has_value()) << choices.front().family;
        if (quick) {
            EXPECT_EQ(quick->family, full->family);
            EXPECT_EQ(quick->boldPath, full->boldPath);
            EXPECT_EQ(quick->regularPath, full->regularPath);
        }
    }
}

}  // namespace
