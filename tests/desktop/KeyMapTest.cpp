// The window's key events as the game's key presses, and back for automation.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdl/KeyMap.h"

namespace engine::sdl {
namespace {

// Checks the translation between SDL key events and KeyPress in both directions. Down builds a
// zeroed key-down event with a chosen key and modifiers, and a table says which press, or none,
// KeyPressOf must read from it. The way back is a round trip: KeyDownEventOf makes an event and
// KeyPressOf must return the same press, so a key added to one side needs the other as well. Which
// presses may repeat is asked of the press alone, not of an event.
SDL_KeyboardEvent Down(SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
    SDL_KeyboardEvent e{};
    e.type = SDL_KEYDOWN;
    e.state = SDL_PRESSED;
    e.repeat = repeat;
    e.keysym.sym = sym;
    e.keysym.mod = mod;
    return e;
}

TEST(KeyMap, WindowKeysBecomeTheGamesPresses) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::optional<KeyPress> press;
    };
    // The two flags are Shift, then Ctrl. Left and right modifier keys count alike and the GUI key
    // counts as Ctrl, so right Ctrl with left Shift on Z gives {Z, true, true}. Alt voids the
    // press even when Ctrl is held too.
    const Case cases[] = {
        {SDLK_LEFT, KMOD_NONE, KeyPress{Key::Left, false, false}},
        {SDLK_RIGHT, KMOD_NUM, KeyPress{Key::Right, false, false}},  // Num Lock is no modifier
        {SDLK_UP, KMOD_LSHIFT, KeyPress{Key::Up, true, false}},
        {SDLK_DOWN, KMOD_RSHIFT, KeyPress{Key::Down, true, false}},
        {SDLK_RETURN, KMOD_NONE, KeyPress{Key::Enter, false, false}},
        {SDLK_KP_ENTER, KMOD_NONE, KeyPress{Key::Enter, false, false}},
        {SDLK_SPACE, KMOD_NONE, KeyPress{Key::Space, false, false}},
        {SDLK_z, KMOD_LCTRL, KeyPress{Key::Z, false, true}},
        {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, KeyPress{Key::Z, true, true}},
        {SDLK_z, KMOD_LGUI, KeyPress{Key::Z, false, true}},
        {SDLK_y, KMOD_LCTRL, KeyPress{Key::Y, false, true}},
        {SDLK_ESCAPE, KMOD_NONE, KeyPress{Key::Escape, false, false}},
        {SDLK_LEFT, KMOD_LALT, std::nullopt},
        {SDLK_z, KMOD_LCTRL | KMOD_RALT, std::nullopt},
        {SDLK_TAB, KMOD_NONE, KeyPress{Key::Tab, false, false}},
        {SDLK_TAB, KMOD_LSHIFT, KeyPress{Key::Tab, true, false}},
        {SDLK_x, KMOD_LCTRL, std::nullopt},
        {SDLK_F11, KMOD_NONE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        EXPECT_EQ(KeyPressOf(Down(c.sym, c.mod)), c.press);
    }
}

TEST(KeyMap, OnlyPlainArrowsRepeat) {
    EXPECT_TRUE(RepeatsCount({Key::Left, false, false}));
    EXPECT_TRUE(RepeatsCount({Key::Down, false, false}));
    EXPECT_FALSE(RepeatsCount({Key::Left, true, false}));
    // A modifier or a key that is no arrow is enough to refuse repeats, so holding Ctrl+Z gives
    // one press.
    EXPECT_FALSE(RepeatsCount({Key::Z, false, true}));
    EXPECT_FALSE(RepeatsCount({Key::Enter, false, false}));
    EXPECT_FALSE(RepeatsCount({Key::Space, false, false}));
}

TEST(KeyMap, InjectedEventsReadBackAsTheirPress) {
    for (const Key key : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Space,
                          Key::Escape, Key::Z, Key::Y, Key::Tab}) {
        // Ten keys with four modifier states make 40 round trips.
        for (const bool shift : {false, true}) {
            for (const bool ctrl : {false, true}) {
                const KeyPress press{key, shift, ctrl};
                SCOPED_TRACE(KeyPressName(press));
                const SDL_Event e = KeyDownEventOf(press, 7);
                EXPECT_EQ(e.type, static_cast<Uint32>(SDL_KEYDOWN));
                // The window id is an arbitrary number that must come through unchanged.
                EXPECT_EQ(e.key.windowID, 7u);
                EXPECT_EQ(e.key.repeat, 0);
                EXPECT_EQ(KeyPressOf(e.key), press);
            }
        }
    }
}

}  // namespace
}  // namespace engine::sdl
