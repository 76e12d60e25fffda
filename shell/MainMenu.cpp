#include "shell/MainMenu.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "services/Pref.h"

namespace wordloop {
namespace {

engine::Slider& FindSlider(const char* name) {
    engine::SceneObject* object = engine::SceneObject::FindShown(name);
    if (object == nullptr) {
        throw std::logic_error(std::string("the menu scene has no object named \"") + name + "\"");
    }
    return object->Require<engine::Slider>();
}

}  // namespace

void MainMenu::Start() {
    const float musicValue = Pref::GetMusicValue();
    const float soundValue = Pref::GetSoundValue();
    musicSlider = &FindSlider("MusicSlider");
    soundSlider = &FindSlider("SoundSlider");
    sliderPlacement.Place(*musicSlider, musicValue);
    sliderPlacement.Place(*soundSlider, soundValue);
}

void MainMenu::OnPlayClick() {
    engine::Engine::Get().LoadScene("Game");
}

void MainMenu::OnSettingsClick() {
    settingsContainer->Show();
}

void MainMenu::OnCloseSettingsClick() {
    settingsContainer->Hide();
}

void MainMenu::OnQuitClick() {
    engine::App::RequestQuit();
}

void MainMenu::SaveMusicValue() {
    if (sliderPlacement.placing()) {
        return;
    }
    Pref::SetMusicValue(musicSlider->value());
}

void MainMenu::SaveSoundValue() {
    if (sliderPlacement.placing()) {
        return;
    }
    Pref::SetSoundValue(soundSlider->value());
}

}  // namespace wordloop
