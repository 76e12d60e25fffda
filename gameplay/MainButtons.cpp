// The controller's buttons, sliders and keys: what a press does, and whether the board is open
// to play.
#include "board/GameBoard.h"
#include "content/GameState.h"
#include "gameplay/Main.h"
#include "gameplay/MainContent.h"
#include "platform/engine/Engine.h"
#include "services/Pref.h"

namespace wordloop {

using main_content::kReviewLaunchLevel;
using main_content::RequirePanel;

namespace {

constexpr double kTutorialRemoveDelaySeconds = 5.0;

}  // namespace

bool Main::BoardOpen() const {
    if (!GameState::IsActive()) {
        return false;
    }
    for (const engine::Panel* panel : {tutorialAnimator, pauseAnimator, levelCompleteAnimator}) {
        if (panel != nullptr && panel->shown()) {
            return false;
        }
    }
    return WhatCoversTheBoard() == Cover::Nothing;
}

// The same question a player's finger answers: whatever takes a press at the board's centre.
// Cards of the services (the advertisement, the review card) are not the controller's to know
// by name, so this is how they are seen.
Main::Cover Main::WhatCoversTheBoard() const {
    if (gameBoard == nullptr || !engine::Engine::Exists()) {
        return Cover::Nothing;
    }
    engine::Engine& engine = engine::Engine::Get();
    const engine::SceneObject& boardObject = gameBoard->object();
    const engine::Vec2 centre = boardObject.transform().WorldGeometry().center;
    const engine::SceneObject* hit = engine.HitTest(engine.canvasFit().CanvasToScreen(centre));
    if (hit == nullptr) {
        return Cover::Nothing;
    }
    for (const engine::SceneObject* o = hit; o != nullptr; o = o->parent()) {
        if (o == &boardObject) {
            return Cover::Nothing;
        }
        for (const engine::Panel* panel :
             {tutorialAnimator, pauseAnimator, levelCompleteAnimator}) {
            if (panel != nullptr && o == &panel->object()) {
                return Cover::OwnPanel;
            }
        }
    }
    return Cover::OtherCard;
}

bool Main::PressPrimaryButton() {
    if (WhatCoversTheBoard() == Cover::OtherCard) {
        return false;
    }
    // Topmost first, as the panels lie on the screen.
    if (tutorialAnimator != nullptr && tutorialAnimator->shown()) {
        OnGotItButton();
        return true;
    }
    if (levelCompleteAnimator != nullptr && levelCompleteAnimator->shown()) {
        OnNextButtonClick();
        return true;
    }
    if (pauseAnimator != nullptr && pauseAnimator->shown()) {
        OnPauseCloseButtonClick();
        return true;
    }
    return false;
}

void Main::OnNextButtonClick() {
    if (dailyDate_ && leaveDaily) {
        leaveDaily();
        return;
    }
    if (!engine::App::insideAuthoringEditor() && currentLevel == kReviewLaunchLevel) {
        StartRoutine(LaunchReviewFlow());
    }
    Pref::IncrementInterstCounter();
    InitializeLevel();
    GameState::SetState(GameState::Active);
    RequirePanel(levelCompleteAnimator, "levelCompleteAnimator").Hide();
}

void Main::OnPauseButtonClick() {
    RequirePanel(pauseAnimator, "pauseAnimator").Show();
}

void Main::OnPauseCloseButtonClick() {
    RequirePanel(pauseAnimator, "pauseAnimator").Hide();
}

void Main::OnRestartButtonClick() {
    Pref::IncrementInterstCounter();
    InitializeLevel();
    RequirePanel(pauseAnimator, "pauseAnimator").Hide();
}

void Main::OnGotItButton() {
    if (tutorialAgain) {
        // Shown again from the pause panel: back to it. The stored flag and the play state stay
        // as they are, and the panel stays for the next time.
        tutorialAgain = false;
        if (tutorialAnimator != nullptr) {
            tutorialAnimator->Hide();
        }
        RequirePanel(pauseAnimator, "pauseAnimator").Show();
        return;
    }
    Pref::SetTutorialCompleted(true);
    GameState::SetState(GameState::Active);
    if (tutorialAnimator != nullptr) {
        tutorialAnimator->Hide();
    }
    // The panel goes with its container: forget it now rather than point at it once it is gone.
    tutorialAnimator = nullptr;
    // A second press within the delay finds the container already on its way out.
    if (engine::SceneObject* container = engine::SceneObject::FindShown("TutorialContainer")) {
        engine::SceneObject::Destroy(*container, kTutorialRemoveDelaySeconds);
    }
}

void Main::OnHowToPlayButtonClick() {
    if (tutorialAnimator == nullptr && buildTutorial) {
        tutorialAnimator = buildTutorial();
    }
    if (tutorialAnimator == nullptr) {
        return;
    }
    tutorialAgain = true;
    RequirePanel(pauseAnimator, "pauseAnimator").Hide();
    tutorialAnimator->Show();
}

void Main::OnMenuButtonClick() {
    engine::Engine::Get().LoadScene(kMenuSceneName);
}

void Main::OnQuitClick() {
    engine::App::RequestQuit();
}

void Main::SaveMusicValue() {
    if (!sliderPlacement.placing()) {
        Pref::SetMusicValue(musicSlider->value());
    }
    if (musicSource != nullptr) {
        if (auto* music = musicSource->Find<engine::SoundPlayer>()) {
            music->SetVolume(musicSlider->value());
        }
    }
}

void Main::SaveSoundValue() {
    if (!sliderPlacement.placing()) {
        Pref::SetSoundValue(soundSlider->value());
    }
    soundSource->Require<engine::SoundPlayer>().SetVolume(soundSlider->value());
}

}  // namespace wordloop
