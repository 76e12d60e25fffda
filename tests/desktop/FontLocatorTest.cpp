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
    EXPECT_NE(message.find("apt-get install fonts-nothing fonts-missing"), std::string::npos)
        << message;
    EXPECT_NE(message.find("No Such Font Family Bold"), std::string::npos) << message;
}

}  // namespace
