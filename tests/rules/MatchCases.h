#pragma once
// Word-matching cases as runs of evaluations: the rules' tests run them on the pure matcher, the
// scene's tests through the controller onto tiles and labels.
#include <string>
#include <vector>

#include "tests/rules/BoardRows.h"

namespace wordloop::rules::testing {

// One evaluation: the board a move left, and what it must find.
struct MatchStep {
    Rows rows;
    std::vector<std::string> found;  // in the order found
    Cells solved;                    // every tile marked afterwards
    bool complete = false;
};

struct MatchCase {
    const char* what;
    std::vector<std::string> words;
    std::vector<MatchStep> steps;
};

// The rules of matching, each as the boards a run of moves leaves and what every evaluation
// must find: claim order, carried marks, visiting order, reading directions, long words.
inline std::vector<MatchCase> MatchCases() {
    // CAT along row 0 and TOP down column 2 share the T at (2, 0).
    const Rows catAndTop = ZRowsWith({{0, "CATZZZ"}, {1, "ZZOZZZ"}, {2, "ZZPZZZ"}});
    const Rows topOnly = ZRowsWith({{0, "ZZTZZZ"}, {1, "ZZOZZZ"}, {2, "ZZPZZZ"}});
    const Rows catOnly = ZRowsWith({{0, "CATZZZ"}});
    // As catAndTop, with a second CAT along row 5 that shares nothing.
    const Rows twoCatsAndTop =
        ZRowsWith({{0, "CATZZZ"}, {1, "ZZOZZZ"}, {2, "ZZPZZZ"}, {5, "CATZZZ"}});
    return {
        {"claim order: the earlier word takes the shared tile",
         {"CAT", "TOP"},
         {{catAndTop, {"CAT"}, RowCells(0, 0, 3), false}}},
        {"claim order the other way round",
         {"TOP", "CAT"},
         {{catAndTop, {"TOP"}, ColumnCells(2, 0, 3), false}}},
        {"a word still spelled keeps its tiles whatever its place in the list",
         {"CAT", "TOP"},
         {{topOnly, {"TOP"}, ColumnCells(2, 0, 3), false},
          {catAndTop, {"TOP"}, ColumnCells(2, 0, 3), false}}},
        {"a word spelled through a tile of a word just broken waits one evaluation",
         {"CAT", "TOP"},
         {{topOnly, {"TOP"}, ColumnCells(2, 0, 3), false},
          {catOnly, {}, {}, false},
          {catOnly, {"CAT"}, RowCells(0, 0, 3), false}}},
        {"a found word may be found again elsewhere with its own tiles",
         {"CAT"},
         {{catOnly, {"CAT"}, RowCells(0, 0, 3), true},
          {ZRowsWith({{0, "ZCATZZ"}}), {"CAT"}, RowCells(0, 1, 3), true}}},
        {"only the first reading in visiting order is marked",
         {"CAT"},
         {{ZRowsWith({{5, "ZCATZZ"}, {2, "ZZZCAT"}}), {"CAT"}, RowCells(2, 3, 3), true}}},
        {"horizontal before vertical at the same start cell",
         {"CAT"},
         {{ZRowsWith({{3, "CATZZZ"}, {4, "AZZZZZ"}, {5, "TZZZZZ"}}),
           {"CAT"},
           RowCells(3, 0, 3),
           true}}},
        {"reversed, upward and wrapped readings are not found",
         {"CAT", "DOG", "PEN"},
         {{ZRowsWith({{0, "TACZZZ"}, {1, "ZGZZZZ"}, {2, "ZOZZZZ"}, {3, "ZDZZPE"}, {4, "NZZZZZ"}}),
           {},
           {},
           false}}},
        {"a broken word loses its marks",
         {"CAT", "DOG"},
         {{ZRowsWith({{0, "CATZZZ"}, {4, "ZZZDOG"}}),
           {"CAT", "DOG"},
           Join(RowCells(0, 0, 3), RowCells(4, 3, 3)),
           true},
          {ZRowsWith({{0, "CATZZZ"}, {4, "ZZZDOZ"}}), {"CAT"}, RowCells(0, 0, 3), false}}},
        {"complete only when all words are found in the same evaluation",
         {"CAT", "DOG"},
         {{catOnly, {"CAT"}, RowCells(0, 0, 3), false},
          {ZRowsWith({{4, "ZZZDOG"}}), {"DOG"}, RowCells(4, 3, 3), false}}},
        {"a row end does not continue into the next row",
         {"BALLOON"},
         {{ZRowsWith({{0, "BALLOO"}, {1, "NZZZZZ"}}), {}, {}, false}}},
        // A board that spells every word, each in tiles of its own, ends the level whatever
        // the claims: the first such choice, words in list order, readings in visiting order.
        {"every word spelled: a first reading that takes a later word's tile gives way",
         {"CAT", "TOP"},
         {{twoCatsAndTop, {"CAT", "TOP"}, Join(RowCells(5, 0, 3), ColumnCells(2, 0, 3)), true}}},
        {"every word spelled: no choice needed when the list order already finds them",
         {"TOP", "CAT"},
         {{twoCatsAndTop, {"TOP", "CAT"}, Join(ColumnCells(2, 0, 3), RowCells(5, 0, 3)), true}}},
        {"every word spelled: the search goes back to an earlier word's later reading",
         {"CAT", "DOG", "TEN"},
         {{ZRowsWith({{0, "CATZZZ"}, {1, "ZZEZZZ"}, {2, "ZZNZZZ"}, {4, "ZZZDOG"}, {6, "ZZZCAT"}}),
           {"CAT", "DOG", "TEN"},
           Join(Join(RowCells(6, 3, 3), RowCells(4, 3, 3)), ColumnCells(2, 0, 3)),
           true}}},
        {"every word spelled: a tile still marked for a word found elsewhere holds nothing back",
         {"CAT", "TOP"},
         {{topOnly, {"TOP"}, ColumnCells(2, 0, 3), false},
          {ZRowsWith({{0, "CATZTZ"}, {1, "ZZZZOZ"}, {2, "ZZZZPZ"}}),
           {"CAT", "TOP"},
           Join(RowCells(0, 0, 3), ColumnCells(4, 0, 3)),
           true}}},
        {"seven and eight letters are found only in columns",
         {"ELEPHANT", "BALLOON"},
         {{ZRowsWith({{0, "EZZZZZ"},
                      {1, "LZZBZZ"},
                      {2, "EZZAZZ"},
                      {3, "PZZLZZ"},
                      {4, "HZZLZZ"},
                      {5, "AZZOZZ"},
                      {6, "NZZOZZ"},
                      {7, "TZZNZZ"}}),
           {"ELEPHANT", "BALLOON"},
           Join(ColumnCells(0, 0, 8), ColumnCells(3, 1, 7)),
           true}}},
    };
}

}  // namespace wordloop::rules::testing
