/*
 * Pins the six built-in word lists, one for each length from 3 to 8, against a table of expected
 * values. Every test runs once per table row and fetches its list through the row's function
 * pointer. The fingerprint detects any change, while the order, length and letter checks name the
 * word or index at fault.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/Config.h"

namespace wordloop {
namespace {

struct ListCase {
    int32_t len;
    const std::vector<std::string>& (*list)();
    std::size_t count;
    const char* first;
    const char* last;
    // FNV-1a (64 bits) of every word followed by a newline, in list order: pins each word's
    // spelling, which the count, the ends and the order alone would not.
    uint64_t fingerprint;
};

const ListCase kLists[] = {
    {3, &Config::len3List, 158, "ACE", "ZOO", 0x7270b00b94b6ddc6},
    {4, &Config::len4List, 484, "ACHE", "ZOOM", 0xcb10d3587b9a69ac},
    {5, &Config::len5List, 599, "ABBEY", "ZEBRA", 0x7c5c21cbd99fbc90},
    {6, &Config::len6List, 701, "ABBACY", "ZYGOTE", 0xe85927585f2b43c0},
    {7, &Config::len7List, 646, "ABANDON", "ZOOLOGY", 0xf650c64e8e0b237d},
    {8, &Config::len8List, 428, "ABNORMAL", "ZEPPELIN", 0x0b3a445021420cc8},
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a case, which would
// otherwise appear as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.len << "-letter list";
}

class WordListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(WordListTest, HasItsCountAndEnds) {
    const ListCase& c = GetParam();
    const std::vector<std::string>& list = c.list();
    // This must stop the test on a mismatch, because front() and back() are undefined on an empty
    // list.
    ASSERT_EQ(list.size(), c.count);
    EXPECT_EQ(list.front(), c.first);
    EXPECT_EQ(list.back(), c.last);
}

TEST_P(WordListTest, HoldsExactlyItsWords) {
    uint64_t hash = 0xcbf29ce484222325;
    const auto mix = [&hash](char c) {
        // Where char is signed, a negative value would be sign-extended and flip the upper bits of
        // the hash; the cast prevents that.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3;
    };
    for (const std::string& word : GetParam().list()) {
        for (const char c : word) {
            mix(c);
        }
        // The newline marks where a word ends: without it, "AB", "C" and "A", "BC" would hash
        // alike.
        mix('\n');
    }
    EXPECT_EQ(hash, GetParam().fingerprint);
}

TEST_P(WordListTest, IsStrictlyAscending) {
    const std::vector<std::string>& list = GetParam().list();
    // Starting at 1 gives each word a predecessor. The strict comparison also rules out
    // duplicates.
    for (std::size_t i = 1; i < list.size(); ++i) {
        EXPECT_LT(list[i - 1], list[i]) << "at index " << i;
    }
}

TEST_P(WordListTest, HoldsOnlyUppercaseWordsOfItsLength) {
    const ListCase& c = GetParam();
    for (const std::string& word : c.list()) {
        EXPECT_EQ(word.size(), static_cast<std::size_t>(c.len)) << word;
        for (const char letter : word) {
            EXPECT_TRUE(letter >= 'A' && letter <= 'Z') << word;
        }
    }
}

// The length becomes the test name's suffix, such as Len3, so two rows of the same length would
// clash.
INSTANTIATE_TEST_SUITE_P(AllLengths, WordListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return "Len" + std::to_string(info.param.len); });

}  // namespace
}  // namespace wordloop
