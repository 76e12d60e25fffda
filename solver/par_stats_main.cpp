// Prints par per level band over seeded deals: the constructive solver's mean length, the
// search's mean length within a budget, their ratio and the slowest search.
// Usage: wl_par_stats [levels per band, default 8] [budget in steps, default the game's]
//        [first band, default 0] [last band, default the last]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>

#include "rules/LevelState.h"
#include "solver/SampleLevels.h"
#include "solver/SolutionSearch.h"
#include "solver/Solver.h"
#if WORDLOOP_GAME_WORDS
#include "solver/GameWords.h"
#endif

namespace {

// Fails unless strtoll consumes at least one digit and stops at the terminator, so "" and "12x"
// are both refused. A number too large for long long comes back as its maximum and then fails the
// upper bound. Zero passes because band indexes start at 0.
bool ParseCount(const char* text, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return end != text && *end == '\0' && value >= 0 && value <= 1000000000LL;
}

}  // namespace

int main(int argc, char** argv) {
    long long perBand = 8;
    long long budget = wordloop::SolutionSearch::kParSteps;
    long long first = 0;
    long long last = static_cast<long long>(wordloop::SampleLevels::Bands().size()) - 1;
    long long* const values[] = {&perBand, &budget, &first, &last};
    // The check protects values[i - 1] below: four arguments make argc 5 and fill the four slots,
    // and a fifth would index past the array.
    if (argc > 5) {
        std::fprintf(stderr, "usage: %s [levels per band] [budget] [first band] [last band]\n",
                     argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        if (!ParseCount(argv[i], *values[i - 1])) {
            std::fprintf(stderr, "%s: \"%s\" is not a count\n", argv[0], argv[i]);
            return 2;
        }
    }
#if WORDLOOP_GAME_WORDS
    const wordloop::SampleLevels::WordPool pool = wordloop::GameWords;
#else
    const wordloop::SampleLevels::WordPool pool = wordloop::SampleLevels::Words;
#endif
    std::printf("| Levels | Constructive | Par | Par / constructive | Mean ms | Worst ms |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    try {
        const auto& bands = wordloop::SampleLevels::Bands();
        // The second bound lets a last band beyond the table simply end at the final one. A first
        // band above the last prints the header alone.
        for (long long b = first; b <= last && b < static_cast<long long>(bands.size()); ++b) {
            const wordloop::LevelBand& band = bands[static_cast<std::size_t>(b)];
            // Seeding from the band's own first level keeps its deals the same whichever range of
            // bands runs; a first level of 1 gives 7920. Words are drawn before the deal from this
            // one generator, so swapping those calls changes every level.
            std::mt19937 rng(7919u + static_cast<std::mt19937::result_type>(band.firstLevel));
            double constructive = 0;
            double par = 0;
            double ms = 0;
            double worst = 0;
            for (long long i = 0; i < perBand; ++i) {
                const auto words = wordloop::SampleLevels::PickWords(band.lengths, rng, pool);
                const auto letters = wordloop::SampleLevels::Deal(words, rng);
                constructive +=
                    static_cast<double>(wordloop::Solver::Solve(letters, words).moves.size());
                const wordloop::rules::LevelState start(words, letters);
                // The clock starts after the start state is built, so only the search is timed.
                const auto begin = std::chrono::steady_clock::now();
                const auto best = wordloop::SolutionSearch::Solve(start, budget);
                const double took = std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - begin)
                                        .count();
                ms += took;
                worst = std::max(worst, took);
                // The empty test must come first, since Completes dereferences the answer. One
                // failure ends the run with code 1, leaving the rows of earlier bands printed.
                if (!best || !wordloop::SolutionSearch::Completes(start, *best)) {
                    std::fprintf(stderr, "band %s: no verified answer\n", band.Name().c_str());
                    return 1;
                }
                par += static_cast<double>(best->size());
            }
            const auto n = static_cast<double>(perBand);
            // The ratio divides the band's totals, so long levels weigh more: constructive 40 and
            // 10 with par 10 and 10 gives 20 / 50 = 0.40, not the 0.625 that averaging the two
            // ratios would give.
            std::printf("| %s | %.1f | %.1f | %.2f | %.1f | %.1f |\n", band.Name().c_str(),
                        constructive / n, par / n, par / constructive, ms / n, worst);
            // Shows each finished row at once even when stdout is a pipe, as later bands may take
            // long.
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "search failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
