/*
 * Adapts a built game scene to the daily board: the captions change, Next becomes the way back to
 * the menu, and a hidden Share button is added. Objects are looked up by name, so this must run
 * after the scene's parts exist and Main's animator is set. With no daily chosen, or no animator,
 * nothing changes.
 */
#include "app/DailyGameParts.h"

#include <stdexcept>
#include <string>

#include "app/GameParts.h"
#include "app/MenuScene.h"
#include "gameplay/Main.h"
#include "platform/engine/Engine.h"
#include "services/DailyPlay.h"

namespace wordloop {
namespace {

using engine::SceneObject;

// Looks below `root`, not at `root` itself; the first match in depth-first order wins.
SceneObject* Descendant(SceneObject& root, const std::string& name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            return child.get();
        }
        if (SceneObject* found = Descendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

engine::Text& TextOf(SceneObject& root, const std::string& name) {
    SceneObject* object = Descendant(root, name);
    engine::Text* text = object != nullptr ? object->FindHereOrFirstChild<engine::Text>() : nullptr;
    // Throws for a missing object as well as for one without text.
    if (text == nullptr) {
        throw std::logic_error("the game scene has no text '" + name + "'");
    }
    return *text;
}

}  // namespace

void BuildDailyParts(engine::Scene& scene, Main& main) {
    if (!DailyPlay::Chosen() || main.levelCompleteAnimator == nullptr) {
        return;
    }
    for (const auto& root : scene.roots()) {
        if (root->name() == "TopBar") {
            TextOf(*root, "LevelCaption").text = "DAILY";
        }
    }
    SceneObject& panel = main.levelCompleteAnimator->object();
    TextOf(panel, "LevelCompleteTitle").text = "DAILY COMPLETE!";
    SceneObject* next = Descendant(panel, "NextButton");
    if (next == nullptr || next->parent() == nullptr) {
        throw std::logic_error("the level-complete panel has no Next button");
    }
    // Next makes room for Share, and goes back to the menu.
    game_parts::Place(*next, {-220, -220}, {400, 140});
    TextOf(*next, "Label").text = "MENU";
    // The two buttons sit 440 apart and are 400 wide, which leaves a gap of 40. The callback holds
    // `main` by reference, so Main must outlive the button.
    game_parts::AddCardButton(*next->parent(), "ShareButton", "SHARE", false, {220, -220},
                              {400, 140}, [&main] { main.OnShareButtonClick(); });
    main.shareButton = Descendant(*next->parent(), "ShareButton");
    main.shareButton->SetShown(false);
    main.leaveDaily = [] { engine::Engine::Get().LoadScene(kMenuSceneName); };
}

}  // namespace wordloop
