/*
 * Translates between SDL keyboard events and the engine's key presses through one table, searched
 * by keycode on the way in and by key on the way out. Both searches stop at the first match, so a
 * second entry for the same key or keycode would never be reached.
 */
#include "platform/sdl/KeyMap.h"

#include <array>
#include <utility>

namespace engine::sdl {
namespace {

constexpr std::array<std::pair<Key, SDL_Keycode>, 11> kKeys{{
    {Key::Left, SDLK_LEFT},
    {Key::Right, SDLK_RIGHT},
    {Key::Up, SDLK_UP},
    {Key::Down, SDLK_DOWN},
    {Key::Enter, SDLK_RETURN},
    {Key::Space, SDLK_SPACE},
    {Key::Escape, SDLK_ESCAPE},
    {Key::Z, SDLK_z},
    {Key::Y, SDLK_y},
    {Key::H, SDLK_h},
    {Key::Tab, SDLK_TAB},
}};

std::optional<Key> KeyOf(SDL_Keycode sym) {
    // The keypad's Enter is folded in here and not in the table, so Key::Enter still goes out as
    // SDLK_RETURN.
    if (sym == SDLK_KP_ENTER) {
        return Key::Enter;
    }
    for (const auto& [key, code] : kKeys) {
        if (code == sym) {
            return key;
        }
    }
    return std::nullopt;
}

SDL_Keycode CodeOf(Key key) {
    for (const auto& [k, code] : kKeys) {
        if (k == key) {
            return code;
        }
    }
    return SDLK_UNKNOWN;
}

}  // namespace

std::optional<KeyPress> KeyPressOf(const SDL_KeyboardEvent& e) {
    const Uint16 mod = e.keysym.mod;
    if ((mod & KMOD_ALT) != 0) {
        return std::nullopt;
    }
    const std::optional<Key> key = KeyOf(e.keysym.sym);
    if (!key) {
        return std::nullopt;
    }
    // Either side's modifier counts: right Shift with Cmd and Z gives Key::Z with both flags true.
    return KeyPress{*key, (mod & KMOD_SHIFT) != 0, (mod & (KMOD_CTRL | KMOD_GUI)) != 0};
}

bool RepeatsCount(const KeyPress& press) {
    const bool arrow = press.key == Key::Left || press.key == Key::Right || press.key == Key::Up ||
                       press.key == Key::Down;
    return arrow && !press.shift && !press.ctrl;
}

SDL_Event KeyDownEventOf(const KeyPress& press, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.repeat = 0;
    e.key.keysym.sym = CodeOf(press.key);
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    // One side's bit is enough, since KeyPressOf tests masks covering left and right.
    e.key.keysym.mod =
        static_cast<Uint16>((press.shift ? KMOD_LSHIFT : 0) | (press.ctrl ? KMOD_LCTRL : 0));
    e.key.timestamp = SDL_GetTicks();
    return e;
}

}  // namespace engine::sdl
