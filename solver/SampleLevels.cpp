/*
 * Supplies level bands, words and dealt letters for running the solver on reproducible boards.
 * Bands gives the word lengths, PickWords draws words of those lengths, and Deal lays the words
 * out as letters. The last two advance the same caller-owned generator, so a seed reproduces a
 * level only if the calls and their order stay the same.
 */
#include "solver/SampleLevels.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "rules/Deal.h"
#include "rules/LevelTable.h"

namespace wordloop {

namespace {

// n must be above 0. The result lies in [0, n), so it can index a list of n entries directly.
uint32_t Below(std::mt19937& rng, std::size_t n) {
    // Plain modulo keeps the sequence identical on every standard library.
    return static_cast<uint32_t>(rng() % static_cast<uint32_t>(n));
}

// The rules' random draw over the generator.
struct ModuloDraw {
    // Held by reference, so each draw advances the caller's generator; a copy would make
    // successive deals repeat the same numbers.
    std::mt19937& rng;
    int32_t Next(int32_t n) {
        return static_cast<int32_t>(Below(rng, static_cast<std::size_t>(n)));
    }
};

}  // namespace

std::string LevelBand::Name() const {
    if (lastLevel == 0) {
        return std::to_string(firstLevel) + "+";
    }
    return std::to_string(firstLevel) + "-" + std::to_string(lastLevel);
}

const std::vector<LevelBand>& SampleLevels::Bands() {
    static const std::vector<LevelBand> bands = [] {
        std::vector<LevelBand> all;
        int32_t first = 1;
        for (const rules::LevelRow& row : rules::LevelTable()) {
            // The table marks its open-ended row with the largest int32_t, which becomes 0 here,
            // the value Name() prints as "+". Other rows set where the next band starts: a row
            // ending at level 3 makes the next one begin at 4. The open row skips that step
            // because adding 1 to its limit would overflow.
            const bool last = row.lastLevel == std::numeric_limits<int32_t>::max();
            all.push_back(LevelBand{first, last ? 0 : row.lastLevel, rules::WordLengths(row)});
            first = last ? first : row.lastLevel + 1;
        }
        return all;
    }();
    return bands;
}

const std::vector<std::string>& SampleLevels::Words(int32_t length) {
    // Entry i holds the words of i + 3 letters, so the position of a list matters. Words stay in
    // capitals A to Z, the only letters MovesEstimate can look up. Reordering or adding words
    // changes what a given seed picks.
    static const std::vector<std::vector<std::string>> words = {
        {"CAT", "DOG", "SUN", "HAT", "RED", "BOX", "CUP", "PEN", "MAP", "JAR", "OAK",
         "ICE", "FOX", "OWL", "BEE", "ANT", "EGG", "KEY", "LIP", "ARM", "LEG", "TOY",
         "BUS", "VAN", "ZIP", "WEB", "NET", "FIG", "YAK", "RUG", "SEA", "TEA"},
        {"TREE", "BIRD", "FISH", "LAMP", "DOOR", "ROAD", "SHIP", "MILK", "SALT", "WIND", "RAIN",
         "SNOW", "LEAF", "ROCK", "SAND", "GOLD", "RING", "BELL", "DRUM", "KITE", "MOON", "STAR",
         "FROG", "WOLF", "BEAR", "CAKE", "SOUP", "BOAT", "HILL", "LAKE", "NEST", "TENT"},
        {"APPLE", "BREAD", "CHAIR", "DANCE", "EAGLE", "FLAME", "GRAPE", "HOUSE",
         "JUICE", "KNIFE", "LEMON", "MOUSE", "NIGHT", "OCEAN", "PIANO", "QUEEN",
         "RIVER", "STONE", "TIGER", "UNCLE", "VOICE", "WATER", "YOUTH", "ZEBRA",
         "BEACH", "CLOUD", "DREAM", "FRUIT", "GLASS", "HEART", "TRAIN", "SHEEP"},
        {"ANIMAL", "BASKET", "CANDLE", "DRAGON", "ENGINE", "FOREST", "GARDEN", "HAMMER",
         "ISLAND", "JUNGLE", "KITTEN", "LADDER", "MARKET", "NEEDLE", "ORANGE", "PENCIL",
         "RABBIT", "SILVER", "TEMPLE", "VALLEY", "WINDOW", "YELLOW", "BRIDGE", "CASTLE",
         "FLOWER", "GUITAR", "PLANET", "ROCKET", "SUMMER", "TOMATO", "LETTER", "STREET"},
        {"BLANKET", "CABBAGE", "DOLPHIN", "EMERALD", "FEATHER", "GIRAFFE", "HARVEST", "JOURNEY",
         "KITCHEN", "LANTERN", "MORNING", "NETWORK", "OCTOPUS", "PICTURE", "RAINBOW", "SHELTER",
         "THUNDER", "UNIFORM", "VILLAGE", "WEATHER", "BALANCE", "CAPTAIN", "DIAMOND", "FREEDOM",
         "GALLERY", "HOLIDAY", "MACHINE", "PENGUIN", "PYRAMID", "TEACHER", "LIBRARY", "SEASIDE"},
        {"ELEPHANT", "MOUNTAIN", "SANDWICH", "UMBRELLA", "DINOSAUR", "PAINTING", "HOSPITAL",
         "KEYBOARD", "LANGUAGE", "NOTEBOOK", "SUNSHINE", "TREASURE", "AIRPLANE", "BIRTHDAY",
         "COMPUTER", "DAUGHTER", "EXERCISE", "FOOTBALL", "GRATEFUL", "HOMEWORK", "INVENTOR",
         "JUNCTION", "KANGAROO", "LIGHTING", "MAGAZINE", "NEIGHBOR", "OVERCOAT", "PRINCESS",
         "QUESTION", "RESEARCH", "SQUIRREL", "VACATION"},
    };
    if (length < 3 || length > 8) {
        throw std::out_of_range("SampleLevels: no sample words of " + std::to_string(length) +
                                " letters");
    }
    return words[static_cast<std::size_t>(length - 3)];
}

std::vector<std::string> SampleLevels::PickWords(const std::vector<int32_t>& lengths,
                                                 std::mt19937& rng, const WordPool& words) {
    std::vector<std::string> picked;
    for (const int32_t length : lengths) {
        const std::vector<std::string>& pool = words(length);
        // At most lengths.size() - 1 words are picked before any draw, so a pool of at least
        // lengths.size() distinct words still has a free one and the redraw loop can end. The
        // check also keeps an empty pool away from the modulo in Below.
        if (pool.size() < lengths.size()) {
            throw std::invalid_argument("SampleLevels: too few words of " + std::to_string(length) +
                                        " letters to draw from");
        }
        // Redraws until the word is new. Every rejected draw also uses up a number from the
        // generator, so later picks depend on earlier collisions.
        for (;;) {
            const std::string& word = pool[Below(rng, pool.size())];
            if (std::find(picked.begin(), picked.end(), word) == picked.end()) {
                picked.push_back(word);
                break;
            }
        }
    }
    return picked;
}

std::vector<std::string> SampleLevels::Deal(const std::vector<std::string>& words,
                                            std::mt19937& rng) {
    // Wraps the caller's generator without copying it, so the deal carries on from wherever
    // PickWords or an earlier deal left the sequence.
    ModuloDraw draw{rng};
    return rules::Deal(words, draw);
}

}  // namespace wordloop
