// The dump's strings must read back exactly in any JSON reader, whatever text the game holds.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <string>

#include "app/AutomationJson.h"

namespace wordloop::automation {
namespace {

using Json = nlohmann::json;

std::string EveryControlCharacter() {
    std::string s;
    for (int c = 0; c < 0x20; ++c) {
        s += static_cast<char>(c);
    }
    return s;
}

struct EscapeCase {
    const char* name;
    std::string text;
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonStringTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringTest, ReadsBackTheSameAsValueAndAsKey) {
    const std::string& text = GetParam().text;
    JsonWriter json;
    json.BeginObject().Key(text).String(text).Key("after").Int(1).EndObject();
    const std::string& out = json.str();
    // Raw control characters are not JSON; the reader also holds every escape to the grammar.
    for (const char c : out) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control character in " << out;
    }
    Json read;
    ASSERT_NO_THROW(read = Json::parse(out)) << out;
    ASSERT_TRUE(read.contains(text)) << out;
    EXPECT_EQ(read.at(text).get<std::string>(), text);
    EXPECT_EQ(read.at("after").get<int>(), 1);  // nothing ran past the string's end
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    ::testing::Values(EscapeCase{"Quote", "say \"hi\""}, EscapeCase{"LoneQuote", "\""},
                      EscapeCase{"Backslash", "C:\\temp\\"},
                      EscapeCase{"BackslashBeforeQuote", "\\\""},
                      EscapeCase{"EveryControlCharacter", EveryControlCharacter()},
                      EscapeCase{"NulInside", std::string("a\0b", 3)}, EscapeCase{"Delete", "\x7f"},
                      EscapeCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

TEST(JsonWriterTest, NonAsciiTextPassesThroughAsItsOwnBytes) {
    // An e acute, a euro sign, a face and the line separator.
    const std::string text = "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xe2\x80\xa8";
    JsonWriter json;
    json.String(text);
    EXPECT_EQ(json.str(), "\"" + text + "\"");
    EXPECT_EQ(Json::parse(json.str()).get<std::string>(), text);
}

// Raw bytes of a file name or a library's message must not make the dump invalid UTF-8.
TEST(JsonWriterTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string written;
    };
    const Case cases[] = {
        {"lone continuation",
         "a\x80"
         "b",
         "a\ufffdb"},
        {"latin-1 byte", "caf\xe9", "caf\ufffd"},
        {"cut-off sequence", "\xe2\x82", "\ufffd\ufffd"},
        {"overlong slash", "\xc0\xaf", "\ufffd\ufffd"},
        {"surrogate", "\xed\xa0\x80", "\ufffd\ufffd\ufffd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\ufffd\ufffd\ufffd\ufffd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonWriter json;
        json.String(c.bytes);
        EXPECT_EQ(json.str(), "\"" + c.written + "\"");
        EXPECT_TRUE(Json::accept(json.str()));
    }
}

}  // namespace
}  // namespace wordloop::automation
