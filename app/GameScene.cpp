#include "app/GameScene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "app/EscapeKey.h"
#include "app/SaveNotice.h"
#include "app/SceneParts.h"
#include "app/Sounds.h"
#include "app/Theme.h"
#include "board/GameBoard.h"
#include "board/Mover.h"
#include "board/PieceTemplate.h"
#include "gameplay/KeyboardPlay.h"
#include "gameplay/Main.h"
#include "gameplay/UndoButtonState.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "rules/BoardSize.h"

namespace wordloop {
namespace {

using engine::SceneObject;
using engine::Vec2;
using scene_parts::AddImage;
using scene_parts::AddLabel;
using scene_parts::AddText;
using scene_parts::Place;

// Board: the rules' grid of 160-unit cells, centred, with room below for the screen's bottom
// edge.
constexpr Vec2 kBoardSize{rules::kCols * 160.0f, rules::kRows * 160.0f};
constexpr float kBoardBottom = 150.0f;

// Word slots: two rows of three under the top bar.
constexpr Vec2 kSlotSize{326.0f, 112.0f};
constexpr float kSlotGapX = 21.0f;
constexpr float kSlotGapY = 18.0f;
constexpr float kSlotsTop = 210.0f;  // from the canvas's top edge
// A word keeps this far from its slot's ends, clear of the pill's round edge: a long word is
// drawn smaller rather than touch it.
constexpr float kWordMargin = 18.0f;
// A found word's check mark: a badge on the slot's upper right rim, above the letters.
constexpr float kCheckBadge = 44.0f;
constexpr Vec2 kCheckAt{kSlotSize.x / 2 - 30.0f, kSlotSize.y / 2 - 6.0f};

constexpr float kTopBarHeight = 200.0f;
constexpr float kRoundButton = 140.0f;  // the top bar's icon buttons, drawn and hit alike
constexpr float kCardWidth = 920.0f;

constexpr int kCursorOrder = 10;  // above the tiles, below every panel
constexpr int kPauseOrder = 20;
constexpr int kLevelCompleteOrder = 21;
constexpr int kTutorialOrder = 22;

// A button object carries the Button and its Image; its caption is a child.
SceneObject& AddButton(SceneObject& parent, const std::string& name, const std::string& caption,
                       bool primary, Vec2 position, Vec2 size, std::function<void()> onClick) {
    SceneObject& object = parent.CreateChild(name);
    Place(object, position, size);
    AddImage(object, primary ? theme::ButtonPrimary() : theme::ButtonSecondary(), true);
    object.Add<engine::Button>().onClick.Subscribe(std::move(onClick));
    AddLabel(object, "Label", caption, 56, primary ? theme::ButtonText() : theme::PanelText(),
             {0, 0}, size);
    return object;
}

// A slider with a tall invisible hit area around a thin track, so a thumb finds it easily.
engine::Slider& AddSlider(SceneObject& parent, const std::string& name, Vec2 position) {
    SceneObject& object = parent.CreateChild(name);
    Place(object, position, {680, 120});
    auto& hitArea = object.Add<engine::Image>();
    hitArea.color = {1, 1, 1, 0};
    auto& slider = object.Add<engine::Slider>();

    SceneObject& track = object.CreateChild("Track");
    track.transform().spanFrom = {0, 0.5f};
    track.transform().spanTo = {1, 0.5f};
    track.transform().extraSize = {0, 32};
    AddImage(track, theme::SliderTrack(), false);

    SceneObject& fill = track.CreateChild("Fill");
    fill.transform().spanFrom = {0, 0};
    fill.transform().spanTo = {0, 1};
    fill.transform().extraSize = {0, 0};
    AddImage(fill, theme::SliderFill(), false);
    slider.fill = &fill.transform();

    SceneObject& handle = object.CreateChild("Handle");
    handle.transform().PinTo({0, 0.5f});
    handle.transform().extraSize = {84, 84};
    AddImage(handle, theme::SliderHandle(), false);
    slider.knob = &handle.transform();
    return slider;
}

struct PanelParts {
    SceneObject& card;
    engine::Panel& panel;
};

// An animated panel: a dim layer over everything that takes the presses meant for what lies
// under it, and a card that slides in. Hidden when the scene loads.
PanelParts AddPanel(SceneObject& panel, const std::string& prefix, float cardHeight) {
    panel.transform().Stretch();
    auto& animator = panel.Add<engine::Animator>();
    animator.SetBool("isHidden", true);
    panel.Add<engine::Fade>();
    auto& animation = panel.Add<engine::Panel>();

    SceneObject& dim = panel.CreateChild(prefix + "Dim");
    dim.transform().Stretch();
    AddImage(dim, theme::PanelDim(), true);

    SceneObject& card = panel.CreateChild(prefix + "Card");
    Place(card, {0, 0}, {kCardWidth, cardHeight});
    AddImage(card, theme::PanelCard(), true);
    animation.card = &card.transform();
    return {card, animation};
}

// Shown word slots sit centred in their row, and a single row in the middle of the area, so a
// level with few words does not lean to the left.
class WordSlotLayout : public engine::Component {
  public:
    std::array<SceneObject*, 6> slots{};

    void Update() override {
        int shown = 0;
        for (const SceneObject* slot : slots) {
            shown += slot->shownSelf() ? 1 : 0;
        }
        const int rows = shown > 3 ? 2 : 1;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const int row = static_cast<int>(i) / 3;
            const int inRow = row == 0 ? std::min(shown, 3) : std::max(shown - 3, 0);
            const float k = static_cast<float>(i % 3);
            const float x = (k - static_cast<float>(inRow - 1) / 2.0f) * (kSlotSize.x + kSlotGapX);
            const float y =
                rows == 1 ? 0.0f : (row == 0 ? 1.0f : -1.0f) * (kSlotSize.y + kSlotGapY) / 2;
            slots[i]->transform().SetOffset({x, y});
        }
    }
};

// The top bar's round icon buttons: pinned to the bar's right edge, `position` from there.
SceneObject& AddRoundButton(SceneObject& bar, const std::string& name, Vec2 position) {
    SceneObject& button = bar.CreateChild(name);
    button.transform().PinTo({1, 0.5f});
    button.transform().origin = {1, 0.5f};
    Place(button, position, {kRoundButton, kRoundButton});
    AddImage(button, theme::ButtonRound(), true);
    button.Add<engine::Button>();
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

// Returns the undo button.
SceneObject& BuildTopBar(engine::Scene& scene, Main& main) {
    SceneObject& bar = scene.CreateObject("TopBar");
    bar.transform().spanFrom = {0, 1};
    bar.transform().spanTo = {1, 1};
    bar.transform().origin = {0.5f, 1};
    bar.transform().extraSize = {0, kTopBarHeight};

    SceneObject& caption = bar.CreateChild("LevelCaption");
    caption.transform().PinTo({0, 0.5f});
    caption.transform().origin = {0, 0.5f};
    Place(caption, {60, 42}, {320, 56});
    AddText(caption, "LEVEL", 40, theme::CaptionText()).alignment = engine::TextAlign::Left;

    SceneObject& value = bar.CreateChild("LevelValue");
    value.transform().PinTo({0, 0.5f});
    value.transform().origin = {0, 0.5f};
    Place(value, {60, -22}, {320, 90});
    AddText(value, "1", 80, theme::TitleText()).alignment = engine::TextAlign::Left;
    main.levelValueObj = &value;

    // The moves made on this board, in the middle, read like the level on the left.
    SceneObject& movesCaption = bar.CreateChild("MovesCaption");
    Place(movesCaption, {-10, 42}, {300, 56});
    AddText(movesCaption, "MOVES", 40, theme::CaptionText());
    SceneObject& moves = bar.CreateChild("MovesValue");
    Place(moves, {-10, -22}, {300, 90});
    main.moveCountText = &AddText(moves, "0", 80, theme::TitleText());

    SceneObject& pause = AddRoundButton(bar, "PauseButton", {-50, 0});
    pause.Find<engine::Button>()->onClick.Subscribe([&main] { main.OnPauseButtonClick(); });
    for (const float x : {-15.0f, 15.0f}) {
        AddStroke(pause, x < 0 ? "PauseIconLeft" : "PauseIconRight", {x, 0}, {18, 58}, 0);
    }

    SceneObject& undo = AddRoundButton(bar, "UndoButton", {-50 - kRoundButton - 30, 0});
    undo.Find<engine::Button>()->onClick.Subscribe([&main] { main.OnUndoButtonClick(); });
    undo.Add<engine::Fade>();
    // A hooked arrow back to the left: a head, a shaft and the turn it came up by.
    AddStroke(undo, "UndoIconHeadUp", {-15, 23}, {34, 14}, 45);
    AddStroke(undo, "UndoIconHeadDown", {-15, 1}, {34, 14}, -45);
    AddStroke(undo, "UndoIconShaft", {1, 12}, {46, 14}, 0);
    AddStroke(undo, "UndoIconTurn", {17, -8}, {14, 54}, 0);
    return undo;
}

// Hidden until the controller marks the word found.
SceneObject& AddCheckBadge(SceneObject& slot, const std::string& word) {
    SceneObject& badge = slot.CreateChild(word + "Check");
    Place(badge, kCheckAt, {kCheckBadge, kCheckBadge});
    AddImage(badge, theme::CheckBadge(), false);
    SceneObject& tick = badge.CreateChild(word + "CheckTick");
    Place(tick, {0, 0}, {kCheckBadge * 0.72f, kCheckBadge * 0.72f});
    AddImage(tick, theme::CheckTick(), false);
    badge.SetShown(false);
    return badge;
}

void BuildWordSlots(engine::Scene& scene, Main& main) {
    SceneObject& area = scene.CreateObject("WordSlots");
    area.transform().PinTo({0.5f, 1});
    area.transform().origin = {0.5f, 1};
    Place(area, {0, -kSlotsTop}, {3 * kSlotSize.x + 2 * kSlotGapX, 2 * kSlotSize.y + kSlotGapY});
    auto& layout = area.Add<WordSlotLayout>();
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        SceneObject& slot = area.CreateChild("Word" + n + "Bg");
        Place(slot, {0, 0}, kSlotSize);
        AddImage(slot, theme::WordSlot(), false);
        SceneObject& label = slot.CreateChild("Word" + n);
        label.transform().Stretch();
        engine::Text& text = AddText(label, "", 54, Main::kWordGrey);
        text.fitMargin = kWordMargin;
        main.wordTexts.at(static_cast<std::size_t>(i)) = &text;
        main.wordBgObjs.at(static_cast<std::size_t>(i)) = &slot;
        main.wordFoundMarks.at(static_cast<std::size_t>(i)) = &AddCheckBadge(slot, "Word" + n);
        layout.slots[static_cast<std::size_t>(i)] = &slot;
    }
    layout.Update();  // the first frame already shows the slots in place
}

void BuildBoard(engine::Scene& scene) {
    SceneObject& frame = scene.CreateObject("BoardFrame");
    frame.transform().PinTo({0.5f, 0});
    frame.transform().origin = {0.5f, 0};
    Place(frame, {0, kBoardBottom - 20}, {kBoardSize.x + 40, kBoardSize.y + 40});
    AddImage(frame, theme::PanelCard(), false).color = {1, 1, 1, 0.35f};

    SceneObject& boardObject = scene.CreateObject("Board");
    boardObject.transform().PinTo({0.5f, 0});
    boardObject.transform().origin = {0.5f, 0};
    Place(boardObject, {0, kBoardBottom}, kBoardSize);
    auto& board = boardObject.Add<GameBoard>();
    board.boardTransform = &boardObject.transform();
    board.pieceTemplate =
        &BuildPieceTemplate(scene, theme::TileDefault(), theme::TileCorrect(), theme::TileLetter());

    scene.CreateObject("_Mover").Add<Mover>();
}

// The keyboard's cursor ring and the component that moves it; created after the mover, whose
// shifts and glide steps it follows in the same frame.
void BuildKeyboardPlay(engine::Scene& scene, Main& main) {
    SceneObject& ring = scene.CreateObject("KeyboardCursor");
    ring.sortOrder = kCursorOrder;
    ring.transform().PinTo({0, 0});
    AddImage(ring, theme::FocusRing(), false);
    ring.SetShown(false);

    auto& keys = scene.CreateObject("_KeyboardPlay").Add<KeyboardPlay>();
    keys.main = &main;
    keys.cursorRing = &ring;
}

engine::Panel& BuildTutorial(engine::Scene& scene, Main& main) {
    SceneObject& container = scene.CreateObject("TutorialContainer");
    container.sortOrder = kTutorialOrder;
    container.transform().Stretch();
    SceneObject& panel = container.CreateChild("TutorialPanel");
    const PanelParts parts = AddPanel(panel, "Tutorial", 760);
    AddLabel(parts.card, "TutorialTitle", "HOW TO PLAY", 68, theme::PanelText(), {0, 270},
             {840, 100});
    const std::array<const char*, 3> lines{"Drag a tile to slide its line.",
                                           "Spell each word across or down.",
                                           "Tiles wrap around the edges."};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AddLabel(parts.card, "TutorialLine" + std::to_string(i + 1), lines[i], 42,
                 theme::PanelText(), {0, 140 - 80 * static_cast<float>(i)}, {860, 70});
    }
    AddButton(parts.card, "GotItButton", "Got it", true, {0, -250}, {460, 140},
              [&main] { main.OnGotItButton(); });
    return parts.panel;
}

engine::Panel& BuildPause(engine::Scene& scene, Main& main) {
    SceneObject& panel = scene.CreateObject("PausePanel");
    panel.sortOrder = kPauseOrder;
    const PanelParts parts = AddPanel(panel, "Pause", 1160);
    SceneObject& card = parts.card;
    AddLabel(card, "PauseTitle", "PAUSED", 72, theme::PanelText(), {0, 470}, {800, 110});
    AddLabel(card, "MusicCaption", "Music", 48, theme::PanelText(), {0, 360}, {680, 70});
    engine::Slider& music = AddSlider(card, "MusicSlider", {0, 280});
    AddLabel(card, "SoundCaption", "Sound", 48, theme::PanelText(), {0, 170}, {680, 70});
    engine::Slider& sound = AddSlider(card, "SoundSlider", {0, 90});
    main.musicSlider = &music;
    main.soundSlider = &sound;
    music.changed.Subscribe([&main](float) { main.SaveMusicValue(); });
    sound.changed.Subscribe([&main](float) { main.SaveSoundValue(); });

    const Vec2 buttonSize{560, 140};
    // "How to play" again, in the card's corner.
    SceneObject& help = card.CreateChild("HowToPlayButton");
    Place(help, {kCardWidth / 2 - 110, 470}, {kRoundButton, kRoundButton});
    AddImage(help, theme::ButtonRound(), true);
    help.Add<engine::Button>().onClick.Subscribe([&main] { main.OnHowToPlayButtonClick(); });
    AddLabel(help, "Label", "?", 72, theme::TitleText(), {0, 0}, {kRoundButton, kRoundButton});

    AddButton(card, "PauseCloseButton", "RESUME", true, {0, -90}, buttonSize,
              [&main] { main.OnPauseCloseButtonClick(); });
    AddButton(card, "RestartButton", "RESTART", false, {0, -260}, buttonSize,
              [&main] { main.OnRestartButtonClick(); });
    AddButton(card, "QuitButton", "QUIT", false, {0, -430}, buttonSize,
              [&main] { main.OnQuitClick(); });
    return parts.panel;
}

engine::Panel& BuildLevelComplete(engine::Scene& scene, Main& main) {
    SceneObject& panel = scene.CreateObject("LevelCompletePanel");
    panel.sortOrder = kLevelCompleteOrder;
    const PanelParts parts = AddPanel(panel, "LevelComplete", 720);
    SceneObject& star = parts.card.CreateChild("LevelCompleteStar");
    Place(star, {0, 210}, {190, 190});
    AddImage(star, theme::Star(), false);
    AddLabel(parts.card, "LevelCompleteTitle", "LEVEL COMPLETE!", 68, theme::PanelText(), {0, 50},
             {860, 100});
    main.levelCompleteMessage =
        &AddLabel(parts.card, "LevelCompleteMessage", "Every word found. Well done!", 42,
                  theme::CaptionText(), {0, -40}, {860, 70});
    AddButton(parts.card, "NextButton", "NEXT", true, {0, -220}, {520, 140},
              [&main] { main.OnNextButtonClick(); });
    return parts.panel;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    SceneObject& background = scene.CreateObject("Background");
    background.sortOrder = -10;
    background.transform().Stretch();
    AddImage(background, theme::Background(), false);

    // The controller's own audio source plays the slide and win sounds and follows the sound
    // slider.
    scene.CreateObject("_EscapeKey").Add<EscapeKey>();

    SceneObject& controller = scene.CreateObject("_Main");
    auto& main = controller.Add<Main>();
    controller.Add<engine::SoundPlayer>();
    main.soundSource = &controller;
    main.pieceSlide = sounds::Slide();
    main.winSound = sounds::Win();

    SceneObject& undo = BuildTopBar(scene, main);
    BuildWordSlots(scene, main);
    BuildBoard(scene);
    BuildKeyboardPlay(scene, main);
    // After the mover, like the keyboard: a glide's last frame draws the button as it now is.
    auto& undoState = undo.Add<UndoButtonState>();
    undoState.main = &main;
    undoState.button = undo.Find<engine::Button>();
    undoState.fade = undo.Find<engine::Fade>();
    undoState.disabledAlpha = theme::kDisabledAlpha;
    main.tutorialAnimator = &BuildTutorial(scene, main);
    // The first "Got it" removes the tutorial; "How to play" builds it again in the same place.
    main.buildTutorial = [&main] { return &BuildTutorial(engine::Engine::Get().scene(), main); };
    main.pauseAnimator = &BuildPause(scene, main);
    main.levelCompleteAnimator = &BuildLevelComplete(scene, main);
    AddSaveNotice(scene);
}

}  // namespace wordloop
