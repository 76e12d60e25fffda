/*
 * Plays a script of text commands against the game, one line at a time. Run reads and parses a
 * line, and Execute picks the method for the command's type. Pointer and Key inject one event and
 * run one frame; Tap, Drag and Slide are built from such steps, so the game sees each step in its
 * own frame. A returned text is an error and ends the run with the line's number, while an empty
 * optional means success. Once the driver stops running, no more frames are run.
 */
#include "app/AutomationRunner.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "app/AutomationDump.h"
#include "app/AutomationScene.h"
#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/Piece.h"
#include "gameplay/SolutionWorker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ui.h"

namespace wordloop::automation {
namespace {

using Action = engine::PointerAction;

// Merges several lambdas into one callable for std::visit, which picks the overload by the
// command's type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for compilers without aggregate deduction (the browser toolchain's clang).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Up is positive y here, so the positions Drag computes grow upwards.
engine::Vec2 DirectionVector(Direction d) {
    switch (d) {
        case Direction::Left:
            return {-1, 0};
        case Direction::Right:
            return {1, 0};
        case Direction::Up:
            return {0, 1};
        case Direction::Down:
            return {0, -1};
    }
    return {0, 0};
}

// Game time compares with a little slack so that 60 frames of 1/60 s make one second.
constexpr double kTimeSlack = 1e-9;

}  // namespace

ScriptRunner::ScriptRunner(engine::FrameDriver& driver, SoundTap sounds, Screenshots screenshots)
    : driver_(driver), sounds_(std::move(sounds)), screenshots_(screenshots) {
    // Par and hints at the same frame on every machine, whatever the front end.
    SolutionWorker::SetDefaultMode(SolutionWorker::Mode::Slices);
}

namespace {

enum class LineRead { Line, End, TooLong };

// One line without its newline; a line longer than kMaxLineBytes is refused as soon as that
// many bytes have come, so an endless line never fills memory.
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* const buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) {
        return LineRead::End;
    }
    using Traits = std::istream::traits_type;
    for (;;) {
        Traits::int_type c = Traits::eof();
        try {
            c = buffer->sbumpc();
        } catch (...) {
            // Reading the buffer directly bypasses the stream's own error handling, so the state
            // bits are set by hand. Run tells a read error from a normal end by this badbit.
            in.setstate(std::ios::badbit);
            return LineRead::End;
        }
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts as a line; the next call then finds
            // eofbit set and returns End.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (Traits::to_char_type(c) == '\n') {
            return LineRead::Line;
        }
        // Tested after the newline check, so a line of exactly kMaxLineBytes is still accepted.
        if (line.size() >= kMaxLineBytes) {
            return LineRead::TooLong;
        }
        line.push_back(Traits::to_char_type(c));
    }
}

// A dump nobody could read is a failed run, not a finished one.
bool OutputFailed(std::ostream& out, std::ostream& err) {
    if (out) {
        return false;
    }
    err << "wordloop: cannot write the output (standard output is closed or full)\n";
    err.flush();
    return true;
}

}  // namespace

int ScriptRunner::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    std::string line;
    int64_t number = 0;
    while (!finished()) {
        const LineRead read = ReadLine(in, line);
        if (read == LineRead::End) {
            break;
        }
        // Every line read is counted, including those that hold no command, so the number in a
        // message matches the script's text.
        ++number;
        if (read == LineRead::TooLong) {
            out.flush();
            err << "line " << number << ": longer than " << kMaxLineBytes / 1024
                << " KB; no command is that long\n";
            err.flush();
            return kExitBadLine;
        }
        const ParsedLine parsed = ParseLine(line);
        std::optional<std::string> error;
        // A line that parses to neither an error nor a command leaves `error` empty and is passed
        // over.
        if (const auto* bad = std::get_if<ParseError>(&parsed)) {
            error = bad->reason;
        } else if (const auto* command = std::get_if<Command>(&parsed)) {
            error = Execute(*command, out);
        }
        if (error) {
            // Output goes first, so that earlier dumps come before the message when both streams
            // share a terminal.
            out.flush();
            err << "line " << number << ": " << *error << '\n';
            err.flush();
            return kExitBadLine;
        }
        if (OutputFailed(out, err)) {
            return kExitFailed;
        }
    }
    if (in.bad()) {
        err << "wordloop: the script could not be read to its end\n";
        err.flush();
        return kExitFailed;
    }
    // Flushing can be what reveals a full disk or a closed pipe, so the check comes after it.
    out.flush();
    return OutputFailed(out, err) ? kExitFailed : kExitOk;
}

std::optional<std::string> ScriptRunner::Execute(const Command& command, std::ostream& out) {
    // A command type without a matching lambda does not compile. All lambdas must return the same
    // type, which is why those that return only std::nullopt spell it out.
    return std::visit(Overloaded{
                          [&](const FramesCommand& c) { return RunFrames(c.count); },
                          [&](const WaitCommand& c) { return WaitSeconds(c.seconds); },
                          [&](const PressCommand& c) { return Pointer(Action::Press, c.position); },
                          [&](const MoveCommand& c) { return Pointer(Action::Move, c.position); },
                          [&](const ReleaseCommand&) { return Pointer(Action::Release, pointer_); },
                          [&](const TapCommand& c) { return Tap(c.name); },
                          [&](const DragCommand& c) { return Drag(c); },
                          [&](const SlideCommand& c) { return Slide(c); },
                          [&](const KeyCommand& c) { return Key(c.press); },
                          [&](const DumpCommand&) -> std::optional<std::string> {
                              Dump(out);
                              return std::nullopt;
                          },
                          [&](const ScreenshotCommand& c) { return Screenshot(c.path); },
                          [&](const QuitCommand&) -> std::optional<std::string> {
                              quit_ = true;
                              return std::nullopt;
                          },
                      },
                      command);
}

std::optional<std::string> ScriptRunner::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count && driver_.running(); ++i) {
        driver_.RunFrame();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::WaitSeconds(double seconds) {
    // The target is fixed before the first frame. A wait of 0 puts it just below the present time,
    // so no frame runs.
    const double until = engine::Clock::gameSeconds() + seconds - kTimeSlack;
    while (driver_.running() && engine::Clock::gameSeconds() < until) {
        driver_.RunFrame();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Pointer(Action action, engine::Vec2 position) {
    if (!driver_.running()) {
        return std::nullopt;
    }
    // Remembered because a release command carries no position and is sent where the pointer was
    // last.
    pointer_ = position;
    driver_.InjectPointer(action, position);
    driver_.RunFrame();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Key(const engine::KeyPress& press) {
    if (!driver_.running()) {
        return std::nullopt;
    }
    driver_.InjectKey(press);
    driver_.RunFrame();
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Tap(const std::string& name) {
    engine::SceneObject* object = FindTopmostShown(driver_.engine(), name);
    if (object == nullptr) {
        return "no shown object named '" + name + "'";
    }
    // The steps are worked out before the first frame runs, and the body does not use `object`,
    // which a frame may have removed.
    for (const PointerStep& step : TapSteps(driver_.engine(), *object)) {
        Pointer(step.action, step.screen);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Drag(const DragCommand& drag) {
    GameBoard* board = CurrentBoard(driver_.engine());
    if (board == nullptr) {
        return std::string("there is no board in this scene");
    }
    const std::string cell =
        "(" + std::to_string(drag.column) + ", " + std::to_string(drag.row) + ")";
    Piece* piece = nullptr;
    try {
        // GetCell reports a position off the board by throwing std::out_of_range, which becomes a
        // script error here instead of ending the program.
        piece = board->GetCell(drag.column, drag.row).GetPiece();
    } catch (const std::out_of_range&) {
        return "no cell " + cell + " on the board";
    }
    if (piece == nullptr) {
        return "no tile stands on cell " + cell;
    }
    const engine::Vec2 start = ScreenCentreOf(driver_.engine(), piece->object());
    const engine::Vec2 step = DirectionVector(drag.direction) * (kDragDistance / kDragSteps);
    Pointer(Action::Press, start);
    engine::Vec2 at = start;
    for (int i = 1; i <= kDragSteps; ++i) {
        // Computed from the start each time, so rounding errors do not add up over the steps.
        at = start + step * static_cast<float>(i);
        Pointer(Action::Move, at);
    }
    Pointer(Action::Release, at);
    // Waits for the tiles to come to rest, so the next command meets a settled board. The limit
    // keeps a mover that never turns idle from hanging the script; reaching it is not reported as
    // an error. The instance is read anew on each pass, since a frame may change it.
    for (int i = 0; i < kMaxSettleFrames && driver_.running(); ++i) {
        const Mover* mover = Mover::instance;
        if (mover == nullptr || mover->state() == Mover::MoveState::Idle) {
            break;
        }
        driver_.RunFrame();
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Slide(const SlideCommand& slide) {
    engine::SceneObject* object = FindTopmostShown(driver_.engine(), slide.name);
    engine::Slider* slider = object != nullptr ? object->Find<engine::Slider>() : nullptr;
    if (slider == nullptr) {
        return "no shown slider named '" + slide.name + "'";
    }
    for (const PointerStep& step : SlideSteps(driver_.engine(), *object, slide.value)) {
        Pointer(step.action, step.screen);
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRunner::Screenshot(const std::string& path) {
    if (screenshots_ == Screenshots::Unavailable) {
        return std::string("screenshots need the desktop front end (run without --headless)");
    }
    std::string error;
    if (!driver_.Screenshot(path, error)) {
        // The driver's own reason is preferred; the general message is used only when it gave
        // none.
        return error.empty() ? "cannot write the screenshot '" + path + "'" : error;
    }
    return std::nullopt;
}

void ScriptRunner::Dump(std::ostream& out) {
    DumpSources sources;
    // Without a sound tap `sounds` stays nullopt, which the dump shows as null.
    if (sounds_) {
        sources.sounds = sounds_();
    }
    out << DumpState(driver_.engine(), sources) << '\n';
    out.flush();
}

}  // namespace wordloop::automation
