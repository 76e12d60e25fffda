// Prints the solver's mean and worst move counts per level band over seeded deals, with words
// from the game's lists when the content is built alongside, else from the sample words.
// Usage: wl_solve_stats [levels per band, default 200] [seed, default 1]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>

#include "solver/SampleLevels.h"
#include "solver/Solver.h"
#if WORDLOOP_GAME_WORDS
#include "solver/GameWords.h"
#endif

namespace {

// Zero is refused here because the level count later divides the totals. Input too large for long
// is clamped by strtol and then fails the limit of 1000000. The value is overwritten even on
// failure, so the caller must stop when this returns false.
bool ParseCount(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0 && value <= 1000000;
}

}  // namespace

int main(int argc, char** argv) {
    long perBand = 200;
    long seed = 1;
    // Each argc test runs before its argv entry is parsed, so a missing argument keeps its
    // default.
    if (argc > 3 || (argc > 1 && !ParseCount(argv[1], perBand)) ||
        (argc > 2 && !ParseCount(argv[2], seed))) {
        std::fprintf(stderr, "usage: %s [levels per band (1..1000000)] [seed (1..1000000)]\n",
                     argv[0]);
        return 2;
    }
#if WORDLOOP_GAME_WORDS
    const wordloop::SampleLevels::WordPool pool = wordloop::GameWords;
    std::printf("Words from the game's lists, %ld levels per band, seed %ld\n\n", perBand, seed);
#else
    const wordloop::SampleLevels::WordPool pool = wordloop::SampleLevels::Words;
    std::printf("Sample words, %ld levels per band, seed %ld\n\n", perBand, seed);
#endif
    std::printf("| Levels | Word lengths | Mean moves | Worst moves | Mean solve us |\n");
    std::printf("|---|---|---|---|---|\n");
    try {
        for (const wordloop::LevelBand& band : wordloop::SampleLevels::Bands()) {
            // Each band gets its own generator, so its deals don't depend on the bands before it.
            // Seed 2 with first level 1 gives 15839. Seed 1 gives the same generator seeds as
            // wl_par_stats, so with the same word pool both tools start each band on the same
            // levels.
            std::mt19937 rng(static_cast<std::mt19937::result_type>(seed) * 7919u +
                             static_cast<std::mt19937::result_type>(band.firstLevel));
            long total = 0;
            std::size_t worst = 0;
            double micros = 0.0;
            for (long i = 0; i < perBand; ++i) {
                const auto words = wordloop::SampleLevels::PickWords(band.lengths, rng, pool);
                const auto letters = wordloop::SampleLevels::Deal(words, rng);
                // Picking, dealing and verifying stay outside the timed span, so the last column
                // is the cost of Solve alone.
                const auto start = std::chrono::steady_clock::now();
                const wordloop::Solution solution = wordloop::Solver::Solve(letters, words);
                micros += std::chrono::duration<double, std::micro>(
                              std::chrono::steady_clock::now() - start)
                              .count();
                // Checked before the moves are counted, so no row ever includes an unverified
                // solution; a failure ends the run without this band's row.
                if (!wordloop::Solver::Verify(letters, words, solution.moves)) {
                    std::fprintf(stderr, "band %s: a solution failed to verify\n",
                                 band.Name().c_str());
                    return 1;
                }
                total += static_cast<long>(solution.moves.size());
                worst = std::max(worst, solution.moves.size());
            }
            std::string lengths;
            // The comma goes in front of every length but the first, so 3, 4 and 5 become "3,4,5"
            // with nothing to trim.
            for (const int32_t len : band.lengths) {
                lengths += (lengths.empty() ? "" : ",") + std::to_string(len);
            }
            // The casts keep the fraction: 7 moves over 2 levels print as 3.5, where integer
            // division would give 3.
            std::printf("| %s | %s | %.1f | %zu | %.0f |\n", band.Name().c_str(), lengths.c_str(),
                        static_cast<double>(total) / static_cast<double>(perBand), worst,
                        micros / static_cast<double>(perBand));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "solver failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
