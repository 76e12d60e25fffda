// The pause panel: the volume sliders, "How to play" again, resume, restart, the menu and quit.
#include "app/GameParts.h"
#include "app/Theme.h"
#include "gameplay/Main.h"
#include "platform/engine/Ui.h"

namespace wordloop::game_parts {
namespace {

// A thin track in a tall hit area, so a thumb finds it easily.
constexpr scene_parts::SliderLook kSliderLook{{680, 124}, 32, 84, false};

}  // namespace

engine::Panel& BuildPause(engine::Scene& scene, Main& main) {
    SceneObject& panel = scene.CreateObject("PausePanel");
    panel.sortOrder = kPauseOrder;
    const scene_parts::PanelParts parts = AddPanel(panel, "Pause", {kCardWidth, 1160});
    SceneObject& card = parts.card;
    AddLabel(card, "PauseTitle", "PAUSED", 72, theme::PanelText(), {0, 470}, {800, 110});
    AddLabel(card, "MusicCaption", "Music", 48, theme::PanelText(), {0, 360}, {680, 70});
    engine::Slider& music = scene_parts::AddSlider(card, "MusicSlider", {0, 280}, kSliderLook);
    AddLabel(card, "SoundCaption", "Sound", 48, theme::PanelText(), {0, 170}, {680, 70});
    engine::Slider& sound = scene_parts::AddSlider(card, "SoundSlider", {0, 90}, kSliderLook);
    main.musicSlider = &music;
    main.soundSlider = &sound;
    music.changed.Subscribe([&main](float) { main.SaveMusicValue(); });
    sound.changed.Subscribe([&main](float) { main.SaveSoundValue(); });

    // "How to play" again, in the card's corner.
    SceneObject& help = AddRoundButton(card, "HowToPlayButton", {kCardWidth / 2 - 110, 470});
    help.Require<engine::Button>().onClick.Subscribe([&main] { main.OnHowToPlayButtonClick(); });
    AddLabel(help, "Label", "?", 72, theme::TitleText(), {0, 0}, {kRoundButton, kRoundButton});

    const Vec2 buttonSize{560, 140};
    AddCardButton(card, "PauseCloseButton", "RESUME", true, {0, -90}, buttonSize,
                  [&main] { main.OnPauseCloseButtonClick(); });
    AddCardButton(card, "RestartButton", "RESTART", false, {0, -260}, buttonSize,
                  [&main] { main.OnRestartButtonClick(); });
    // The two ways out share the last row, as wide as the column above.
    constexpr float kGap = 20;
    const Vec2 halfSize{(buttonSize.x - kGap) / 2, buttonSize.y};
    const float halfX = (halfSize.x + kGap) / 2;
    AddCardButton(card, "MenuButton", "MENU", false, {-halfX, -430}, halfSize,
                  [&main] { main.OnMenuButtonClick(); });
    AddCardButton(card, "QuitButton", "QUIT", false, {halfX, -430}, halfSize,
                  [&main] { main.OnQuitClick(); });
    return parts.panel;
}

}  // namespace wordloop::game_parts
