#include "content/Util.h"

namespace wordloop {

// Member order is creation order: the letter bag, then the letter source.
struct Util::StaticState {
    const std::string letters = "AAABCDDEEEFGHHIIJKLLMNNOOPQRRSSTTTUVWXYZ";
    RandomSource rnd;
};

Util::StaticState& Util::State() {
    static StaticState state;
    return state;
}

RandomSource& Util::Rnd() {
    return State().rnd;
}

std::string Util::GetRandLetter() {
    StaticState& state = State();
    const auto i = state.rnd.Next(static_cast<int32_t>(state.letters.size()));
    return std::string(1, state.letters.at(static_cast<std::size_t>(i)));
}

}  // namespace wordloop
