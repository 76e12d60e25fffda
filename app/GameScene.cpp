#include "app/GameScene.h"

#include <memory>

#include "app/DailyGameParts.h"
#include "app/EscapeKey.h"
#include "app/FocusRingView.h"
#include "app/FoundFeedback.h"
#include "app/GameParts.h"
#include "app/LandscapeLayout.h"
#include "app/SaveNotice.h"
#include "app/SceneParts.h"
#include "app/Sounds.h"
#include "app/Theme.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/PieceTemplate.h"
#include "content/Config.h"
#include "content/Settings.h"
#include "gameplay/HintArrow.h"
#include "gameplay/KeyboardPlay.h"
#include "gameplay/Main.h"
#include "gameplay/UndoButtonState.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "services/LongDrags.h"

namespace wordloop {
namespace {

using engine::SceneObject;
using engine::Vec2;
using scene_parts::AddImage;
using scene_parts::Place;

// The board sits centred, with room below for the screen's bottom edge.
constexpr float kBoardBottom = 150.0f;

// The board: the settings' grid of cells, a tile's pitch apart.
void BuildBoard(engine::Scene& scene) {
    const std::shared_ptr<const Settings> settings = Config::GetSettings();
    const Vec2 boardSize{static_cast<float>(settings->boardCols * settings->pieceWidth),
                         static_cast<float>(settings->boardRows * settings->pieceHeight)};
    SceneObject& frame = scene.CreateObject("BoardFrame");
    frame.transform().PinTo({0.5f, 0});
    frame.transform().origin = {0.5f, 0};
    Place(frame, {0, kBoardBottom - 20}, {boardSize.x + 40, boardSize.y + 40});
    AddImage(frame, theme::PanelCard(), false).color = {1, 1, 1, 0.35f};

    SceneObject& boardObject = scene.CreateObject("Board");
    boardObject.transform().PinTo({0.5f, 0});
    boardObject.transform().origin = {0.5f, 0};
    Place(boardObject, {0, kBoardBottom}, boardSize);
    auto& board = boardObject.Add<GameBoard>();
    board.boardTransform = &boardObject.transform();
    board.pieceTemplate = &BuildPieceTemplate(scene, theme::TileDefault(), theme::TileCorrect(),
                                              theme::TileLetter(), theme::TileFoundMark());

    scene.CreateObject("_Mover").Add<Mover>().longDrags = LongDrags::IsOn();
}

// The keyboard's cursor ring and the component that moves it; created after the mover, whose
// shifts and glide steps it follows in the same frame.
void BuildKeyboardPlay(engine::Scene& scene, Main& main) {
    SceneObject& ring = scene.CreateObject("KeyboardCursor");
    ring.sortOrder = game_parts::kCursorOrder;
    ring.transform().PinTo({0, 0});
    AddImage(ring, theme::FocusRing(), false);
    ring.SetShown(false);

    auto& keys = scene.CreateObject("_KeyboardPlay").Add<KeyboardPlay>();
    keys.main = &main;
    keys.cursorRing = &ring;
}

// The hint's arrow over the board, pointing right until placed; hidden until a hint is shown.
void BuildHintArrow(engine::Scene& scene, Main& main) {
    SceneObject& arrow = scene.CreateObject("HintArrow");
    arrow.sortOrder = game_parts::kCursorOrder;
    arrow.transform().PinTo({0, 0});
    Place(arrow, {0, 0}, {360, 120});
    const auto stroke = [&arrow](const std::string& name, Vec2 position, Vec2 size, float angle) {
        SceneObject& part = arrow.CreateChild(name);
        Place(part, position, size);
        part.transform().SetAngle(angle);
        AddImage(part, nullptr, false).color = engine::Color::From(theme::TitleText());
    };
    stroke("HintArrowShaft", {-30, 0}, {260, 34}, 0);
    stroke("HintArrowHeadUp", {110, 30}, {110, 34}, -40);
    stroke("HintArrowHeadDown", {110, -30}, {110, 34}, 40);
    arrow.SetShown(false);

    auto& hint = scene.CreateObject("_HintArrow").Add<HintArrow>();
    hint.main = &main;
    hint.arrow = &arrow;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    scene_parts::AddBackground(scene);

    scene.CreateObject("_EscapeKey").Add<EscapeKey>();

    // The controller's own audio source plays the slide and win sounds and follows the sound
    // slider.
    SceneObject& controller = scene.CreateObject("_Main");
    auto& main = controller.Add<Main>();
    controller.Add<engine::SoundPlayer>();
    main.soundSource = &controller;
    main.pieceSlide = sounds::Slide();
    main.winSound = sounds::Win();

    const game_parts::TopBarButtons bar = game_parts::BuildTopBar(scene, main);
    game_parts::BuildWordSlots(scene, main);
    BuildBoard(scene);
    BuildKeyboardPlay(scene, main);
    // After the mover, like the keyboard: a glide's last frame draws the buttons as they now are.
    const auto keepState = [&main](SceneObject& button, bool (Main::*allowed)() const) {
        auto& state = button.Add<UndoButtonState>();
        state.main = &main;
        state.allowed = allowed;
        state.button = button.Find<engine::Button>();
        state.fade = button.Find<engine::Fade>();
        state.disabledAlpha = theme::kDisabledAlpha;
    };
    keepState(bar.undo, &Main::CanUndo);
    keepState(bar.redo, &Main::CanRedo);
    keepState(bar.hint, &Main::CanHint);
    BuildHintArrow(scene, main);
    // After the mover too: the frame that finds a word already starts to show it.
    auto& feedback = scene.CreateObject("_FoundFeedback").Add<FoundFeedback>();
    feedback.main = &main;
    feedback.player = &controller.Require<engine::SoundPlayer>();
    feedback.chime = sounds::Found();
    main.tutorialAnimator = &game_parts::BuildTutorial(scene, main);
    // The first "Got it" removes the tutorial; "How to play" builds it again in the same place.
    main.buildTutorial = [&main] {
        return &game_parts::BuildTutorial(engine::Engine::Get().scene(), main);
    };
    main.pauseAnimator = &game_parts::BuildPause(scene, main);
    main.levelCompleteAnimator = &game_parts::BuildLevelComplete(scene, main);
    BuildDailyParts(scene, main);
    AddSaveNotice(scene);
    AddLandscapeLayout(scene);
    // Last: it follows the panels' cards in the frame they move.
    AddFocusRing(scene);
}

}  // namespace wordloop
