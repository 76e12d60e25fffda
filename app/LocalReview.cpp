#include "app/LocalReview.h"

#include <string>
#include <utility>

#include "app/SceneParts.h"
#include "app/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Keys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"

namespace wordloop {
namespace {

using engine::SceneObject;
using engine::Vec2;
using scene_parts::AddImage;
using scene_parts::AddLabel;
using State = LocalReviewService::State;

// The card's stars and its button: at least 44 CSS px on a phone 390 px wide.
constexpr float kStarSize = 130.0f;

class LocalReviewInfo : public ReviewInfo {};

// Another card (the house advertisement) is on screen.
bool AnotherCardShown() {
    return SceneObject::FindShown("_HouseInterstitial") != nullptr;
}

// Completes the operations that must not complete in the frame that started them, and keeps the
// card out of sight while the advertisement is up (it may come in the very call that launched
// the card: Next launches the review, then sets up the level that shows it).
class ReviewTicker : public engine::Component {
  public:
    explicit ReviewTicker(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void OnCreated() override { state_->tickerAlive = true; }
    void OnDestroyed() override { state_->tickerAlive = false; }

    // Operations complete in a later frame, so frames must come while any is pending.
    double SecondsToNextChange() const override {
        return state_->pendingRequests.empty() && state_->pendingFailures.empty() ? kNever : 0.0;
    }

    void Update() override {
        if (state_->prompt != nullptr) {
            state_->prompt->SetShown(!AnotherCardShown());
        }
        const int64_t now = engine::Clock::frameNumber();
        auto& requests = state_->pendingRequests;
        for (auto it = requests.begin(); it != requests.end();) {
            if (it->frame < now) {
                it->operation->Complete(kReviewNoError,
                                        ReviewInfoRef(std::make_shared<LocalReviewInfo>()));
                it = requests.erase(it);
            } else {
                ++it;
            }
        }
        auto& failures = state_->pendingFailures;
        for (auto it = failures.begin(); it != failures.end();) {
            if (it->frame < now) {
                it->operation->Complete(LocalReviewService::kErrorInvalidInfo);
                it = failures.erase(it);
            } else {
                ++it;
            }
        }
    }

  private:
    std::shared_ptr<State> state_;
};

void EnsureTicker(const std::shared_ptr<State>& state) {
    if (state->tickerAlive) {
        return;
    }
    SceneObject& object = engine::Engine::Get().scene().CreateObject("_LocalReviewService");
    SceneObject::KeepAcrossScenes(object);
    object.Add<ReviewTicker>(state);
}

// The prompt card: any star or "Not now" dismisses it, which completes the launch.
class ReviewCard : public engine::Component, public engine::KeyTarget {
  public:
    ReviewCard(std::shared_ptr<State> state,
               std::shared_ptr<engine::PendingResult<NoResult>> operation)
        : state_(std::move(state)), operation_(std::move(operation)) {}

    void Dismiss() {
        if (Finish()) {
            SceneObject::Destroy(object());
        }
    }
    void OnDestroyed() override {
        state_->prompt = nullptr;
        Finish();
    }
    // Enter and Space answer "Not now".
    bool OnKey(const engine::KeyPress& press) override {
        if (press.key != engine::Key::Enter && press.key != engine::Key::Space) {
            return false;
        }
        Dismiss();
        return true;
    }

  private:
    bool Finish() {
        if (operation_->done()) {
            return false;
        }
        state_->showing = false;
        operation_->Complete(kReviewNoError);
        return true;
    }

    std::shared_ptr<State> state_;
    std::shared_ptr<engine::PendingResult<NoResult>> operation_;
};

void BuildCard(SceneObject& root, ReviewCard& card) {
    root.sortOrder = LocalReviewService::kSortOrder;
    root.transform().Stretch();
    // The dim layer takes the pointer: the game waits behind the prompt.
    AddImage(root, wordloop::theme::PanelDim()).takesInput = true;

    SceneObject& box = root.CreateChild("ReviewCard");
    box.transform().extraSize = {860, 620};
    AddImage(box, wordloop::theme::PanelCard());
    AddLabel(box, "ReviewTitle", "Enjoying Wordloop?", 64, wordloop::theme::PanelText(), {0, 200},
             {800, 100});
    AddLabel(box, "ReviewText", "Tap a star to rate it.", 40, wordloop::theme::CaptionText(),
             {0, 110}, {800, 70});

    for (int i = 0; i < 5; ++i) {
        SceneObject& star = box.CreateChild("ReviewStar" + std::to_string(i + 1));
        star.transform().extraSize = {kStarSize, kStarSize};
        star.transform().SetOffset({-280.0f + 140.0f * static_cast<float>(i), -20});
        AddImage(star, wordloop::theme::Star());
        star.Add<engine::Button>().onClick.Subscribe([&card] { card.Dismiss(); });
    }

    SceneObject& close = box.CreateChild("ReviewCloseButton");
    close.transform().extraSize = {420, kStarSize};
    close.transform().SetOffset({0, -200});
    AddImage(close, wordloop::theme::ButtonSecondary());
    close.Add<engine::Button>().onClick.Subscribe([&card] { card.Dismiss(); });
    AddLabel(close, "Label", "Not now", 48, wordloop::theme::PanelText(), {0, 0}, {420, kStarSize});
}

class LocalReviewClient : public ReviewClient {
  public:
    explicit LocalReviewClient(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<engine::PendingResult<ReviewInfoRef>> RequestReviewInfo() override {
        ++state_->requests;
        auto operation = std::make_shared<engine::PendingResult<ReviewInfoRef>>();
        EnsureTicker(state_);
        state_->pendingRequests.push_back({operation, engine::Clock::frameNumber()});
        return operation;
    }

    std::shared_ptr<engine::PendingResult<NoResult>> LaunchReviewFlow(ReviewInfoRef info) override {
        ++state_->launches;
        auto operation = std::make_shared<engine::PendingResult<NoResult>>();
        // Only information this service handed out can launch the flow, and one card at a time.
        if (dynamic_cast<const LocalReviewInfo*>(info.get()) == nullptr || state_->showing) {
            EnsureTicker(state_);
            state_->pendingFailures.push_back({operation, engine::Clock::frameNumber()});
            return operation;
        }
        state_->showing = true;
        SceneObject& root = engine::Engine::Get().scene().CreateObject("_ReviewPrompt");
        SceneObject::KeepAcrossScenes(root);
        auto& card = root.Add<ReviewCard>(state_, operation);
        BuildCard(root, card);
        state_->prompt = &root;
        EnsureTicker(state_);
        return operation;
    }

  private:
    std::shared_ptr<State> state_;
};

}  // namespace

LocalReviewService::LocalReviewService() : state_(std::make_shared<State>()) {}

bool LocalReviewService::showing() const {
    return state_->showing && (state_->prompt == nullptr || state_->prompt->shownSelf());
}

std::unique_ptr<ReviewClient> LocalReviewService::CreateClient() {
    return std::make_unique<LocalReviewClient>(state_);
}

}  // namespace wordloop
