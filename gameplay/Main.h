#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Mover.h"
#include "content/LevelParams.h"
#include "content/Settings.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Services.h"
#include "platform/engine/Ui.h"

namespace wordloop {

class GameBoard;
class Piece;

// The game scene's controller: sets up levels (words, letter deal, board, word slots), judges
// the board after every finished move, completes levels, and handles the scene's buttons and
// sliders. Interstitial pacing and the store review prompt hook into its set-up and buttons.
class Main : public engine::Component {
  public:
    // --- Test seam: a known deal ---
    // A deal for tests and tools that must know the board: `words` replaces the level's drawn
    // words (nothing is drawn and the memory of used words is left alone); `letters`, when not
    // empty, is laid out as given instead of being dealt (at least 48 one-letter strings,
    // row by row from the top; a readable word is not reshuffled away). Returning nullopt
    // lets that level set-up run normally. Nothing in the game sets an override: only test
    // code calls this, and an empty function removes it.
    struct ForcedDeal {
        std::vector<std::string> words;
        std::vector<std::string> letters;
    };
    using DealOverride = std::function<std::optional<ForcedDeal>(int32_t level)>;
    static void SetDealOverrideForTests(DealOverride dealOverride);

    // Label colours of words not found and found.
    static constexpr engine::Rgba8 kWordGrey{90, 90, 90, 255};
    static constexpr engine::Rgba8 kWordGreen{0, 190, 30, 255};
    // A found word's letters also get a dark outline, which lifts the green clear of the light
    // slot, and its slot a check mark: the found state reads without colour too.
    static constexpr engine::Rgba8 kWordFoundOutline{10, 74, 30, 255};
    static constexpr float kWordFoundOutlineWidth = 4.0f;

    // --- Set in the scene ---
    engine::Panel* levelCompleteAnimator = nullptr;
    engine::Panel* pauseAnimator = nullptr;
    engine::Panel* tutorialAnimator = nullptr;  // none once the tutorial is confirmed
    engine::SoundRef pieceSlide;
    engine::SoundRef winSound;
    // The scene content the controller works on, handed over by the scene that builds it.
    engine::SceneObject* levelValueObj = nullptr;      // "LevelValue"
    std::array<engine::SceneObject*, 6> wordBgObjs{};  // "Word1Bg" … "Word6Bg", the word slots
    std::array<engine::Text*, 6> wordTexts{};          // the labels of "Word1" … "Word6"
    std::array<engine::SceneObject*, 6> wordFoundMarks{};  // optional: shown while found
    engine::SceneObject* soundSource = nullptr;  // "_Main", whose sound player the slider sets
    engine::Slider* musicSlider = nullptr;       // "MusicSlider"
    engine::Slider* soundSlider = nullptr;       // "SoundSlider"

  private:
    engine::SoundPlayer* audioSource = nullptr;
    GameBoard* gameBoard = nullptr;
    std::shared_ptr<const Settings> settings;

  public:
    // Read by tools and tests.
    int32_t currentLevel = 0;
    std::shared_ptr<LevelParams> currentLevelParams;

  private:
    engine::Text* levelText = nullptr;
    std::unique_ptr<engine::ReviewClient> reviewClient;  // none inside the editor
    engine::ReviewInfoRef reviewInfo;                    // prepared for the review flow
    engine::SceneObject* musicSource = nullptr;          // none without the menu's music

  public:
    // First-frame set-up: finds the music object, applies stored settings, subscribes to the
    // mover and sets up the first level.
    void Start() override;
    void OnDestroyed() override;

    // Mover events.
    void ProcessInitiatedMove();
    void ProcessFinishedMove();

    // Button and slider handlers.
    void OnNextButtonClick();
    void OnPauseButtonClick();
    void OnPauseCloseButtonClick();
    void OnRestartButtonClick();
    void OnGotItButton();
    void OnQuitClick();
    void SaveMusicValue();
    void SaveSoundValue();

    // Waits one second, then shows the level-complete panel. Not started here.
    engine::Routine levelCompleteAnimation();

  private:
    friend class MainTesting;

    void InitializeLevel();
    void InitLevelWords(const std::shared_ptr<LevelParams>& currentLevelParams);
    void UpdateLevelText(int32_t level);

    // Letter deal.
    std::vector<std::string> GetLevelLetters(
        const std::shared_ptr<LevelParams>& currentLevelParams);
    bool IsWordSolved(const std::vector<std::string>& letters) const;

    // Word matching.
    bool IsLevelComplete();
    void UpdateLevelWordsColor(const std::vector<std::string>& correctWords);

    // Interstitial pacing.
    void ShowInterstitial();

    // Store review prompt.
    engine::Routine InitReviewInfo();
    engine::Routine LaunchReviewFlow();

    // IsLevelComplete's flat copy of the board, row by row, kept so that judging a move
    // allocates nothing for it.
    struct JudgedTile {
        Piece* piece = nullptr;
        bool solved = false;
    };
    std::vector<JudgedTile> judgedTiles;

    // True while Start moves the sliders to the stored volumes: the slider handlers then must
    // not write a clamped copy back over a stored value the slider cannot show.
    bool placingSliders = false;
    MoveEvent::Token initMoveToken = 0;
    MoveEvent::Token finishMoveToken = 0;
    bool subscribed = false;
};

}  // namespace wordloop
