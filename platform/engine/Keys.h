#pragma once
// The keyboard as the engine delivers it: whole key presses (with the modifiers held), queued by
// the front end and dispatched at the start of the next frame, after the pointer's events.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class Key { Left, Right, Up, Down, Enter, Space, Escape, Z, Y, H, Tab };

struct KeyPress {
    Key key = Key::Enter;
    bool shift = false;
    bool ctrl = false;  // Ctrl, or Cmd on a Mac keyboard in the browser
    bool operator==(const KeyPress&) const = default;
};

// "Left", "Shift+Up", "Ctrl+Z", "Ctrl+Shift+Z", "Enter", "Space", "Escape", "H", "Tab",
// "Shift+Tab": the names
// automation scripts use. Modifiers come first, in any order, each followed by '+'; names ignore
// case.
std::optional<KeyPress> ParseKeyPress(std::string_view name);
std::string KeyPressName(const KeyPress& press);

// Takes key presses: the engine offers each press to every live, started, shown KeyTarget in
// creation order until one returns true.
class KeyTarget {
  public:
    virtual ~KeyTarget() = default;
    virtual bool OnKey(const KeyPress& press) = 0;
};

}  // namespace engine
