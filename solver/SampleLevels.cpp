#include "solver/SampleLevels.h"

#include <algorithm>
#include <stdexcept>

namespace wordloop {

namespace {

constexpr int32_t kCols = 6;
constexpr int32_t kRows = 8;
constexpr std::size_t kCells = 48;
// The game's filler bag: A, E, T three times as likely as the rarest letters.
constexpr const char* kFillerBag = "AAABCDDEEEFGHHIIJKLLMNNOOPQRRSSTTTUVWXYZ";

uint32_t Below(std::mt19937& rng, std::size_t n) {
    // Plain modulo keeps the sequence identical on every standard library.
    return static_cast<uint32_t>(rng() % static_cast<uint32_t>(n));
}

template <class T>
void Shuffle(std::vector<T>& list, std::mt19937& rng) {
    for (std::size_t n = list.size(); n > 1; --n) {
        std::swap(list[Below(rng, n)], list[n - 1]);
    }
}

}  // namespace

std::string LevelBand::Name() const {
    if (lastLevel == 0) {
        return std::to_string(firstLevel) + "+";
    }
    return std::to_string(firstLevel) + "-" + std::to_string(lastLevel);
}

const std::vector<LevelBand>& SampleLevels::Bands() {
    static const std::vector<LevelBand> bands = {
        {1, 3, {3}},
        {4, 7, {4}},
        {8, 12, {5}},
        {13, 15, {3, 3}},
        {16, 20, {3, 4}},
        {21, 25, {4, 4}},
        {26, 30, {3, 3, 3}},
        {31, 35, {3, 3, 4}},
        {36, 40, {3, 4, 5}},
        {41, 45, {4, 5, 6}},
        {46, 50, {3, 3, 4, 4}},
        {51, 55, {4, 4, 5, 5}},
        {56, 60, {5, 5, 6, 6}},
        {61, 65, {3, 3, 4, 4, 5}},
        {66, 70, {3, 4, 4, 5, 6}},
        {71, 75, {4, 4, 5, 6, 6}},
        {76, 80, {4, 5, 6, 6, 7}},
        {81, 85, {5, 6, 6, 7, 7}},
        {86, 90, {3, 3, 3, 3, 4, 4}},
        {91, 95, {3, 3, 3, 4, 4, 5}},
        {96, 100, {3, 3, 4, 4, 5, 6}},
        {101, 105, {3, 4, 4, 5, 6, 6}},
        {106, 110, {4, 4, 5, 5, 6, 7}},
        {111, 115, {4, 5, 5, 6, 6, 7}},
        {116, 120, {4, 5, 6, 6, 7, 7}},
        {121, 150, {3, 4, 5, 6, 7, 8}},
        {151, 200, {4, 5, 6, 7, 8, 8}},
        {201, 0, {5, 6, 7, 8, 8, 8}},
    };
    return bands;
}

const std::vector<std::string>& SampleLevels::Words(int32_t length) {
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
        if (pool.size() < lengths.size()) {
            throw std::invalid_argument("SampleLevels: too few words of " + std::to_string(length) +
                                        " letters to draw from");
        }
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

bool SampleLevels::AnyWordReadable(const std::vector<std::string>& letters,
                                   const std::vector<std::string>& words) {
    const auto at = [&](int32_t x, int32_t y) {
        return letters.at(static_cast<std::size_t>(y * kCols + x)).at(0);
    };
    for (const std::string& w : words) {
        const auto len = static_cast<int32_t>(w.size());
        for (int32_t y = 0; y < kRows; ++y) {
            for (int32_t x = 0; x < kCols; ++x) {
                bool across = x + len <= kCols;
                bool down = y + len <= kRows;
                for (int32_t k = 0; k < len && (across || down); ++k) {
                    const char c = w[static_cast<std::size_t>(k)];
                    across = across && at(x + k, y) == c;
                    down = down && at(x, y + k) == c;
                }
                if (across || down) {
                    return true;
                }
            }
        }
    }
    return false;
}

std::vector<std::string> SampleLevels::Deal(const std::vector<std::string>& words,
                                            std::mt19937& rng) {
    std::vector<std::string> letters;
    for (const std::string& w : words) {
        for (const char c : w) {
            letters.emplace_back(1, c);
        }
    }
    const std::string bag = kFillerBag;
    while (letters.size() < kCells) {
        letters.emplace_back(1, bag[Below(rng, bag.size())]);
    }
    do {
        Shuffle(letters, rng);
    } while (AnyWordReadable(letters, words));
    return letters;
}

}  // namespace wordloop
