// The tool behind take_screenshots.sh: `wordloop --script FILE` in a window, plus what pictures
// of a level in play need and the automation language leaves out: `solve` and a start level.
//   wl_window_script --prefs FILE --script FILE|- [--start-level N]
#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AutomationRunner.h"
#include "app/AutomationScript.h"
#include "app/CliApp.h"
#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "content/GameState.h"
#include "gameplay/Main.h"
#include "platform/engine/SceneObject.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "platform/engine/Ui.h"
#include "platform/sdl/Desktop.h"
#include "solver/Solver.h"

namespace {

using wordloop::automation::DragCommand;

// Turns a direction of the solver's board into the one the script runner takes, name by name, so
// the two enums need not share numeric values.
wordloop::automation::Direction ScreenDirection(wordloop::Direction d) {
    using wordloop::automation::Direction;
    switch (d) {
        case wordloop::Direction::Left:
            return Direction::Left;
        case wordloop::Direction::Right:
            return Direction::Right;
        case wordloop::Direction::Up:
            return Direction::Up;
        case wordloop::Direction::Down:
            return Direction::Down;
    }
    // Reached only by a value outside the four enumerators; it gives every path a return value.
    return Direction::Left;
}

// Words shown green now.
int FoundWords() {
    int found = 0;
    for (int i = 1; i <= 6; ++i) {
        // Labels are numbered from Word1 to Word6. One that is not found, has no Text or holds an
        // empty string adds nothing, so the result lies between 0 and 6.
        const engine::SceneObject* label =
            engine::SceneObject::FindShown("Word" + std::to_string(i));
        const auto* text = label != nullptr ? label->Find<engine::Text>() : nullptr;
        found += text != nullptr && !text->text.empty() &&
                         text->color.ToRgba8() == wordloop::Main::kWordGreen
                     ? 1
                     : 0;
    }
    return found;
}

// `solve [K]`: plans a solution of the level on the board (before its first move) and makes
// the next K drags of the plan (all that are left without K); `solve found N` makes drags of
// the plan until N words are found. A tool for pictures of the game; not part of the
// automation language.
class Solving {
  public:
    // Returns nothing on success and the runner's message when a drag fails. Exceptions from
    // number parsing or from Plan pass through to RunScript, which reports them as a failed line.
    std::optional<std::string> Step(wordloop::automation::ScriptRunner& runner,
                                    const std::string& args) {
        // A new plan is made only when the current one is used up, so successive `solve` lines
        // continue one plan. That holds only while nothing else moves the pieces between those
        // lines.
        if (next_ >= plan_.size()) {
            Plan();
        }
        std::size_t count = plan_.size() - next_;
        // No count of found words equals -1, so without `found` the loop below is bounded by count
        // alone.
        int untilFound = -1;
        if (args.rfind("found ", 0) == 0) {
            untilFound = std::stoi(args.substr(6));
        } else if (!args.empty()) {
            // Asking for more than is left is allowed: `solve 10` with 4 drags left makes 4.
            count = std::min<std::size_t>(count, std::stoul(args));
        }
        // The words are counted before each drag, so `solve found 2` with two words already green
        // makes none. If the plan runs out first, the step ends without a failure. A failed drag
        // returns before next_ advances.
        for (std::size_t i = 0; i < count && FoundWords() != untilFound; ++i, ++next_) {
            const wordloop::SolverMove& m = plan_.at(next_);
            DragCommand drag;
            drag.column = m.column;
            drag.row = m.row;
            drag.direction = ScreenDirection(m.dir);
            if (auto failed = runner.Execute(drag, std::cout)) {
                return failed;
            }
        }
        return std::nullopt;
    }

  private:
    void Plan() {
        if (wordloop::GameBoard::Instance == nullptr || !wordloop::GameState::GetLevelParams()) {
            throw std::logic_error("there is no level on a board here");
        }
        std::vector<std::string> letters;
        const wordloop::GameBoard& board = *wordloop::GameBoard::Instance;
        // Row by row with x running fastest, so cell (x, y) lands at index y * 6 + x: (2, 1)
        // becomes 8. Each cell must hold a piece here, as its letter is read unchecked.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 6; ++x) {
                letters.push_back(board.GetCell(x, y).GetPiece()->letter);
            }
        }
        plan_ =
            wordloop::Solver::Solve(letters, wordloop::GameState::GetLevelParams()->words).moves;
        // Reset only once Solve has returned. A plan without moves leaves next_ equal to its size,
        // so the next `solve` plans again.
        next_ = 0;
    }
    std::vector<wordloop::SolverMove> plan_;
    std::size_t next_ = 0;
};

int RunScript(engine::sdl::DesktopDriver& driver, std::istream& in) {
    using wordloop::automation::ScriptRunner;
    ScriptRunner runner(
        driver, [&driver] { return driver.TakeOneShots(); }, ScriptRunner::Screenshots::Available);
    // Lives outside the loop because the plan has to carry over from one `solve` line to the next.
    Solving solving;
    std::string line;
    int number = 0;
    // finished() is asked first, so no further line is consumed once the runner is done.
    while (!runner.finished() && std::getline(in, line)) {
        ++number;
        std::optional<std::string> failed;
        if (line == "solve" || line.rfind("solve ", 0) == 0) {
            try {
                // "solve " is 6 characters long, so `solve found 3` passes on "found 3". The size
                // test keeps a bare `solve`, with 5, from making substr throw.
                failed = solving.Step(runner, line.size() > 6 ? line.substr(6) : "");
            } catch (const std::exception& e) {
                failed = std::string("solve: ") + e.what();
            }
        } else {
            const auto parsed = wordloop::automation::ParseLine(line);
            // A result that is neither an error nor a command is passed over, though its line
            // still counts towards the reported number.
            if (const auto* bad = std::get_if<wordloop::automation::ParseError>(&parsed)) {
                failed = bad->reason;
            } else if (const auto* command = std::get_if<wordloop::automation::Command>(&parsed)) {
                failed = runner.Execute(*command, std::cout);
            }
        }
        if (failed) {
            std::cerr << "line " << number << ": " << *failed << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // --start-level N: begin at level N with the tutorial already confirmed.
    std::optional<int> startLevel;
    if (args.size() == 6 && args[4] == "--start-level") {
        try {
            startLevel = std::stoi(args[5]);
        } catch (const std::exception&) {
            std::cerr << "wl_window_script: --start-level needs a number\n";
            return 2;
        }
        // Dropping the pair leaves the same four arguments as the short form, so one check below
        // serves both.
        args.resize(4);
    }
    if (args.size() != 4 || args[0] != "--prefs" || args[2] != "--script") {
        std::cerr << "usage: wl_window_script --prefs FILE --script FILE|- [--start-level N]\n";
        return 2;
    }
    // The level is stored, and the handle leaves scope, before RunDesktop is given the same path.
    if (startLevel) {
        const auto prefs = engine::OpenSqlitePrefs(args[1]);
        prefs->SetInt("level", *startLevel);
        prefs->SetInt("tutorial_completed", 1);
    }
    // Declared out here because the lambda below keeps a plain pointer to the stream, which must
    // outlive RunDesktop.
    std::ifstream file;
    std::istream* script = &std::cin;
    if (args[3] != "-") {
        file.open(args[3]);
        if (!file) {
            std::cerr << "wl_window_script: cannot read the script '" << args[3] << "'\n";
            return 1;
        }
        script = &file;
    }
    engine::sdl::DesktopOptions options;
    options.prefsPath = args[1];
    return engine::sdl::RunDesktop(
        options, &wordloop::AssembleWordloop,
        [script](engine::sdl::DesktopDriver& driver) { return RunScript(driver, *script); });
}
