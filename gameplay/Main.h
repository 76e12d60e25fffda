#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/Mover.h"
#include "content/LevelParams.h"
#include "content/Settings.h"
#include "gameplay/HintPlan.h"
#include "gameplay/LevelStore.h"
#include "gameplay/Session.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "rules/CalendarDate.h"
#include "rules/Move.h"
#include "services/DailyRecords.h"
#include "services/ReviewService.h"

namespace wordloop {

class GameBoard;
class Piece;

// The game scene's controller: sets up levels (words, letter deal, board, word slots), judges
// the board after every finished move, completes levels, and handles the scene's buttons and
// sliders. Interstitial pacing and the store review prompt hook into its set-up and buttons.
// The level in play lives in its session; the board shows the session's state.
class Main : public engine::Component, public BoardModel {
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

    // The scene the pause panel's Menu goes back to.
    static constexpr const char* kMenuSceneName = "Menu";

    // Label colours of words not found and found in the light look (every look's are in its
    // palette, services/Look.h).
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
    engine::SceneObject* soundSource = nullptr;    // "_Main", whose sound player the slider sets
    engine::Slider* musicSlider = nullptr;         // "MusicSlider"
    engine::Slider* soundSlider = nullptr;         // "SoundSlider"
    engine::Text* moveCountText = nullptr;         // the top bar's count of moves on this board
    engine::Text* levelCompleteMessage = nullptr;  // the level-complete panel's line of text
    engine::Text* parText = nullptr;  // optional: the top bar's "PAR n", empty while unknown
    // Optional: the level-complete panel's stars, the first shown for any completion.
    std::array<engine::SceneObject*, 3> levelCompleteStars{};
    // Optional: shown once a daily board is complete; `leaveDaily` is what its Next does (back
    // to the menu).
    engine::SceneObject* shareButton = nullptr;
    std::function<void()> leaveDaily;
    // Builds the tutorial panel again (and its container) for "How to play" once the first
    // confirmation has removed it.
    std::function<engine::Panel*()> buildTutorial;

  private:
    engine::SoundPlayer* audioSource = nullptr;
    GameBoard* gameBoard = nullptr;
    std::shared_ptr<const Settings> settings;

  public:
    // Read by tools and tests. The level number is the session's; a tool that sets it here
    // has the next set-up deal that level.
    int32_t currentLevel = 0;
    std::shared_ptr<LevelParams> currentLevelParams;

  private:
    engine::Text* levelText = nullptr;
    std::unique_ptr<ReviewClient> reviewClient;  // none inside the editor
    ReviewInfoRef reviewInfo;                    // prepared for the review flow
    engine::SceneObject* musicSource = nullptr;  // none without the menu's music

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
    // Pause panel's Menu: back to the menu scene; Play there goes on at the stored level.
    void OnMenuButtonClick();
    void SaveMusicValue();
    void SaveSoundValue();
    // Undo button (and keys): the board before the last move, through the mover.
    void OnUndoButtonClick();
    // Pause panel's "?": the tutorial panel again, over the board, until "Got it".
    void OnHowToPlayButtonClick();
    // Hint button (and key H): the first press shows the hinted move, the second makes it.
    void OnHintButtonClick();

    // Par and hints, worked out in the background and taken in once a frame.
    void Update() override;
    double SecondsToNextChange() const override;
    // The length of the shortest solution found from the dealt board; none while unknown.
    std::optional<int32_t> par() const { return hintPlan.par(); }
    // The first move of the best solution known from the board now on screen, while play is
    // active; none while it is being worked out.
    std::optional<rules::Move> hint() const;
    // The hint is known and the board can be worked now.
    bool CanHint() const;
    // First press: shows the hint (counted as used). Second: makes the hinted move through the
    // mover, as a drag would. False (and nothing) when not allowed now.
    bool Hint();
    bool hintShown() const { return hintShown_; }
    int32_t hintsUsed() const { return hintsUsed_; }
    // Stars of the completed level, one to three, against par; none before completion or
    // without a par.
    std::optional<int32_t> stars() const { return stars_; }
    // Works out the search in progress at once, as if its answer had come (tests and tools).
    void FinishHintSearchForTests();

    // Undo and redo. Each restores the board of a state in the session's history, shown through
    // the mover as the shift it amounts to (glide, slide sound, both events) and judged at its
    // end like any move, unlimited within one board; a new shift forgets what could be redone,
    // and every level set-up forgets both. False (and nothing) when not allowed now.
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    std::size_t undoDepth() const { return session().undoDepth(); }
    std::size_t redoDepth() const { return session().redoDepth(); }
    // Moves made on this board: a shift adds one, an undo takes one off, a redo adds one.
    int32_t moveCount() const { return session().moves(); }
    // This level's board was taken up from the last launch rather than dealt: until the next
    // level set-up.
    bool resumed() const { return resumed_; }

    // The game in play: the level, its words and board, the history. Made at the first use,
    // drawing from Config's and Util's sources and storing through Pref.
    Session& session() const;

    // The board's model: the session's state, and the mover's moves made on it.
    const rules::LevelState& state() const override { return session().state(); }
    void ApplyShift(const rules::Move& move) override;
    // Whether the player can work the board now: play is active and no panel or card of any
    // kind lies over it. The mover may still be busy.
    bool BoardOpen() const;
    // Enter or Space: presses the primary button of the topmost of the scene's panels ("Got
    // it", Next, Resume). False, and nothing happens, when none is shown or a card of another
    // kind (an advertisement, the review card) lies on top: that card takes the key itself.
    bool PressPrimaryButton();

    // --- The daily board (MainDaily.cpp) ---
    // The day whose board is in play, taken from the menu's choice at Start; none: the levels.
    const std::optional<rules::CalendarDate>& dailyDate() const { return dailyDate_; }
    // This play's result once the daily board is complete, counted or not.
    const std::optional<DailyResult>& dailyResult() const { return dailyResult_; }
    // What Share hands on; empty until the daily board is complete.
    const std::string& shareText() const { return shareText_; }
    void OnShareButtonClick();

    // Waits one second, then shows the level-complete panel. Not started here.
    engine::Routine levelCompleteAnimation();

  private:
    friend class MainTesting;

    void InitializeLevel();
    void UpdateMoveCount();
    void UpdatePar();
    // At completion: par, stars and the panel's line.
    void JudgeAgainstPar();
    // Shows the restored state one step back (`undo`) or forward through the mover.
    bool Restore(bool undo);
    // What a press at the board's centre would land on.
    enum class Cover { Nothing, OwnPanel, OtherCard };
    Cover WhatCoversTheBoard() const;
    void InitLevelWords(const std::shared_ptr<LevelParams>& currentLevelParams);
    void UpdateLevelText(int32_t level);

    // Letter deal.
    std::vector<std::string> GetLevelLetters(
        const std::shared_ptr<LevelParams>& currentLevelParams);
    bool IsWordSolved(const std::vector<std::string>& letters) const;

    // Word matching.
    bool IsLevelComplete();
    // Tiles from the state's marks, labels from the found words.
    void ShowVerdict(const std::vector<std::string>& foundWords);
    void UpdateLevelWordsColor(const std::vector<std::string>& correctWords);

    // Interstitial pacing.
    void ShowInterstitial();

    // Store review prompt.
    engine::Routine InitReviewInfo();
    engine::Routine LaunchReviewFlow();

    // The daily board at set-up; the totals, and the daily result, at completion.
    std::optional<Session::GivenDeal> DailyDeal() const;
    void RecordCompletion();

    mutable PrefLevelStore levelStore;
    mutable std::unique_ptr<Session> session_;

    // While Start moves the sliders to the stored volumes, the slider handlers must not write a
    // clamped copy back over a stored value the slider cannot show.
    engine::SliderPlacement sliderPlacement;
    enum class Replay { None, Undo, Redo };
    Replay replaying = Replay::None;  // what the shift now in the mover is
    // The tutorial panel is showing again from the pause panel: "Got it" only hides it.
    bool tutorialAgain = false;
    MoveEvent::Token initMoveToken = 0;
    MoveEvent::Token finishMoveToken = 0;
    bool subscribed = false;

    // Set by the scene's start for its first set-up only; Next and Restart deal anew.
    bool resumeAtSetUp = false;
    bool resumed_ = false;
    HintPlan hintPlan;
    bool hintShown_ = false;
    int32_t hintsUsed_ = 0;
    std::optional<int32_t> stars_;

    std::optional<rules::CalendarDate> dailyDate_;
    bool dailyWasToday_ = false;  // when the scene started: a board finished past midnight counts
    std::optional<DailyResult> dailyResult_;
    std::string shareText_;
};

}  // namespace wordloop
