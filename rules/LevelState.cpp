/*
 * Joins the target words, the grid and the move count into one value and converts it to and from a
 * single line of text. In play, Apply shifts and counts, and Evaluate then judges the grid against
 * the stored words and renews the marks. Marks are indices into the word list, which is why the
 * list's order matters when layouts are exchanged and when text is read. Reading checks each field
 * before the state is built, so bad text ends in an exception and never in a partial board.
 */
#include "rules/LevelState.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "rules/BoardSize.h"
#include "rules/TextFields.h"

namespace wordloop::rules {

namespace {

constexpr std::string_view kDigits36 = "0123456789abcdefghijklmnopqrstuvwxyz";
// A mark is written as one character, so a word index has to fit one digit: 36 words, indices 0 to
// 35.
constexpr std::size_t kMaxWords = kDigits36.size();

// `what` continues the sentence, so callers pass a phrase that starts with a verb.
[[noreturn]] void Refuse(const std::string& what) {
    throw std::invalid_argument("a saved board " + what);
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

int32_t Number(std::string_view field, const char* what) {
    const std::optional<int32_t> value = ParseWholeNumber(field);
    if (!value) {
        Refuse("has " + std::string(what) + " \"" + std::string(field) +
               "\", not a whole number from 0");
    }
    return *value;
}

std::vector<std::string> ReadWords(std::string_view field) {
    std::vector<std::string> words;
    for (const std::string_view word : SplitFields(field, ',')) {
        // The test for an empty word is needed here, since the loop below would find nothing wrong
        // with one. The upper bound is the number of cells in a column.
        bool letters = !word.empty() && word.size() <= static_cast<std::size_t>(kRows);
        for (const char c : word) {
            letters = letters && IsUpper(c);
        }
        if (!letters) {
            Refuse("has the word \"" + std::string(word) + "\", not 1 to 8 letters A to Z");
        }
        words.emplace_back(word);
    }
    if (words.size() > kMaxWords) {
        Refuse("has " + std::to_string(words.size()) + " words, more than a mark can name");
    }
    return words;
}

// Exact lengths are what let FromText index and cut these fields cell by cell without running past
// their ends.
void RequireLength(std::string_view field, std::size_t length, const char* what) {
    if (field.size() != length) {
        Refuse("has " + std::to_string(field.size()) + " characters of " + what + ", not " +
               std::to_string(length));
    }
}

}  // namespace

LevelState::LevelState(std::vector<std::string> words, const std::vector<std::string>& letters)
    : words_(std::move(words)), grid_(letters) {}

LevelState::LevelState(std::vector<std::string> words, LetterGrid grid, int32_t moves)
    : words_(std::move(words)), grid_(std::move(grid)), moves_(moves) {}

void LevelState::Apply(const Move& move) {
    // The shift comes first because it throws for a tile off the board, and a refused move must
    // not be counted.
    grid_.Apply(move);
    ++moves_;
}

MatchResult LevelState::Evaluate() {
    return grid_.Evaluate(words_);
}

void LevelState::TakeLayout(const LevelState& layout) {
    // The order of the words is compared too, because the same mark would name another word in a
    // reordered list.
    if (layout.words_ != words_) {
        throw std::invalid_argument("a board of other words cannot be restored here");
    }
    // Marks are gathered by tile identity, not by cell. If tile 5 carries mark 2 here and stands
    // on cell 9 in the layout, cell 9 ends up with mark 2. Each identity from 0 to kCells - 1 must
    // occur once, since a slot left unwritten would hold 0, the first word's mark.
    std::array<int32_t, kCells> markOf{};
    for (int32_t cell = 0; cell < kCells; ++cell) {
        markOf.at(static_cast<std::size_t>(grid_.TileId(XOf(cell), YOf(cell)))) =
            grid_.Mark(XOf(cell), YOf(cell));
    }
    // The work is done on a copy, so the current board stays as it was if a step throws.
    LetterGrid grid = layout.grid_;
    for (int32_t cell = 0; cell < kCells; ++cell) {
        const int32_t x = XOf(cell);
        const int32_t y = YOf(cell);
        const int32_t id = grid.TileId(x, y);
        grid.SetTile(x, y, grid.Letter(x, y), id, markOf.at(static_cast<std::size_t>(id)));
    }
    grid_ = std::move(grid);
    moves_ = layout.moves_;
}

void LevelState::PlaceLetter(int32_t x, int32_t y, char letter) {
    // The letter is stored as given, but FromText reads back only A to Z.
    grid_.SetTile(x, y, letter, grid_.TileId(x, y), grid_.Mark(x, y));
}

std::vector<std::string> LevelState::MarkedWords() const {
    // Flags per word give list order and name a word once, however many of its tiles are marked.
    std::vector<bool> marked(words_.size(), false);
    for (int32_t cell = 0; cell < kCells; ++cell) {
        const int32_t mark = grid_.Mark(XOf(cell), YOf(cell));
        if (mark != LetterGrid::kNoMark) {
            marked.at(static_cast<std::size_t>(mark)) = true;
        }
    }
    std::vector<std::string> found;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (marked[i]) {
            found.push_back(words_[i]);
        }
    }
    return found;
}

std::string LevelState::ToText() const {
    std::string text(kTextVersion);
    text += ' ' + std::to_string(moves_) + ' ';
    for (std::size_t i = 0; i < words_.size(); ++i) {
        text += (i == 0 ? "" : ",") + words_[i];
    }
    std::string letters;
    std::string ids;
    std::string marks;
    for (int32_t cell = 0; cell < kCells; ++cell) {
        const int32_t x = XOf(cell);
        const int32_t y = YOf(cell);
        letters += grid_.Letter(x, y);
        const int32_t id = grid_.TileId(x, y);
        // Two digits per tile keep the field at a fixed width, so identity 7 becomes 07 and 41
        // stays 41.
        ids += static_cast<char>('0' + id / 10);
        ids += static_cast<char>('0' + id % 10);
        const int32_t mark = grid_.Mark(x, y);
        // The dot is not among the digits, so an unmarked tile cannot be mistaken for a word.
        // Index 10 is written as a.
        marks += mark == LetterGrid::kNoMark ? '.' : kDigits36.at(static_cast<std::size_t>(mark));
    }
    return text + ' ' + letters + ' ' + ids + ' ' + marks;
}

LevelState LevelState::FromText(std::string_view text) {
    const std::vector<std::string_view> fields = SplitFields(text, ' ');
    // The version is tested before the field count, so text of another version is reported as such
    // even if its layout differs.
    if (fields.empty() || fields[0] != kTextVersion) {
        Refuse("is not of version " + std::string(kTextVersion));
    }
    if (fields.size() != 6) {
        Refuse("has " + std::to_string(fields.size()) + " fields, not 6");
    }
    const int32_t moves = Number(fields[1], "a move count");
    std::vector<std::string> words = ReadWords(fields[2]);
    const auto cells = static_cast<std::size_t>(kCells);
    RequireLength(fields[3], cells, "letters");
    RequireLength(fields[4], 2 * cells, "tile identities");
    RequireLength(fields[5], cells, "marks");

    std::vector<std::string> letters;
    for (const char c : fields[3]) {
        if (!IsUpper(c)) {
            Refuse("has the letter '" + std::string(1, c) + "', not A to Z");
        }
        letters.emplace_back(1, c);
    }
    LetterGrid grid(letters);
    std::array<bool, kCells> seen{};
    for (std::size_t i = 0; i < cells; ++i) {
        const int32_t id = Number(fields[4].substr(2 * i, 2), "a tile identity");
        // As many identities as cells, all below kCells and none repeated, means every tile is
        // present exactly once, which TakeLayout relies on.
        if (id >= kCells || seen.at(static_cast<std::size_t>(id))) {
            Refuse("names tile " + std::to_string(id) + " twice or past the last tile");
        }
        seen.at(static_cast<std::size_t>(id)) = true;
        const char m = fields[5][i];
        int32_t mark = LetterGrid::kNoMark;
        if (m != '.') {
            const std::size_t at = kDigits36.find(m);
            // With three words the marks 0 to 2 pass and 3 is refused, so the lookups in Evaluate
            // and MarkedWords stay inside the list.
            if (at == std::string_view::npos || at >= words.size()) {
                Refuse("marks a tile for word '" + std::string(1, m) + "', which it does not have");
            }
            mark = static_cast<int32_t>(at);
        }
        const auto cell = static_cast<int32_t>(i);
        grid.SetTile(XOf(cell), YOf(cell), letters[i][0], id, mark);
    }
    return LevelState(std::move(words), std::move(grid), moves);
}

}  // namespace wordloop::rules
