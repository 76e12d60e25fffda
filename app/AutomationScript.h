#pragma once
// The automation script language: one command a line (see docs/automation.md).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/Keys.h"
#include "platform/engine/Math.h"

namespace wordloop::automation {

enum class Direction { Left, Right, Up, Down };

struct FramesCommand {
    int64_t count = 0;
};
struct WaitCommand {
    double seconds = 0.0;
};
struct PressCommand {
    engine::Vec2 position;
};
struct MoveCommand {
    engine::Vec2 position;
};
struct ReleaseCommand {};
struct TapCommand {
    std::string name;
};
struct DragCommand {
    int32_t column = 0;
    int32_t row = 0;
    Direction direction = Direction::Left;
};
struct SlideCommand {
    std::string name;
    float value = 0.0f;
};
struct KeyCommand {
    engine::KeyPress press;
};
struct DumpCommand {};
struct ScreenshotCommand {
    std::string path;
};
struct QuitCommand {};

using Command = std::variant<FramesCommand, WaitCommand, PressCommand, MoveCommand, ReleaseCommand,
                             TapCommand, DragCommand, SlideCommand, KeyCommand, DumpCommand,
                             ScreenshotCommand, QuitCommand>;

// A blank line or a comment: nothing to do.
struct Skip {};
// A malformed line, with the reason to report.
struct ParseError {
    std::string reason;
};

using ParsedLine = std::variant<Skip, Command, ParseError>;

ParsedLine ParseLine(std::string_view line);

}  // namespace wordloop::automation
