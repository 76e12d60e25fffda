// The top bar: the level on the left, the moves made and par in the middle, pause, redo, undo and
// hint on the right.
#include <string>

#include "app/GameParts.h"
#include "app/Theme.h"
#include "gameplay/Main.h"
#include "platform/engine/Ui.h"

namespace wordloop::game_parts {
namespace {

constexpr float kTopBarHeight = 200.0f;
// Four round buttons share the bar's right half: pause, redo, undo and hint, this far apart and
// from the edge.
constexpr float kBarEdge = 40.0f;
constexpr float kBarButtonGap = 18.0f;
// The moves made, centred between the level and the buttons.
constexpr float kMovesX = -210.0f;
constexpr float kFigureWidth = 180.0f;

// A caption over a value, left-aligned from the bar's left edge or centred; returns the value.
SceneObject& AddFigure(SceneObject& bar, const std::string& name, const std::string& caption,
                       const std::string& value, float x, float width, bool fromLeft) {
    SceneObject& captionObject = bar.CreateChild(name + "Caption");
    SceneObject& valueObject = bar.CreateChild(name + "Value");
    for (SceneObject* o : {&captionObject, &valueObject}) {
        if (fromLeft) {
            o->transform().PinTo({0, 0.5f});
            o->transform().origin = {0, 0.5f};
        }
    }
    Place(captionObject, {x, 42}, {width, 56});
    Place(valueObject, {x, -22}, {width, 90});
    engine::Text& captionText = AddText(captionObject, caption, 40, theme::CaptionText());
    engine::Text& valueText = AddText(valueObject, value, 80, theme::TitleText());
    if (fromLeft) {
        captionText.alignment = engine::TextAlign::Left;
        valueText.alignment = engine::TextAlign::Left;
    }
    return valueObject;
}

}  // namespace

SceneObject& AddBarButton(SceneObject& bar, const std::string& name, int slot) {
    const float fromEdge = kBarEdge + static_cast<float>(slot) * (kRoundButton + kBarButtonGap);
    SceneObject& button = AddRoundButton(bar, name, {-fromEdge, 0});
    button.transform().PinTo({1, 0.5f});
    button.transform().origin = {1, 0.5f};
    return button;
}

void AddStroke(SceneObject& button, const std::string& name, Vec2 position, Vec2 size,
               float angle) {
    SceneObject& stroke = button.CreateChild(name);
    Place(stroke, position, size);
    stroke.transform().SetAngle(angle);
    AddImage(stroke, nullptr, false).color = engine::Color::From(theme::TitleText());
}

TopBarButtons BuildTopBar(engine::Scene& scene, Main& main) {
    SceneObject& bar = scene.CreateObject("TopBar");

    main.levelValueObj = &AddFigure(bar, "Level", "LEVEL", "1", 60, kFigureWidth, true);
    // The moves made on this board, left of the middle to leave room for the buttons, read like
    // the level on the left; par under them once known.
    main.moveCountText = &AddFigure(bar, "Moves", "MOVES", "0", kMovesX, kFigureWidth, false)
                              .Require<engine::Text>();
    // Par arrives after the bar is drawn: drawn last of the bar's layer, so its text appearing
    // adds to the end of the frame's draw list and repaints only itself.
    SceneObject& parLayer = scene.CreateObject("TopBarPar");
    parLayer.sortOrder = kParOrder;
    for (SceneObject* o : {&bar, &parLayer}) {
        o->transform().spanFrom = {0, 1};
        o->transform().spanTo = {1, 1};
        o->transform().origin = {0.5f, 1};
        o->transform().extraSize = {0, kTopBarHeight};
    }
    SceneObject& par = parLayer.CreateChild("ParValue");
    Place(par, {kMovesX, -78}, {kFigureWidth, 44});
    main.parText = &AddText(par, "", 34, theme::CaptionText());

    SceneObject& pause = AddBarButton(bar, "PauseButton", 0);
    pause.Find<engine::Button>()->onClick.Subscribe([&main] { main.OnPauseButtonClick(); });
    for (const float x : {-15.0f, 15.0f}) {
        AddStroke(pause, x < 0 ? "PauseIconLeft" : "PauseIconRight", {x, 0}, {18, 58}, 0);
    }

    SceneObject& redo = AddRedoButton(bar, main, 1);

    SceneObject& undo = AddBarButton(bar, "UndoButton", 2);
    undo.Find<engine::Button>()->onClick.Subscribe([&main] { main.OnUndoButtonClick(); });
    undo.Add<engine::Fade>();
    AddHookedArrow(undo, "UndoIcon", false);

    SceneObject& hint = AddBarButton(bar, "HintButton", 3);
    hint.Find<engine::Button>()->onClick.Subscribe([&main] { main.OnHintButtonClick(); });
    hint.Add<engine::Fade>();
    // A light bulb: the glass, its shine and the screw under it.
    AddStroke(hint, "HintIconGlass", {0, 12}, {46, 46}, 45);
    AddStroke(hint, "HintIconBase", {0, -24}, {26, 12}, 0);
    AddStroke(hint, "HintIconScrew", {0, -38}, {18, 8}, 0);
    return TopBarButtons{undo, redo, hint};
}

}  // namespace wordloop::game_parts
