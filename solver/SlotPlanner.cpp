#include "solver/SlotPlanner.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <stdexcept>

namespace wordloop {

namespace {

struct Candidate {
    std::size_t word = 0;
    WordSlot slot;
    double score = 0.0;
};

// The slots chosen so far and the rule they must keep between them.
class Packing {
  public:
    explicit Packing(const std::vector<std::string>& words)
        : words_(words), slots_(words.size()), placed_(words.size(), false) {
        // A word that reads inside a later-listed word would claim that word's tiles, since
        // matching takes words in list order and the first reading in visiting order. Record
        // where each such word reads inside the other.
        inside_.resize(words.size() * words.size());
        for (std::size_t v = 0; v < words.size(); ++v) {
            for (std::size_t w = v + 1; w < words.size(); ++w) {
                for (std::size_t o = words[w].find(words[v]); o != std::string::npos;
                     o = words[w].find(words[v], o + 1)) {
                    inside_[v * words.size() + w].push_back(static_cast<int32_t>(o));
                }
            }
        }
    }

    bool Placed(std::size_t w) const { return placed_[w]; }
    CellMask Occupied() const { return occupied_; }

    bool Fits(std::size_t w, const WordSlot& slot) const {
        if ((slot.Mask() & occupied_) != 0) {
            return false;
        }
        for (std::size_t o = 0; o < words_.size(); ++o) {
            if (placed_[o] &&
                !(o < w ? Ordered(o, slots_[o], w, slot) : Ordered(w, slot, o, slots_[o]))) {
                return false;
            }
        }
        return true;
    }

    void Place(std::size_t w, const WordSlot& slot) {
        slots_[w] = slot;
        placed_[w] = true;
        occupied_ |= slot.Mask();
    }

    void Remove(std::size_t w) {
        placed_[w] = false;
        occupied_ &= ~slots_[w].Mask();
    }

    // Can every word not yet placed still get a slot? Fills the word with the fewest fitting
    // slots first, so that a word left without any room ends the search at once.
    bool CanComplete() {
        budget_ = kSearchBudget;
        return Search();
    }

    const std::vector<WordSlot>& Slots() const { return slots_; }

  private:
    // Packings tried per question; past it the answer is a cautious no.
    static constexpr int32_t kSearchBudget = 20000;

    bool Search() {
        if (--budget_ < 0) {
            return false;
        }
        std::size_t next = words_.size();
        std::size_t fewest = 0;
        for (std::size_t w = 0; w < words_.size(); ++w) {
            if (placed_[w]) {
                continue;
            }
            std::size_t fitting = 0;
            for (const WordSlot& slot : SlotPlanner::Candidates(Length(w))) {
                fitting += Fits(w, slot) ? 1 : 0;
            }
            if (fitting == 0) {
                return false;
            }
            if (next == words_.size() || fitting < fewest) {
                next = w;
                fewest = fitting;
            }
        }
        if (next == words_.size()) {
            return true;
        }
        for (const WordSlot& slot : SlotPlanner::Candidates(Length(next))) {
            if (Fits(next, slot)) {
                Place(next, slot);
                const bool done = Search();
                Remove(next);
                if (done) {
                    return true;
                }
            }
        }
        return false;
    }

    int32_t Length(std::size_t w) const { return static_cast<int32_t>(words_[w].size()); }

    // Word v (listed before w) must have its slot visited before every place it reads in w.
    bool Ordered(std::size_t v, const WordSlot& vSlot, std::size_t w, const WordSlot& wSlot) const {
        for (const int32_t o : inside_[v * words_.size() + w]) {
            const int32_t cell = wSlot.Cell(o);
            if (LineShift::CellOf(vSlot.x, vSlot.y) > cell) {
                return false;
            }
        }
        return true;
    }

    const std::vector<std::string>& words_;
    std::vector<WordSlot> slots_;
    std::vector<bool> placed_;
    CellMask occupied_ = 0;
    std::vector<std::vector<int32_t>> inside_;
    int32_t budget_ = 0;
};

int32_t Matches(const CellLetters& letters, const std::string& word, const WordSlot& slot) {
    int32_t matches = 0;
    for (int32_t k = 0; k < slot.length; ++k) {
        if (letters[static_cast<std::size_t>(slot.Cell(k))] == word[static_cast<std::size_t>(k)]) {
            ++matches;
        }
    }
    return matches;
}

// One column per word from the top, in list order: always fits (at most 6 words of at most 8
// letters), and a word that reads inside a later one always has its own slot visited first.
std::vector<WordSlot> ColumnsInListOrder(const std::vector<std::string>& words) {
    if (words.size() > static_cast<std::size_t>(rules::kCols)) {
        throw std::logic_error("SlotPlanner: more target words than columns");
    }
    std::vector<WordSlot> slots;
    for (std::size_t w = 0; w < words.size(); ++w) {
        slots.push_back(
            WordSlot{static_cast<int32_t>(w), 0, false, static_cast<int32_t>(words[w].size())});
    }
    return slots;
}

}  // namespace

CellMask WordSlot::Mask() const {
    CellMask mask = 0;
    for (int32_t k = 0; k < length; ++k) {
        mask |= LineShift::Bit(Cell(k));
    }
    return mask;
}

const std::vector<WordSlot>& SlotPlanner::Candidates(int32_t length) {
    static const std::array<std::vector<WordSlot>, rules::kRows + 1> table = [] {
        std::array<std::vector<WordSlot>, rules::kRows + 1> all;
        for (int32_t len = 0; len <= rules::kRows; ++len) {
            auto& slots = all[static_cast<std::size_t>(len)];
            for (int32_t y = 0; y < rules::kRows; ++y) {
                for (int32_t x = 0; x + len <= rules::kCols; ++x) {
                    slots.push_back(WordSlot{x, y, true, len});
                }
            }
            for (int32_t x = 0; x < rules::kCols; ++x) {
                for (int32_t y = 0; y + len <= rules::kRows; ++y) {
                    slots.push_back(WordSlot{x, y, false, len});
                }
            }
        }
        return all;
    }();
    if (length < 0 || length > rules::kRows) {
        throw std::out_of_range("SlotPlanner: no slot holds a word of " + std::to_string(length) +
                                " letters");
    }
    return table[static_cast<std::size_t>(length)];
}

std::vector<WordSlot> SlotPlanner::Plan(const CellLetters& letters,
                                        const std::vector<std::string>& words, int32_t variant) {
    std::minstd_rand jitter(static_cast<std::minstd_rand::result_type>(variant) + 1);
    // Variant 0 prefers rows and variant 1 columns on ties; later ones add random noise that
    // grows with the variant, so that they also try slots a little worse by the count.
    const double rowBias = variant == 0 ? 0.25 : (variant == 1 ? -0.25 : 0.0);
    const double noise = variant < 2 ? 0.0 : 0.9 + 0.1 * variant;

    Packing packing(words);
    if (!packing.CanComplete()) {
        return ColumnsInListOrder(words);
    }
    std::vector<Candidate> candidates;
    for (std::size_t round = 0; round < words.size(); ++round) {
        candidates.clear();
        for (std::size_t w = 0; w < words.size(); ++w) {
            if (packing.Placed(w)) {
                continue;
            }
            for (const WordSlot& slot : Candidates(static_cast<int32_t>(words[w].size()))) {
                if (!packing.Fits(w, slot)) {
                    continue;
                }
                double score = Matches(letters, words[w], slot);
                score += slot.horizontal ? rowBias : -rowBias;
                // Plain modulo keeps the noise the same on every standard library.
                score += noise * static_cast<double>(jitter() % 1024) / 1024.0;
                candidates.push_back(Candidate{w, slot, score});
            }
        }
        // The best candidate that leaves room for the other words; nearly always the first.
        bool chosen = false;
        while (!chosen && !candidates.empty()) {
            const auto best = std::max_element(
                candidates.begin(), candidates.end(),
                [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
            packing.Place(best->word, best->slot);
            chosen = packing.CanComplete();
            if (!chosen) {
                packing.Remove(best->word);
                candidates.erase(best);
            }
        }
        if (!chosen) {
            return ColumnsInListOrder(words);
        }
    }
    return packing.Slots();
}

}  // namespace wordloop
