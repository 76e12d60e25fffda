/*
 * Puts the menu scene together from the shared scene parts: the helper objects, the music, the
 * title, the buttons, the settings panel, the save notice and the focus ring. Button and slider
 * handlers hold the MainMenu by reference, so the controller is created before them and has to
 * live as long as they can fire. The volume sliders report to the menu, which stores their values,
 * while the music slider also drives the playing music directly.
 */
#include "app/MenuScene.h"

#include <functional>
#include <string>

#include "app/DailyMenuParts.h"
#include "app/EscapeKey.h"
#include "app/FocusRingView.h"
#include "app/LongDragsRow.h"
#include "app/LookRows.h"
#include "app/SaveNotice.h"
#include "app/SceneParts.h"
#include "app/Sounds.h"
#include "app/Theme.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "services/Pref.h"
#include "shell/FPSTarget.h"
#include "shell/MainMenu.h"
#include "shell/PieceRotator.h"
#include "shell/SoundTheme.h"

namespace wordloop {
namespace {

using engine::SceneObject;
using engine::Vec2;
using scene_parts::AddButton;
using scene_parts::AddImage;
using scene_parts::AddLabel;
using scene_parts::AddPanel;
using scene_parts::AddSlider;
using scene_parts::Place;

// Plain ASCII only: each tile takes one byte of this as its letter, so a multi-byte character
// would be split between tiles.
constexpr const char* kTitle = "WORDLOOP";
constexpr float kTitleTileSize = 116.0f;
// Centre to centre, which leaves 8 between tiles. The eight letters span 7 * 124 + 116 = 984,
// inside the title's width of 1080.
constexpr float kTitleTileStep = 124.0f;

constexpr float kButtonFont = 60.0f;
// A track in a hit area a thumb's height tall (44 CSS px on a phone); the handle takes presses
// of its own too.
constexpr scene_parts::SliderLook kSliderLook{{640, 124}, 56, 96, true};

void BuildTitle(engine::Scene& scene) {
    SceneObject& title = scene.CreateObject("Title");
    Place(title, {0, 560}, {1080, 200});
    const std::string letters = kTitle;
    // The first tile's centre, chosen so that the row is centred on the title: eight letters run
    // from -434 to 434.
    const float first = -kTitleTileStep * static_cast<float>(letters.size() - 1) / 2.0f;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        SceneObject& tile = title.CreateChild("TitleTile" + std::to_string(i + 1));
        Place(tile, {first + kTitleTileStep * static_cast<float>(i), 0},
              {kTitleTileSize, kTitleTileSize});
        AddImage(tile, theme::TileDefault(), false);
        AddLabel(tile, "Letter", letters.substr(i, 1), 78, theme::TileLetter(), {0, 0},
                 {kTitleTileSize, kTitleTileSize});
        tile.Add<PieceRotator>();
    }
    AddLabel(title, "Tagline", "Shift the lines. Spell the words.", 46, theme::CaptionText(),
             {0, -150}, {1000, 80});
}

// The one music object; a copy made by a later load of this scene removes itself.
void BuildMusic(engine::Scene& scene) {
    // FollowWithMusic finds the object by this name, so the two must stay the same.
    SceneObject& music = scene.CreateObject("_SoundTheme");
    music.Add<SoundTheme>();
    auto& source = music.Add<engine::SoundPlayer>();
    source.clip = sounds::Music();
    source.loop = true;
    source.playWhenCreated = true;
    // The stored volume is applied here because the slider's handler acts only on a change.
    source.SetVolume(Pref::GetMusicValue());
}

// The music volume follows the music slider, so a player hears what the slider does; the
// menu's own handler only stores the value.
void FollowWithMusic(engine::Slider& musicSlider) {
    musicSlider.changed.Subscribe([](float value) {
        // Looked up at each change, not captured: the object built with this scene may have
        // removed itself in favour of an earlier one, and a kept reference would then dangle. With
        // no music object the change is passed over here, and the menu's handler still stores it.
        if (SceneObject* music = SceneObject::FindShown("_SoundTheme")) {
            if (auto* source = music->Find<engine::SoundPlayer>()) {
                source->SetVolume(value);
            }
        }
    });
}

engine::Panel& BuildSettings(engine::Scene& scene, MainMenu& menu) {
    SceneObject& panel = scene.CreateObject("SettingsContainer");
    // Below the save notice, whose order is 40, so the notice stays in view over the open panel.
    panel.sortOrder = 10;
    const scene_parts::PanelParts parts = AddPanel(panel, "Settings", {880, 1340});
    SceneObject& card = parts.card;

    AddLabel(card, "SettingsTitle", "SETTINGS", 72, theme::PanelText(), {0, 550}, {800, 110});
    // Two sliders, then the rows of switches, each a thumb's height, to Close.
    AddLabel(card, "MusicCaption", "Music", 52, theme::PanelText(), {0, 440}, {640, 80});
    engine::Slider& music = AddSlider(card, "MusicSlider", {0, 360}, kSliderLook);
    AddLabel(card, "SoundCaption", "Sound", 52, theme::PanelText(), {0, 260}, {640, 80});
    engine::Slider& sound = AddSlider(card, "SoundSlider", {0, 180}, kSliderLook);
    // Three rows, at 40, -95 and -230. The next step down is 40 - 3 * 135 = -365, where the long
    // drags row goes, so a change of start, step or row count has to move that row as well.
    AddLookRows(card, 40, 135);

    music.changed.Subscribe([&menu](float) { menu.SaveMusicValue(); });
    sound.changed.Subscribe([&menu](float) { menu.SaveSoundValue(); });
    FollowWithMusic(music);

    AddLongDragsRow(card, {0, -365});

    SceneObject& close = card.CreateChild("SettingsCloseButton");
    Place(close, {0, -520}, {480, 140});
    AddButton(close, "CLOSE", true, kButtonFont, [&menu] { menu.OnCloseSettingsClick(); });
    return parts.panel;
}

}  // namespace

void BuildMenuScene(engine::Scene& scene) {
    scene_parts::AddBackground(scene);

    scene.CreateObject("_EscapeKey").Add<EscapeKey>();
    scene.CreateObject("_FPSTarget").Add<FPSTarget>();
    BuildMusic(scene);
    BuildTitle(scene);

    SceneObject& controller = scene.CreateObject("_MainMenu");
    // Made before the buttons and the settings panel, whose handlers capture it.
    auto& menu = controller.Add<MainMenu>();

    SceneObject& play = scene.CreateObject("PlayButton");
    Place(play, {0, 40}, {600, 170});
    AddButton(play, "PLAY", true, kButtonFont, [&menu] { menu.OnPlayClick(); });
    BuildDailyMenu(scene, play);

    SceneObject& settings = scene.CreateObject("SettingsButton");
    Place(settings, {0, -170}, {600, 150});
    AddButton(settings, "SETTINGS", false, kButtonFont, [&menu] { menu.OnSettingsClick(); });

    SceneObject& quit = scene.CreateObject("QuitButton");
    Place(quit, {0, -360}, {600, 150});
    AddButton(quit, "QUIT", false, kButtonFont, [&menu] { menu.OnQuitClick(); });

    // The panel's handlers need the menu and the menu needs the panel, so this pointer is filled
    // in once both exist.
    menu.settingsContainer = &BuildSettings(scene, menu);
    AddSaveNotice(scene);
    // Last: it follows the panels' cards in the frame they move.
    AddFocusRing(scene);
}

}  // namespace wordloop
