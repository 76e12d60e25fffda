/*
 * Checks whether a board already spells at least one word of a list. Boards are written as rows of
 * text, mostly filled with Z, and LettersOf turns them into the flat list that AnyWordReadable
 * takes. The tests cover the reading directions and grid edges, long words, lists of the wrong
 * size, and entries that are not a single letter.
 */
#include "rules/Readability.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/rules/BoardRows.h"

namespace wordloop::rules {
namespace {

using testing::LettersOf;
using testing::Rows;
using testing::ZRowsWith;

TEST(ReadabilityTest, ReadingsCountOnlyForwardInsideTheGrid) {
    struct Case {
        const char* what;
        std::vector<std::string> words;
        Rows rows;
        bool readable;
    };
    // Three letters fit a row from x = 0 to 3 and a column from y = 0 to 5. In the first wrapping
    // case C, A and T fill cells 16, 17 and 18, so a scan of the flat list that ignored row ends
    // would wrongly find CAT.
    const Case cases[] = {
        {"row start", {"CAT"}, ZRowsWith({{0, "CATZZZ"}}), true},
        {"row end: x = 3", {"CAT"}, ZRowsWith({{4, "ZZZCAT"}}), true},
        {"x = 4..5 wrapping into the next row",
         {"CAT"},
         ZRowsWith({{2, "ZZZZCA"}, {3, "TZZZZZ"}}),
         false},
        {"right to left", {"CAT"}, ZRowsWith({{1, "TACZZZ"}}), false},
        {"column", {"CAT"}, ZRowsWith({{5, "ZZCZZZ"}, {6, "ZZAZZZ"}, {7, "ZZTZZZ"}}), true},
        {"bottom to top", {"CAT"}, ZRowsWith({{0, "TZZZZZ"}, {1, "AZZZZZ"}, {2, "CZZZZZ"}}), false},
        {"column wrapping from the bottom row to the top",
         {"CAT"},
         ZRowsWith({{6, "ZZZZZC"}, {7, "ZZZZZA"}, {0, "ZZZZZT"}}),
         false},
        {"second word only", {"DOG", "CAT"}, ZRowsWith({{3, "ZCATZZ"}}), true},
        {"lower case never matches", {"CAT"}, ZRowsWith({{0, "catZZZ"}}), false},
        {"no words", {}, ZRowsWith({{0, "CATZZZ"}}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnyWordReadable(LettersOf(c.rows), c.words), c.readable) << c.what;
    }
}

TEST(ReadabilityTest, LongWordsReadOnlyInColumnsThatHoldThem) {
    struct Case {
        std::string word;
        int column;
        int firstRow;
    };
    // BALLOON from row 1 ends on row 7, the lowest start that fits, while ELEPHANT fills its whole
    // column.
    const Case cases[] = {
        {"ELEPHANT", 0, 0},
        {"ELEPHANT", 5, 0},
        {"BALLOON", 2, 1},
        {"BALLOON", 3, 0},
    };
    for (const Case& c : cases) {
        // A fresh board for each case keeps an earlier word from being the one that is read.
        Rows rows = ZRowsWith();
        for (std::size_t k = 0; k < c.word.size(); ++k) {
            rows[static_cast<std::size_t>(c.firstRow) + k][static_cast<std::size_t>(c.column)] =
                c.word[k];
        }
        EXPECT_TRUE(AnyWordReadable(LettersOf(rows), {c.word})) << c.word << " at " << c.column;
    }
    // Six letters of a seven-letter word in a row read nothing, even with the seventh next in
    // the following row.
    EXPECT_FALSE(
        AnyWordReadable(LettersOf(ZRowsWith({{0, "BALLOO"}, {1, "NZZZZZ"}})), {"BALLOON"}));
}

TEST(ReadabilityTest, ShortListsAreRefusedAndLettersPastTheGridIgnored) {
    std::vector<std::string> letters = LettersOf(ZRowsWith());
    // Leaves 47 entries, one short of the 48 cells.
    letters.pop_back();
    EXPECT_THROW(AnyWordReadable(letters, {"CAT"}), std::out_of_range);
    // Refused even when no word could be tried.
    EXPECT_THROW(AnyWordReadable(letters, {}), std::out_of_range);

    letters = LettersOf(ZRowsWith());
    // These land at indices 48 to 50, just past the last cell, where they would read as a ninth
    // row.
    for (const char* l : {"C", "A", "T"}) {
        letters.emplace_back(l);
    }
    EXPECT_FALSE(AnyWordReadable(letters, {"CAT"}));
}

TEST(ReadabilityTest, AnEntryOfMoreThanOneLetterMatchesNothing) {
    std::vector<std::string> letters = LettersOf(ZRowsWith({{0, "CATZZZ"}}));
    // Replaces the A of CAT. Comparing only first characters would still match "AA", and the empty
    // entry below has no first character to compare.
    letters[1] = "AA";
    EXPECT_FALSE(AnyWordReadable(letters, {"CAT"}));
    letters[1] = "";
    EXPECT_FALSE(AnyWordReadable(letters, {"CAT"}));
}

}  // namespace
}  // namespace wordloop::rules
