/*
 * Checks the text forms of preferences and records by encoding values, decoding them again, and
 * feeding the decoders text directly. A preference carries its type before the colon, so the type
 * survives the trip from EncodePref to DecodePref. Records go through EncodeRecord and
 * DecodeRecord in a plain or a hex form, and the last test puts escaped keys under a table prefix
 * and reads them back. The cases share no state, so their order does not matter.
 */
#include "platform/web/PrefCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace engine::web {
namespace {

// Compares bytes, since == calls 0.0f and -0.0f equal and would let a lost sign pass.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(PrefCodec, IntegersComeBackExactlyAsIntegers) {
    for (const int32_t v :
         {0, 1, -1, 14, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        const auto decoded = DecodePref(EncodePref(PrefValue{v}));
        ASSERT_TRUE(decoded.has_value()) << v;
        // Asserted first because std::get throws when another type is held.
        ASSERT_TRUE(std::holds_alternative<int32_t>(*decoded)) << v;
        EXPECT_EQ(std::get<int32_t>(*decoded), v);
    }
}

TEST(PrefCodec, FloatsComeBackBitForBitAsFloats) {
    // 1.0 must stay a float: the game reads the volumes as floats only.
    for (const float v :
         {0.7f, 0.0f, -0.0f, 1.0f, 0.1f, 1.0f / 3.0f, -123.456f,
          std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
          std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()}) {
        const std::string text = EncodePref(PrefValue{v});
        const auto decoded = DecodePref(text);
        ASSERT_TRUE(decoded.has_value()) << text;
        ASSERT_TRUE(std::holds_alternative<float>(*decoded)) << text;
        EXPECT_TRUE(SameBits(std::get<float>(*decoded), v)) << text;
    }
}

// Pins the exact spelling, which the round trips cannot see: they would still pass if both
// directions changed together.
TEST(PrefCodec, WritesReadableText) {
    EXPECT_EQ(EncodePref(PrefValue{int32_t{3}}), "int:3");
    EXPECT_EQ(EncodePref(PrefValue{0.5f}), "float:0.5");
}

// The decoder takes spellings the encoder does not write, such as leading zeros or an exponent.
// 1e-50 is too small for a float and reads as 0, while 1e39 in the next test is too large and
// gives no value.
TEST(PrefCodec, AcceptsHandWrittenValuesOfEitherType) {
    const struct {
        const char* text;
        PrefValue value;
    } cases[] = {
        {"int:-0", PrefValue{int32_t{0}}},  {"int:007", PrefValue{int32_t{7}}},
        {"float:1", PrefValue{1.0f}},       {"float:.5", PrefValue{0.5f}},
        {"float:2.5e-1", PrefValue{0.25f}}, {"float:1e-50", PrefValue{0.0f}},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodePref(c.text);
        ASSERT_TRUE(decoded.has_value()) << c.text;
        // Comparing whole variants checks the held type as well as the number.
        EXPECT_EQ(*decoded, c.value) << c.text;
    }
}

// The entire text has to fit the form: blanks, a plus sign or trailing characters make it fail.
// 2147483648 and -2147483649 lie one step outside int32_t and must be refused, not wrapped.
TEST(PrefCodec, RejectsAnythingItWouldNotWrite) {
    for (const char* text : {"",
                             "3",
                             "0.7",
                             "int:",
                             "int:1.5",
                             "int:2147483648",
                             "int:-2147483649",
                             "int: 5",
                             "int:+5",
                             "int:5 ",
                             "int:0x10",
                             "INT:1",
                             "double:1",
                             "float:",
                             "float:nan",
                             "float:inf",
                             "float:-inf",
                             "float:1e39",
                             "float:0x1p3",
                             "float:abc",
                             "float: 1",
                             "float:+1",
                             "float:1.5.5",
                             "float:1e",
                             "{\"int\":3}"}) {
        EXPECT_FALSE(DecodePref(text).has_value()) << '"' << text << '"';
    }
}

// Any bytes come back exactly: plain text as it is, anything a page's storage would mangle
// (NUL, broken UTF-8, surrogates) in hex.
TEST(PrefCodec, RecordsComeBackByteForByte) {
    const struct {
        std::string value;
        const char* form;  // how it is written
    } cases[] = {
        {"WL1 3 CAT DOG", "text:"},
        {"", "text:"},
        {"text:nested", "text:"},
        {"ключ \xF0\x9F\x94\x91", "text:"},  // two- and four-byte sequences
        {std::string("a\0b", 3), "hex:"},
        {"\xff\xfe", "hex:"},
        {"\xC0\xAF", "hex:"},          // an overlong '/'
        {"\xED\xA0\x80", "hex:"},      // a surrogate
        {"\xF4\x90\x80\x80", "hex:"},  // past U+10FFFF
        {"\xE2\x82", "hex:"},          // cut short
    };
    for (const auto& c : cases) {
        const std::string text = EncodeRecord(c.value);
        // With position 0, rfind can match at the start alone, so this is a starts-with check.
        EXPECT_EQ(text.rfind(c.form, 0), 0u) << text;
        // "text:nested" must come back with its own prefix, so reading may strip just the one that
        // encoding added.
        EXPECT_EQ(DecodeRecord(text), c.value) << text;
    }
    // Two bytes give four digits, with the leading zero kept and letters in upper case. The
    // decoder holds to the same form and refuses hex:1 and hex:ab.
    EXPECT_EQ(EncodeRecord(std::string("\x01\xAB", 2)), "hex:01AB");
}

// Empty text is no record at all, unlike the empty record, which is written with its text: prefix.
TEST(PrefCodec, RejectsRecordsItWouldNotWrite) {
    for (const char* text : {"", "WL1 3", "int:3", "TEXT:x", "hex:1", "hex:0G", "hex:ab"}) {
        EXPECT_FALSE(DecodeRecord(text).has_value()) << '"' << text << '"';
    }
}

// Every key makes a plain item name under its table's prefix and is read back from it; names
// that no key makes are not records of the table.
TEST(PrefCodec, RecordItemNamesHoldAnyKey) {
    const std::string prefix = RecordItemPrefix("wordloop.", "board");
    EXPECT_EQ(prefix, "wordloop.rec.board.");
    EXPECT_EQ(RecordItemName("wordloop.", "daily", "2026-12-26"), "wordloop.rec.daily.2026-12-26");
    // The percent sign is escaped too, which lets the key "%41" below come back unchanged instead
    // of as "A".
    EXPECT_EQ(RecordItemName("wordloop.", "board", "a b%"), "wordloop.rec.board.a%20b%25");
    for (const std::string& key :
         {std::string("current"), std::string("a.b"), std::string(""), std::string("x\n\0y", 4),
          std::string("ключ"), std::string("%41")}) {
        const std::string name = RecordItemName("wordloop.", "board", key);
        // The length 3 is needed to get the NUL into the searched set.
        EXPECT_EQ(name.find_first_of(std::string(" \n\0", 3)), std::string::npos) << name;
        EXPECT_EQ(RecordKeyOfItem(prefix, name), key) << name;
    }
    // In order: not a record, another table's record, an escape cut short, an escape without hex
    // digits, and a blank that should have been escaped.
    for (const char* name : {"wordloop.level", "wordloop.rec.daily.x", "wordloop.rec.board.%4",
                             "wordloop.rec.board.%zz", "wordloop.rec.board.a b"}) {
        EXPECT_FALSE(RecordKeyOfItem(prefix, name).has_value()) << name;
    }
}

}  // namespace
}  // namespace engine::web
