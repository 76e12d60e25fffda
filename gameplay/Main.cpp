#include "gameplay/Main.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "content/Config.h"
#include "content/GameState.h"
#include "content/Util.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "rules/MoveBetween.h"
#include "rules/Readability.h"
#include "rules/WordMatch.h"
#include "services/Ads.h"
#include "services/PlatformServices.h"
#include "services/Pref.h"

namespace wordloop {

namespace {

// The review prompt: information fetched while this level is set up, the flow launched when
// Next is pressed with the level already advanced to the following one.
constexpr int32_t kReviewPrefetchLevel = 13;
constexpr int32_t kReviewLaunchLevel = 14;

constexpr float kLevelCompleteDelaySeconds = 1.0f;
constexpr double kTutorialRemoveDelaySeconds = 5.0;

Main::DealOverride& DealOverrideSlot() {
    static Main::DealOverride slot;
    return slot;
}

// The scene content the controller cannot run without: a clear error instead of a crash.
template <class T>
T& RequireAssigned(T* content, const char* field) {
    if (content == nullptr) {
        throw std::logic_error(std::string("the game scene assigned nothing to Main::") + field);
    }
    return *content;
}

// A panel the scene must have assigned to the controller.
engine::Panel& RequirePanel(engine::Panel* panel, const char* field) {
    if (panel == nullptr) {
        throw std::logic_error(std::string("the game scene assigned no panel to Main::") + field);
    }
    return *panel;
}

engine::Text& RequireText(engine::SceneObject& object) {
    engine::Text* text = object.FindHereOrFirstChild<engine::Text>();
    if (text == nullptr) {
        throw std::logic_error("object '" + object.name() + "' has no text label");
    }
    return *text;
}

// The level-complete panel's line: how many moves the board took.
std::string CompletionMessage(int32_t moves) {
    return "Every word found in " + std::to_string(moves) + (moves == 1 ? " move!" : " moves!");
}

}  // namespace

void Main::SetDealOverrideForTests(DealOverride dealOverride) {
    DealOverrideSlot() = std::move(dealOverride);
}

void Main::Start() {
    musicSource = engine::SceneObject::FindShown("_SoundTheme");
    RequireAssigned(soundSource, "soundSource");

    const float musicValue = Pref::GetMusicValue();
    const float soundValue = Pref::GetSoundValue();

    RequireAssigned(musicSlider, "musicSlider");
    RequireAssigned(soundSlider, "soundSlider");

    sliderPlacement.Place(*musicSlider, musicValue);
    sliderPlacement.Place(*soundSlider, soundValue);

    if (!engine::App::insideAuthoringEditor()) {
        if (ReviewService* review = PlatformServices::RunningReview()) {
            reviewClient = review->CreateClient();
        }
    }

    if (Pref::GetTutorialCompleted()) {
        GameState::SetState(GameState::Active);
    } else {
        GameState::SetState(GameState::Tutorial);
        RequirePanel(tutorialAnimator, "tutorialAnimator").Show();
    }

    Ads::Initialize();

    audioSource = &object().Require<engine::SoundPlayer>();
    audioSource->SetVolume(Pref::GetSoundValue());

    levelText = &RequireText(RequireAssigned(levelValueObj, "levelValueObj"));
    for (engine::SceneObject* slot : wordBgObjs) {
        RequireAssigned(slot, "wordBgObjs");
    }
    for (engine::Text* label : wordTexts) {
        RequireAssigned(label, "wordTexts");
    }
    RequireAssigned(moveCountText, "moveCountText");
    RequireAssigned(levelCompleteMessage, "levelCompleteMessage");

    settings = Config::GetSettings();
    session().LoadLevel();
    currentLevel = session().level();

    gameBoard = GameBoard::Instance;
    if (gameBoard == nullptr) {
        throw std::logic_error("the game scene has no board");
    }

    initMoveToken = Mover::initMoveEvent.Subscribe([this] { ProcessInitiatedMove(); });
    finishMoveToken = Mover::finishMoveEvent.Subscribe([this] { ProcessFinishedMove(); });
    subscribed = true;

    InitializeLevel();
}

void Main::OnDestroyed() {
    // The mover's events outlive every scene: a subscription left behind would call a
    // controller that no longer exists.
    if (subscribed) {
        Mover::initMoveEvent.Unsubscribe(initMoveToken);
        Mover::finishMoveEvent.Unsubscribe(finishMoveToken);
        subscribed = false;
    }
}

void Main::InitializeLevel() {
    if (!engine::App::insideAuthoringEditor() && currentLevel == kReviewPrefetchLevel) {
        StartRoutine(InitReviewInfo());
    }
    ShowInterstitial();
    UpdateLevelText(currentLevel);
    replaying = Replay::None;
    UpdateLevelWordsColor({});

    std::optional<Session::GivenDeal> given;
    if (const DealOverride& dealOverride = DealOverrideSlot()) {
        if (std::optional<ForcedDeal> forced = dealOverride(currentLevel)) {
            given = Session::GivenDeal{std::move(forced->words), std::move(forced->letters)};
        }
    }
    // Tools may have set the level number here; the session deals that one.
    session().SetLevel(currentLevel);
    session().SetUp(given);
    currentLevelParams = session().params();
    GameState::SetLvlParams(currentLevelParams);

    gameBoard->Show(*this);
    UpdateMoveCount();
    InitLevelWords(currentLevelParams);
}

Session& Main::session() const {
    if (session_ == nullptr) {
        session_ =
            std::make_unique<Session>(Config::Rnd(), Util::Rnd(), GameState::UsedWords, levelStore);
    }
    return *session_;
}

void Main::ApplyShift(const rules::Move& move) {
    switch (replaying) {
        case Replay::Undo:
            session().Undo();
            break;
        case Replay::Redo:
            session().Redo();
            break;
        case Replay::None:
            session().Shift(move);
            break;
    }
}

void Main::UpdateMoveCount() {
    moveCountText->text = std::to_string(moveCount());
}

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

bool Main::CanUndo() const {
    return session().undoDepth() > 0 && MoverIdle() && BoardOpen();
}

bool Main::CanRedo() const {
    return session().redoDepth() > 0 && MoverIdle() && BoardOpen();
}

bool Main::Restore(bool undo) {
    // The session keeps whole states; the mover shows the step as the shift it amounts to, so
    // it glides, sounds and is followed like any other.
    const rules::LevelState* target = undo ? session().UndoTarget() : session().RedoTarget();
    if (target == nullptr) {
        return false;
    }
    const std::optional<rules::Move> step =
        rules::MoveBetween(session().state().grid(), target->grid());
    if (!step) {
        return false;
    }
    Piece* piece = gameBoard->GetCell(step->column, step->row).GetPiece();
    if (!Mover::instance->ShiftLine(piece, step->dir)) {
        return false;
    }
    replaying = undo ? Replay::Undo : Replay::Redo;
    return true;
}

bool Main::Undo() {
    return CanUndo() && Restore(true);
}

bool Main::Redo() {
    return CanRedo() && Restore(false);
}

void Main::OnUndoButtonClick() {
    Undo();
}

void Main::InitLevelWords(const std::shared_ptr<LevelParams>& levelParams) {
    const auto& bgs = wordBgObjs;
    const auto& texts = wordTexts;
    for (engine::SceneObject* bg : bgs) {
        bg->SetShown(false);
    }
    for (engine::Text* text : texts) {
        text->text.clear();
    }
    const std::vector<std::string>& words = levelParams->words;
    for (std::size_t i = 0; i < words.size() && i < bgs.size(); ++i) {
        bgs[i]->SetShown(true);
        texts[i]->text = words[i];
    }
}

void Main::UpdateLevelText(int32_t level) {
    levelText->text = std::to_string(level);
}

std::vector<std::string> Main::GetLevelLetters(const std::shared_ptr<LevelParams>& levelParams) {
    // Fillers and shuffles draw from the letter source, as Util's operations do.
    return session().DealLetters(levelParams->words);
}

bool Main::IsWordSolved(const std::vector<std::string>& letters) const {
    if (!rules::AnyWordReadable(letters, currentLevelParams->words)) {
        return false;
    }
    engine::Log::Line(" RESHUFFLE");
    return true;
}

bool Main::IsLevelComplete() {
    const rules::MatchResult result = session().Evaluate();
    ShowVerdict(result.foundWords);
    return result.complete;
}

void Main::ShowVerdict(const std::vector<std::string>& foundWords) {
    gameBoard->ShowMarks();
    UpdateLevelWordsColor(foundWords);
}

void Main::UpdateLevelWordsColor(const std::vector<std::string>& correctWords) {
    const auto& texts = wordTexts;
    const auto mark = [&](std::size_t i, bool found) {
        engine::Text* text = texts.at(i);
        text->SetRgba8(found ? kWordGreen : kWordGrey);
        text->outlineColor = engine::Color::From(kWordFoundOutline);
        text->outlineWidth = found ? kWordFoundOutlineWidth : 0.0f;
        if (engine::SceneObject* check = wordFoundMarks.at(i); check != nullptr) {
            check->SetShown(found);
        }
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        mark(i, false);
    }
    for (const std::string& word : correctWords) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i]->text == word) {
                mark(i, true);
                break;
            }
        }
    }
}

void Main::ProcessInitiatedMove() {
    audioSource->PlayOnce(pieceSlide);
}

void Main::ProcessFinishedMove() {
    replaying = Replay::None;
    const bool complete = IsLevelComplete();  // the history takes the step here
    UpdateMoveCount();
    if (!complete) {
        return;
    }
    GameState::SetState(GameState::NextAwait);
    audioSource->PlayOnce(winSound);
    session().Advance();
    currentLevel = session().level();
    levelCompleteMessage->text = CompletionMessage(moveCount());
    StartRoutine(levelCompleteAnimation());
}

engine::Routine Main::levelCompleteAnimation() {
    return engine::Routine()
        .Then([] { return engine::Wait::Seconds(kLevelCompleteDelaySeconds); })
        .Then([this] {
            RequirePanel(levelCompleteAnimator, "levelCompleteAnimator").Show();
            return engine::Wait::Done();
        });
}

void Main::OnNextButtonClick() {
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
        // Shown again from the pause panel: the stored flag and the play state stay as they are,
        // and the panel stays for the next time.
        tutorialAgain = false;
        if (tutorialAnimator != nullptr) {
            tutorialAnimator->Hide();
        }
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

void Main::ShowInterstitial() {
    const int32_t counter = Pref::GetInterstValue();
    const int32_t threshold = Config::GetSettings()->adInterstThreshold;
    if (counter >= threshold) {
        Ads::ShowInterstitial();
        Pref::ResetInterstCounter();
    }
}

engine::Routine Main::InitReviewInfo() {
    auto request = std::make_shared<std::shared_ptr<engine::PendingResult<ReviewInfoRef>>>();
    return engine::Routine()
        .Then([this, request] {
            if (reviewClient == nullptr) {
                return engine::Wait::Done();
            }
            *request = reviewClient->RequestReviewInfo();
            if (*request == nullptr) {
                return engine::Wait::Done();
            }
            return engine::Wait::For(*request);
        })
        .Then([this, request] {
            const auto& op = **request;
            if (op.error() == kReviewNoError) {
                reviewInfo = op.result().value_or(nullptr);
            }
            return engine::Wait::Done();
        });
}

engine::Routine Main::LaunchReviewFlow() {
    return engine::Routine()
        .Then([this] {
            if (reviewInfo == nullptr || reviewClient == nullptr) {
                return engine::Wait::Done();
            }
            auto launch = reviewClient->LaunchReviewFlow(reviewInfo);
            if (launch == nullptr) {
                return engine::Wait::Done();
            }
            return engine::Wait::For(std::move(launch));
        })
        .Then([this] {
            // Dropped whatever the outcome: the store decides whether it showed anything.
            reviewInfo.reset();
            return engine::Wait::Done();
        });
}

}  // namespace wordloop
