/*
 * Runs the game scene: it wires up sound, labels and panels, sets up boards and answers the
 * mover's events. Start settles whether a daily board is in play and loads the level before
 * InitializeLevel resumes or deals a board through the session. The session holds the state and
 * history of play; ApplyShift passes moves to it and ProcessFinishedMove has it judge the result.
 * Undo and redo are shown as ordinary shifts, with replaying telling ApplyShift to step the
 * history instead of adding to it.
 */
#include "gameplay/Main.h"

#include <stdexcept>
#include <utility>

#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Piece.h"
#include "content/Config.h"
#include "content/GameState.h"
#include "content/Util.h"
#include "gameplay/MainContent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "rules/MoveBetween.h"
#include "rules/Readability.h"
#include "services/Ads.h"
#include "services/DailyPlay.h"
#include "services/Look.h"
#include "services/PlatformServices.h"
#include "services/Pref.h"

namespace wordloop {

using main_content::kReviewPrefetchLevel;
using main_content::RequireAssigned;
using main_content::RequirePanel;

namespace {

constexpr float kLevelCompleteDelaySeconds = 1.0f;

// Being a function-local static, the slot is ready at its first use whatever the order of static
// initialisation. It is empty until a test sets it.
Main::DealOverride& DealOverrideSlot() {
    static Main::DealOverride slot;
    return slot;
}

// Throws with the object's name, so a label missing from the scene stops Start instead of failing
// at a later text change.
engine::Text& RequireText(engine::SceneObject& object) {
    engine::Text* text = object.FindHereOrFirstChild<engine::Text>();
    if (text == nullptr) {
        throw std::logic_error("object '" + object.name() + "' has no text label");
    }
    return *text;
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
    // Checked here because InitLevelWords uses the slots and labels without testing for null.
    for (engine::SceneObject* slot : wordBgObjs) {
        RequireAssigned(slot, "wordBgObjs");
    }
    for (engine::Text* label : wordTexts) {
        RequireAssigned(label, "wordTexts");
    }
    RequireAssigned(moveCountText, "moveCountText");
    RequireAssigned(levelCompleteMessage, "levelCompleteMessage");

    settings = Config::GetSettings();
    // The menu's choice holds for this scene only: the next Play plays the levels again.
    dailyDate_ = DailyPlay::Chosen();
    // Worked out once and stored, so midnight passing during play does not change the answer.
    dailyWasToday_ = dailyDate_ == DailyPlay::Today();
    DailyPlay::Choose(std::nullopt);
    // Must come before the session loads or resumes, so that a daily scene leaves the level's
    // saved board alone.
    levelStore.KeepBoards(!dailyDate_);
    session().LoadLevel();
    currentLevel = session().level();

    gameBoard = GameBoard::Instance;
    if (gameBoard == nullptr) {
        throw std::logic_error("the game scene has no board");
    }

    initMoveToken = Mover::initMoveEvent.Subscribe([this] { ProcessInitiatedMove(); });
    finishMoveToken = Mover::finishMoveEvent.Subscribe([this] { ProcessFinishedMove(); });
    // Set only after both subscriptions, so OnDestroyed does not use unset tokens if Start throws
    // earlier.
    subscribed = true;

    // The first set-up takes up the board the last launch left, when there is one.
    resumeAtSetUp = true;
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
    // The daily board stands apart from the levels: no review prompt, no interstitial.
    if (!dailyDate_ && !engine::App::insideAuthoringEditor() &&
        currentLevel == kReviewPrefetchLevel) {
        StartRoutine(InitReviewInfo());
    }
    if (!dailyDate_) {
        ShowInterstitial();
    }
    UpdateLevelText(currentLevel);
    // A replay left over from the previous board would make the first shift here step the history
    // instead of counting as a move.
    replaying = Replay::None;
    UpdateLevelWordsColor({});

    std::optional<Session::GivenDeal> given = DailyDeal();
    if (const DealOverride& dealOverride = DealOverrideSlot()) {
        // A forced deal replaces the daily one; an override that returns nothing leaves the given
        // deal as it was.
        if (std::optional<ForcedDeal> forced = dealOverride(currentLevel)) {
            given = Session::GivenDeal{std::move(forced->words), std::move(forced->letters)};
        }
    }
    // Tools may have set the level number here; the session deals that one.
    session().SetLevel(currentLevel);
    // The exchange clears the flag whether or not Resume succeeds, so later set-ups skip Resume
    // and go straight to a deal.
    resumed_ = std::exchange(resumeAtSetUp, false) && session().Resume();
    if (!resumed_) {
        session().SetUp(given);
    }
    currentLevelParams = session().params();
    GameState::SetLvlParams(currentLevelParams);

    gameBoard->Show(*this);
    UpdateMoveCount();
    InitLevelWords(currentLevelParams);
    if (resumed_) {
        // Has to follow InitLevelWords, because found words are matched against the label texts.
        ShowVerdict(session().state().MarkedWords());
    }
    // Par is the dealt board's; the hint follows from the board on screen at the next frame.
    hintPlan.Reset(session().dealt());
    hintShown_ = false;
    hintsUsed_ = 0;
    stars_.reset();
    UpdatePar();
}

Session& Main::session() const {
    // Made at the first call and then kept. RandomSource cannot be copied, so the session draws
    // from the same number sequences as Config and Util.
    if (session_ == nullptr) {
        session_ =
            std::make_unique<Session>(Config::Rnd(), Util::Rnd(), GameState::UsedWords, levelStore);
    }
    return *session_;
}

void Main::ApplyShift(const rules::Move& move) {
    // Any move, the hinted one too, takes the shown hint away.
    hintShown_ = false;
    // In a replay the passed move is not used: the session steps to a state it already keeps. Only
    // Shift adds a new move.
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

// The mover must be idle because the history takes a step only when the finished move is judged.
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
    // With no shift to show, the session is left untouched and the caller gets false.
    if (!step) {
        return false;
    }
    Piece* piece = gameBoard->GetCell(step->column, step->row).GetPiece();
    if (!Mover::instance->ShiftLine(piece, step->dir)) {
        return false;
    }
    // Set only once the mover has accepted the shift; after a refusal, the next ordinary move must
    // still go to Shift.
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
    // Clears every slot first, or a level with fewer words would keep old ones. With three words
    // and five slots, slots 0 to 2 show and 3 and 4 stay hidden; words beyond the last slot are
    // not shown.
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
    // Drops the first five characters of the daily text, as "abcdefgh" would become "fgh". A text
    // shorter than five characters would throw std::out_of_range.
    levelText->text = dailyDate_ ? dailyDate_->ToText().substr(5) : std::to_string(level);
}

std::vector<std::string> Main::GetLevelLetters(const std::shared_ptr<LevelParams>& levelParams) {
    // Fillers and shuffles draw from the letter source, as Util's operations do.
    return session().DealLetters(levelParams->words);
}

// True as soon as one of the level's words can be read, not only when all can; the log line is
// written just in that case.
bool Main::IsWordSolved(const std::vector<std::string>& letters) const {
    if (!rules::AnyWordReadable(letters, currentLevelParams->words)) {
        return false;
    }
    engine::Log::Line(" RESHUFFLE");
    return true;
}

bool Main::IsLevelComplete() {
    // The verdict is shown for incomplete boards too, so words found so far are marked after each
    // judged move.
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
        const Palette& colours = Look::Colours();
        text->SetRgba8(found ? colours.wordFound : colours.wordNotFound);
        text->outlineColor = engine::Color::From(colours.wordFoundOutline);
        text->outlineWidth = found ? kWordFoundOutlineWidth : 0.0f;
        // A null mark is allowed and skipped, but the array must have an entry for each label, as
        // at() throws past its end.
        if (engine::SceneObject* check = wordFoundMarks.at(i); check != nullptr) {
            check->SetShown(found);
        }
    };
    // Resets all slots first, so a word broken up by the latest move loses its colour and mark.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        mark(i, false);
    }
    for (const std::string& word : correctWords) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i]->text == word) {
                mark(i, true);
                // Only the first label with this text is marked; a word listed twice marks the
                // same slot again.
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
    if (!dailyDate_) {
        // The copy back matters: InitializeLevel hands currentLevel to the session, so an old
        // value would return it to the finished level. A daily board leaves the level number
        // alone.
        session().Advance();
        currentLevel = session().level();
    }
    JudgeAgainstPar();
    RecordCompletion();
    StartRoutine(levelCompleteAnimation());
}

engine::Routine Main::levelCompleteAnimation() {
    // The panel is looked up in the second step, after the one-second wait, not when the routine
    // is built. That step captures this, so the controller must still exist when it runs.
    return engine::Routine()
        .Then([] { return engine::Wait::Seconds(kLevelCompleteDelaySeconds); })
        .Then([this] {
            RequirePanel(levelCompleteAnimator, "levelCompleteAnimator").Show();
            return engine::Wait::Done();
        });
}

}  // namespace wordloop
