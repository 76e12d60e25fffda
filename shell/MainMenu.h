#pragma once
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"

namespace wordloop {

// The menu scene's controller: places the volume sliders at the stored volumes and handles the
// menu's buttons and slider changes. Its save handlers only store; the scene content decides
// whether the music follows the slider.
class MainMenu : public engine::Component {
  public:
    engine::Panel* settingsContainer = nullptr;  // set in the scene

    void Start() override;

    void OnPlayClick();
    void OnSettingsClick();
    void OnCloseSettingsClick();
    void OnQuitClick();
    void SaveMusicValue();
    void SaveSoundValue();

  private:
    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundSlider = nullptr;
    // Start moves the sliders to the stored volumes without the save handlers writing back a
    // clamped copy of a stored value the slider cannot show (1.5 would come back as 1).
    engine::SliderPlacement sliderPlacement;
};

}  // namespace wordloop
