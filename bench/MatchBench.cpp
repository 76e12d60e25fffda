// The board evaluation after a move, on a board of a level's six words: the rules core's
// MatchWords and the controller's IsLevelComplete, which also sets tile looks and label
// colours. Two boards: all six words spelled (every word found, 42 tiles marked) and a fresh
// deal (no word readable, so every word tries every start cell).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/GameRig.h"
#include "content/Config.h"
#include "content/GameState.h"
#include "gameplay/testing/MainTesting.h"
#include "rules/BoardSize.h"
#include "rules/WordMatch.h"

namespace wordloop::bench {
namespace {

constexpr int32_t kCols = rules::kCols;
constexpr int32_t kRows = rules::kRows;
constexpr int32_t kSpelledLevel = 201;  // 8, 8, 8, 7, 6, 5 letters: 42 of the 48 cells

// Level 201's words laid out down the columns, longest first, Z in the six cells left over.
struct SpelledBoard {
    std::vector<std::string> words;
    std::vector<std::string> rows;
};

SpelledBoard MakeSpelledBoard() {
    ResetContent(7);
    SpelledBoard b;
    b.words = Config::GetLevelParams(kSpelledLevel)->words;
    std::vector<std::string> byLength = b.words;
    std::sort(byLength.begin(), byLength.end(),
              [](const std::string& a, const std::string& c) { return a.size() > c.size(); });
    b.rows.assign(kRows, std::string(kCols, 'Z'));
    for (int32_t x = 0; x < kCols; ++x) {
        const std::string& w = byLength.at(static_cast<std::size_t>(x));
        for (std::size_t y = 0; y < w.size(); ++y) {
            b.rows[y][static_cast<std::size_t>(x)] = w[y];
        }
    }
    return b;
}

enum class BoardKind { Spelled, Dealt };

// The board as plain letters and marks, for the pure rules.
struct PlainBoard {
    std::vector<std::string> words;
    std::array<std::string, kCols * kRows> letters;
    std::array<rules::TileMark, kCols * kRows> marks{};
};

PlainBoard MakePlainBoard(BoardKind kind) {
    PlainBoard p;
    std::vector<std::string> rows;
    if (kind == BoardKind::Spelled) {
        SpelledBoard b = MakeSpelledBoard();
        p.words = b.words;
        rows = b.rows;
    } else {
        // The game's own deal of level 201.
        GameRig rig(GameRig::AtLevel(kSpelledLevel, 7));
        p.words = rig.main().currentLevelParams->words;
        rows.assign(kRows, std::string(kCols, ' '));
        for (int32_t y = 0; y < kRows; ++y) {
            for (int32_t x = 0; x < kCols; ++x) {
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
                    GameRig::TileAt(x, y).letter.at(0);
            }
        }
    }
    for (int32_t y = 0; y < kRows; ++y) {
        for (int32_t x = 0; x < kCols; ++x) {
            p.letters[static_cast<std::size_t>(rules::CellOf(x, y))] =
                std::string(1, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
        }
    }
    return p;
}

rules::MatchResult Evaluate(const PlainBoard& p) {
    return rules::MatchWords(
        p.words,
        [&](int32_t x, int32_t y) -> std::string_view {
            return p.letters[static_cast<std::size_t>(rules::CellOf(x, y))];
        },
        [&](int32_t x, int32_t y) {
            return p.marks[static_cast<std::size_t>(rules::CellOf(x, y))];
        });
}

void BM_MatchWords(benchmark::State& state) {
    const auto kind = static_cast<BoardKind>(state.range(0));
    PlainBoard p = MakePlainBoard(kind);
    // Carry the marks of a first evaluation, as the game does from move to move.
    const rules::MatchResult first = Evaluate(p);
    for (const rules::MatchedCell& c : first.solvedCells) {
        p.marks[static_cast<std::size_t>(rules::CellOf(c.x, c.y))] =
            rules::TileMark{true, p.words.at(c.wordIndex)};
    }
    if ((kind == BoardKind::Spelled) != first.complete) {
        state.SkipWithError("the board does not hold what it should");
        return;
    }
    std::size_t found = 0;
    for (auto _ : state) {
        const rules::MatchResult r = Evaluate(p);
        found = r.foundWords.size();
        benchmark::DoNotOptimize(r);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_MatchWords)
    ->ArgName("board")
    ->Arg(static_cast<int>(BoardKind::Spelled))
    ->Arg(static_cast<int>(BoardKind::Dealt));

// The controller's IsLevelComplete on the live board of the game scene.
void BM_IsLevelComplete(benchmark::State& state) {
    const auto kind = static_cast<BoardKind>(state.range(0));
    GameRig::Options options = GameRig::AtLevel(kSpelledLevel, 7);
    if (kind == BoardKind::Spelled) {
        const SpelledBoard spelled = MakeSpelledBoard();
        options.forcedDeal = Main::ForcedDeal{spelled.words, LettersOf(spelled.rows)};
    }
    GameRig rig(options);
    Main& main = rig.main();
    const bool complete = MainTesting::IsLevelComplete(main);
    if ((kind == BoardKind::Spelled) != complete) {
        state.SkipWithError("the board does not hold what it should");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MainTesting::IsLevelComplete(main));
    }
    state.counters["words"] = static_cast<double>(main.currentLevelParams->words.size());
}
BENCHMARK(BM_IsLevelComplete)
    ->ArgName("board")
    ->Arg(static_cast<int>(BoardKind::Spelled))
    ->Arg(static_cast<int>(BoardKind::Dealt));

}  // namespace
}  // namespace wordloop::bench
