// Prints where a player presses things, in headless screen pixels (1080 x 1920, origin at the
// bottom-left, y up), so the desktop measurements can click the same spots in a window:
//   {"PlayButton": [x, y], "cell00": [x, y]}
// cell00 is the centre of the tile on column 0, row 0 of the game's board.
#include <cstdio>
#include <exception>

#include "bench/GameRig.h"
#include "platform/engine/SceneObject.h"

int main() {
    using wordloop::bench::GameRig;
    try {
        engine::Vec2 play;
        {
            GameRig menu(GameRig::MenuOnly());
            const engine::SceneObject* button = engine::SceneObject::FindShown("PlayButton");
            if (button == nullptr) {
                std::fprintf(stderr, "layout_probe: the menu has no PlayButton\n");
                return 1;
            }
            play = menu.harness().ScreenPointOf(*button);
        }
        GameRig game(GameRig::AtLevel(1));
        const engine::Vec2 cell = game.harness().ScreenPointOf(GameRig::TileAt(0, 0).object());
        std::printf("{\"PlayButton\": [%.1f, %.1f], \"cell00\": [%.1f, %.1f]}\n", play.x, play.y,
                    cell.x, cell.y);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "layout_probe: %s\n", e.what());
        return 1;
    }
}
