// The level-complete panel: one to three stars, the praise and Next.
#include "app/GameParts.h"
#include "app/Theme.h"
#include "gameplay/Main.h"

namespace wordloop::game_parts {

// Stores the star objects and the message label in `main`, and returns the panel without hiding it
// here. The Next callback holds `main` by reference, so the controller must outlive the button.
engine::Panel& BuildLevelComplete(engine::Scene& scene, Main& main) {
    SceneObject& panel = scene.CreateObject("LevelCompletePanel");
    panel.sortOrder = kLevelCompleteOrder;
    const scene_parts::PanelParts parts = AddPanel(panel, "LevelComplete", {kCardWidth, 720});
    // The first star stands in the middle, the others beside it.
    const char* names[] = {"LevelCompleteStar", "LevelCompleteStar2", "LevelCompleteStar3"};
    // Index 0 is the middle star, raised 20 units above its neighbours; centres 200 apart leave 10
    // units between the 190-unit stars. Both arrays hold three entries, so `levelCompleteStars`
    // can't grow past three without extending them.
    const float xs[] = {0, -200, 200};
    for (std::size_t i = 0; i < main.levelCompleteStars.size(); ++i) {
        SceneObject& star = parts.card.CreateChild(names[i]);
        Place(star, {xs[i], i == 0 ? 210.0f : 190.0f}, {190, 190});
        AddImage(star, theme::Star(), false);
        main.levelCompleteStars.at(i) = &star;
    }
    AddLabel(parts.card, "LevelCompleteTitle", "LEVEL COMPLETE!", 68, theme::PanelText(), {0, 50},
             {860, 100});
    main.levelCompleteMessage =
        &AddLabel(parts.card, "LevelCompleteMessage", "Every word found. Well done!", 42,
                  theme::CaptionText(), {0, -40}, {860, 70});
    AddCardButton(parts.card, "NextButton", "NEXT", true, {0, -220}, {520, 140},
                  [&main] { main.OnNextButtonClick(); });
    return parts.panel;
}

}  // namespace wordloop::game_parts
