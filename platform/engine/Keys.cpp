/*
 * Turns key presses into text and back through one table of names. Parsing strips modifiers off
 * the front, one '+' at a time, then looks up what is left; printing writes them in a fixed order,
 * so "shift+ctrl+z" comes back as "Ctrl+Shift+Z".
 */
#include "platform/engine/Keys.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// A key without a row here can't be parsed, and prints as its modifiers alone.
constexpr std::array<std::pair<Key, std::string_view>, 11> kNames{{
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Enter, "Enter"},
    {Key::Space, "Space"},
    {Key::Escape, "Escape"},
    {Key::Z, "Z"},
    {Key::Y, "Y"},
    {Key::H, "H"},
    {Key::Tab, "Tab"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast keeps a negative char out of std::tolower, where it would be undefined
        // behaviour.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<KeyPress> ParseKeyPress(std::string_view name) {
    KeyPress press;
    for (;;) {
        const std::size_t plus = name.find('+');
        if (plus == std::string_view::npos) {
            break;
        }
        const std::string_view modifier = name.substr(0, plus);
        if (SameIgnoringCase(modifier, "Shift") && !press.shift) {
            press.shift = true;
        } else if ((SameIgnoringCase(modifier, "Ctrl") || SameIgnoringCase(modifier, "Cmd")) &&
                   !press.ctrl) {
            press.ctrl = true;
        } else {
            // An unknown or repeated modifier fails the whole name; "Ctrl+Cmd+Z" counts as a
            // repeat, since both set one flag.
            return std::nullopt;
        }
        name.remove_prefix(plus + 1);
    }
    // After "Ctrl+" the name left is empty and matches no row.
    for (const auto& [key, keyName] : kNames) {
        if (SameIgnoringCase(name, keyName)) {
            press.key = key;
            return press;
        }
    }
    return std::nullopt;
}

std::string KeyPressName(const KeyPress& press) {
    std::string name;
    if (press.ctrl) {
        name += "Ctrl+";
    }
    if (press.shift) {
        name += "Shift+";
    }
    for (const auto& [key, keyName] : kNames) {
        if (key == press.key) {
            name += keyName;
        }
    }
    return name;
}

}  // namespace engine
