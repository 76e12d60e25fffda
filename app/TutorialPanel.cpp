// The tutorial panel: how to play, until the player confirms it.
#include <array>
#include <string>

#include "app/GameParts.h"
#include "app/Theme.h"
#include "gameplay/Main.h"

namespace wordloop::game_parts {

// The container stretches over its parent and carries the sort order; the text and button sit on
// the card that AddPanel makes inside it.
engine::Panel& BuildTutorial(engine::Scene& scene, Main& main) {
    SceneObject& container = scene.CreateObject("TutorialContainer");
    container.sortOrder = kTutorialOrder;
    container.transform().Stretch();
    SceneObject& panel = container.CreateChild("TutorialPanel");
    const scene_parts::PanelParts parts = AddPanel(panel, "Tutorial", {kCardWidth, 760});
    AddLabel(parts.card, "TutorialTitle", "HOW TO PLAY", 68, theme::PanelText(), {0, 270},
             {840, 100});
    const std::array<const char*, 3> lines{"Drag a tile to slide its line.",
                                           "Spell each word across or down.",
                                           "Tiles wrap around the edges."};
    // Lines step down by 80 from 140, to y = 140, 60 and -20. Casting i to float matters: in
    // unsigned arithmetic the third would wrap instead of going negative.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AddLabel(parts.card, "TutorialLine" + std::to_string(i + 1), lines[i], 42,
                 theme::PanelText(), {0, 140 - 80 * static_cast<float>(i)}, {860, 70});
    }
    // The click handler holds main by reference, so main must live as long as the button can be
    // clicked.
    AddCardButton(parts.card, "GotItButton", "Got it", true, {0, -250}, {460, 140},
                  [&main] { main.OnGotItButton(); });
    return parts.panel;
}

}  // namespace wordloop::game_parts
