// The top bar: the level on the left, the moves made in the middle, pause and undo on the right.
#include <string>

#include "app/GameParts.h"
#include "app/Theme.h"
#include "gameplay/Main.h"
#include "platform/engine/Ui.h"

namespace wordloop::game_parts {
namespace {

constexpr float kTopBarHeight = 200.0f;

// The bar's icon buttons: pinned to the bar's right edge, `position` from there.
SceneObject& AddBarButton(SceneObject& bar, const std::string& name, Vec2 position) {
    SceneObject& button = AddRoundButton(bar, name, position);
    button.transform().PinTo({1, 0.5f});
    button.transform().origin = {1, 0.5f};
    return button;
}

// One stroke of a button's icon, in the title's ink; it takes no input of its own.
void AddStroke(SceneObject& button, const std::string& name, Vec2 position, Vec2 size,
               float angle) {
    SceneObject& stroke = button.CreateChild(name);
    Place(stroke, position, size);
    stroke.transform().SetAngle(angle);
    AddImage(stroke, nullptr, false).color = engine::Color::From(theme::TitleText());
}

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

SceneObject& BuildTopBar(engine::Scene& scene, Main& main) {
    SceneObject& bar = scene.CreateObject("TopBar");
    bar.transform().spanFrom = {0, 1};
    bar.transform().spanTo = {1, 1};
    bar.transform().origin = {0.5f, 1};
    bar.transform().extraSize = {0, kTopBarHeight};

    main.levelValueObj = &AddFigure(bar, "Level", "LEVEL", "1", 60, 320, true);
    // The moves made on this board, in the middle, read like the level on the left.
    main.moveCountText =
        &AddFigure(bar, "Moves", "MOVES", "0", -10, 300, false).Require<engine::Text>();

    SceneObject& pause = AddBarButton(bar, "PauseButton", {-50, 0});
    pause.Find<engine::Button>()->onClick.Subscribe([&main] { main.OnPauseButtonClick(); });
    for (const float x : {-15.0f, 15.0f}) {
        AddStroke(pause, x < 0 ? "PauseIconLeft" : "PauseIconRight", {x, 0}, {18, 58}, 0);
    }

    SceneObject& undo = AddBarButton(bar, "UndoButton", {-50 - kRoundButton - 30, 0});
    undo.Find<engine::Button>()->onClick.Subscribe([&main] { main.OnUndoButtonClick(); });
    undo.Add<engine::Fade>();
    // A hooked arrow back to the left: a head, a shaft and the turn it came up by.
    AddStroke(undo, "UndoIconHeadUp", {-15, 23}, {34, 14}, 45);
    AddStroke(undo, "UndoIconHeadDown", {-15, 1}, {34, 14}, -45);
    AddStroke(undo, "UndoIconShaft", {1, 12}, {46, 14}, 0);
    AddStroke(undo, "UndoIconTurn", {17, -8}, {14, 54}, 0);
    return undo;
}

}  // namespace wordloop::game_parts
