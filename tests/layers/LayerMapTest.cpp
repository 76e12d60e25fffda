// The checker on a small map of its own, so each kind of fault is seen to be caught.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/layers/IncludeScan.h"
#include "tests/layers/LayerMap.h"

namespace wordloop::layers {
namespace {

// The raw string begins with a newline, so the parser also meets an empty line here. The shape
// matters to the cases below: shell and gameplay both sit on services without reaching each other,
// and platform/sdl and platform/web do the same above platform/engine.
constexpr const char* kBlock = R"(
app             -> shell gameplay platform/sdl
shell           -> services
gameplay        -> services
services        -> content
content         -> rules platform/engine
rules           ->
platform/sdl    -> platform/engine
platform/web    -> platform/engine
platform/engine ->
system headers in: platform/sdl platform/web
)";

// One include and the verdict expected for it, with paths written from the source root.
struct IncludeCase {
    const char* what;
    const char* includer;
    const char* target;
    // Chooses the judge: true sends target to JudgeAngled as a header name, false to JudgeQuoted
    // as a path.
    bool angled;
    const char* fault;  // a piece of the expected message, or nullptr when allowed
};

TEST(LayerMap, JudgesEachIncludeByTheLayersOfBothEnds) {
    const LayerMap map = LayerMap::Parse(kBlock);
    // Allowed and forbidden includes are mixed, so a judge that refused everything would fail as
    // surely as one that let everything through. "Far below" needs the full walk: app reaches
    // platform/engine through its arrow to platform/sdl, or through shell, services and content.
    const std::vector<IncludeCase> cases = {
        {"upward", "rules/Grid.h", "content/Config.h", false, "reaches content"},
        {"same layer", "content/Config.cpp", "content/Util.h", false, nullptr},
        {"right below", "services/Pref.cpp", "content/Util.h", false, nullptr},
        {"far below", "app/Main.cpp", "platform/engine/Ui.h", false, nullptr},
        {"sibling", "shell/MainMenu.cpp", "gameplay/Main.h", false, "not below shell"},
        {"a layer's test helpers are in it", "services/testing/Fake.h", "services/Ads.h", false,
         nullptr},
        {"into another layer's test helpers", "gameplay/Main.cpp", "content/testing/Seed.h", false,
         nullptr},
        {"a front end from the engine", "platform/engine/Ui.cpp", "platform/sdl/Window.h", false,
         "reaches platform/sdl"},
        {"one front end from another", "platform/web/Page.cpp", "platform/sdl/Font.h", false,
         "reaches platform/sdl"},
        {"outside every layer", "content/Config.cpp", "tests/rules/BoardRows.h", false,
         "outside every layer"},
        {"tests include anything", "tests/app/X.cpp", "app/CliApp.h", false, nullptr},
        {"standard header in the engine", "platform/engine/Ui.cpp", "vector", true, nullptr},
        {"system header in the engine", "platform/engine/Ui.cpp", "SDL.h", true,
         "not in the standard library"},
        {"system header in the rules", "rules/Grid.h", "unistd.h", true,
         "not in the standard library"},
        {"system header in a front end", "platform/sdl/Window.cpp", "SDL.h", true, nullptr},
    };
    for (const IncludeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> fault = c.angled ? map.JudgeAngled(c.includer, c.target)
                                                          : map.JudgeQuoted(c.includer, c.target);
        if (c.fault == nullptr) {
            // The message is built when the expectation fails, which means fault holds a value by
            // the time it is dereferenced.
            EXPECT_FALSE(fault.has_value()) << *fault;
        } else {
            // Has to be an ASSERT, because the next line dereferences fault. A failure here
            // therefore also ends the remaining cases.
            ASSERT_TRUE(fault.has_value());
            EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
        }
    }
}

TEST(LayerMap, AFileBelongsToTheLongestLayerFolderAroundIt) {
    const LayerMap map = LayerMap::Parse(kBlock);
    EXPECT_EQ(map.LayerOf("platform/engine/Ui.h"), "platform/engine");
    EXPECT_EQ(map.LayerOf("content/testing/Seed.h"), "content");
    EXPECT_EQ(map.LayerOf("contents/X.h"), std::nullopt);  // a folder prefix, not a text one
    // Having layers beside it under platform is not enough: headless has no line of its own, and
    // neither does platform.
    EXPECT_EQ(map.LayerOf("platform/headless/Run.cpp"), std::nullopt);
    // Nine layers give seven roots, as the three under platform share one.
    EXPECT_EQ(map.Roots(), (std::set<std::string>{"app", "content", "gameplay", "platform", "rules",
                                                  "services", "shell"}));
}

TEST(LayerMap, AMalformedBlockIsRefusedWithItsReason) {
    // Each block gets past the checks that run before the one it is aimed at. The system headers
    // case has a line for rules so that it is not refused for naming no layer, and in the circle
    // all three layers have lines, so the fault is found in the walk.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"rules\n", "expected \"layer -> layers below\""},
        {"rules content -> x\n", "one layer left"},
        {"rules ->\nrules ->\n", "has a line already"},
        {"content -> rules\n", "rules, which has no line"},
        {"rules ->\nsystem headers in: platform/sdl\n", "platform/sdl, which has no line"},
        {"a -> b\nb -> c\nc -> a\n", "sits on itself"},
        {"\n\n", "names no layer"},
    };
    for (const auto& [block, reason] : cases) {
        SCOPED_TRACE(block);
        try {
            LayerMap::Parse(block);
            // Reached when Parse returns without throwing. The failure is recorded and the loop
            // goes on to the next block.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // A piece of the message is enough, since the full text may also quote the line and
            // its number.
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

TEST(LayerMap, TheReadmeBlockIsTheFencedBlockAfterTheMarker) {
    // The fenced block before the marker would be refused by Parse, because "this" has no line of
    // its own. Getting a map at all thus shows that the search began at the marker.
    const LayerMap map = LayerMap::FromReadme(
        "# Title\n```text\nnot -> this\n```\n<!-- layer order -->\n```text\nrules ->\n"
        "content -> rules\n```\n");
    EXPECT_EQ(map.Roots(), (std::set<std::string>{"content", "rules"}));
    EXPECT_THROW(LayerMap::FromReadme("no marker here"), std::invalid_argument);
    // The marker and the opening fence are there but the closing fence is not, so the block's end
    // cannot be found.
    EXPECT_THROW(LayerMap::FromReadme("<!-- layer order -->\n```text\nrules ->\n"),
                 std::invalid_argument);
}

TEST(IncludeScan, FindsIncludesAtTheStartOfALineWithTheirLineNumbers) {
    // Five lines, of which three count. The second has spaces around the # and a trailing comment,
    // the third is commented out, the fourth has code before the directive, and the fifth ends
    // without a newline.
    const std::vector<IncludeLine> found = ScanIncludes(
        "#include <vector>\n"
        "  #  include \"rules/Move.h\"  // why\n"
        "// #include \"content/Config.h\"\n"
        "int x;  #include \"not/one.h\"\n"
        "#include \"board/Piece.h\"");
    // An ASSERT, so that the indexing below stays within the vector.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].line, 1);
    EXPECT_TRUE(found[0].angled);
    EXPECT_EQ(found[0].target, "vector");
    EXPECT_EQ(found[1].line, 2);
    EXPECT_FALSE(found[1].angled);
    EXPECT_EQ(found[1].target, "rules/Move.h");
    EXPECT_EQ(found[2].line, 5);
    EXPECT_EQ(found[2].target, "board/Piece.h");
}

}  // namespace
}  // namespace wordloop::layers
