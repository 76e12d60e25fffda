#pragma once
// The game scene's pieces, each built in a file of its own, and the measures they share.
#include <functional>
#include <string>

#include "app/SceneParts.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace wordloop {

class Main;

namespace game_parts {

// What every piece lays itself out with.
using engine::SceneObject;
using engine::Vec2;
using scene_parts::AddImage;
using scene_parts::AddLabel;
using scene_parts::AddPanel;
using scene_parts::AddText;
using scene_parts::Place;

// Draw orders above the board, lowest first: what is drawn above also takes the press first.
inline constexpr int kParOrder = 9;      // above the tiles: the top bar's late text
inline constexpr int kCursorOrder = 10;  // above the tiles, below every panel
inline constexpr int kPauseOrder = 20;
inline constexpr int kLevelCompleteOrder = 21;
inline constexpr int kTutorialOrder = 22;

inline constexpr float kRoundButton = 140.0f;  // the round icon buttons, drawn and hit alike
inline constexpr float kCardWidth = 920.0f;    // every panel's card
inline constexpr float kButtonFont = 56.0f;

// A round button `name` in `parent` at `position`; its icon or caption is up to the caller.
SceneObject& AddRoundButton(SceneObject& parent, const std::string& name, Vec2 position);
// A panel card's pill button `name`, placed in the card.
void AddCardButton(SceneObject& card, const std::string& name, const std::string& caption,
                   bool primary, Vec2 position, Vec2 size, std::function<void()> onClick);

// The level, the move count, par and the pause, redo, undo and hint buttons.
struct TopBarButtons {
    SceneObject& undo;
    SceneObject& redo;
    SceneObject& hint;
};
TopBarButtons BuildTopBar(engine::Scene& scene, Main& main);
// A round button `name` of the top bar, `slot` buttons in from its right edge (0: pause).
SceneObject& AddBarButton(SceneObject& bar, const std::string& name, int slot);
// One stroke of a button's icon, in the title's ink; it takes no input of its own.
void AddStroke(SceneObject& button, const std::string& name, Vec2 position, Vec2 size, float angle);
// A hooked arrow, back to the left (undo) or, mirrored, on to the right (redo); its strokes are
// named `prefix` + "HeadUp", "HeadDown", "Shaft" and "Turn".
void AddHookedArrow(SceneObject& button, const std::string& prefix, bool forward);
// The redo button "RedoButton" in the top bar's `slot`, beside undo: a touch player's redo.
SceneObject& AddRedoButton(SceneObject& bar, Main& main, int slot);
// The six word slots under the top bar, with their labels and found marks.
void BuildWordSlots(engine::Scene& scene, Main& main);

// The panels, hidden when built.
engine::Panel& BuildTutorial(engine::Scene& scene, Main& main);
engine::Panel& BuildPause(engine::Scene& scene, Main& main);
engine::Panel& BuildLevelComplete(engine::Scene& scene, Main& main);

}  // namespace game_parts
}  // namespace wordloop
