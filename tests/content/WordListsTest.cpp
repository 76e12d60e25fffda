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
};

const ListCase kLists[] = {
    {3, &Config::len3List, 158, "ACE", "ZOO"},
    {4, &Config::len4List, 484, "ACHE", "ZOOM"},
    {5, &Config::len5List, 599, "ABBEY", "ZEBRA"},
    {6, &Config::len6List, 701, "ABBACY", "ZYGOTE"},
    {7, &Config::len7List, 646, "ABANDON", "ZOOLOGY"},
    {8, &Config::len8List, 428, "ABNORMAL", "ZEPPELIN"},
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.len << "-letter list";
}

class WordListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(WordListTest, HasItsCountAndEnds) {
    const ListCase& c = GetParam();
    const std::vector<std::string>& list = c.list();
    ASSERT_EQ(list.size(), c.count);
    EXPECT_EQ(list.front(), c.first);
    EXPECT_EQ(list.back(), c.last);
}

TEST_P(WordListTest, IsStrictlyAscending) {
    const std::vector<std::string>& list = GetParam().list();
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

INSTANTIATE_TEST_SUITE_P(AllLengths, WordListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return "Len" + std::to_string(info.param.len); });

}  // namespace
}  // namespace wordloop
