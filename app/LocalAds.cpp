#include "app/LocalAds.h"

#include <cmath>
#include <memory>
#include <string>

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

// The card's own behaviour: the close button only works after the delay, and closing makes
// the next advertisement ready a second later. The button itself always takes the tap and the
// delay is checked when it clicks: input comes before the frame's ticks, so a flag set in a
// tick would refuse the first tap at two seconds.
class HouseAdCard : public engine::Component, public engine::KeyTarget {
  public:
    HouseAdCard(std::shared_ptr<LocalAdsService::State> state, double shownAt)
        : state_(std::move(state)), shownAt_(shownAt), lastTime_(shownAt) {}

    engine::Text* closeLabel = nullptr;

    void Update() override {
        lastTime_ = engine::Clock::gameSeconds();
        closeLabel->text = CanClose() ? "Close" : "Close in " + std::to_string(SecondsLeft());
    }

    // The countdown's label changes on each whole second until the card can close.
    double SecondsToNextChange() const override {
        const double left =
            LocalAdsService::kCloseDelaySeconds - (engine::Clock::gameSeconds() - shownAt_);
        if (CanClose() || left <= 0.0) {
            return kNever;
        }
        const double toWhole = left - std::floor(left);
        return toWhole > 1e-9 ? toWhole : 1.0;
    }

    void Close() {
        if (!CanClose() || !state_->showing) {
            return;
        }
        Finish(engine::Clock::gameSeconds());
        SceneObject::Destroy(object());
    }

    // Enter and Space press the close button; the card takes them even before it can close,
    // since nothing under it may act on them.
    bool OnKey(const engine::KeyPress& press) override {
        if (press.key != engine::Key::Enter && press.key != engine::Key::Space) {
            return false;
        }
        Close();
        return true;
    }

    void OnDestroyed() override {
        // Removed some other way (the engine shutting down): never leave the service stuck.
        if (state_->showing) {
            Finish(lastTime_);
        }
    }

  private:
    bool CanClose() const {
        return engine::Clock::gameSeconds() - shownAt_ >=
               LocalAdsService::kCloseDelaySeconds - 1e-9;
    }
    int SecondsLeft() const {
        const double left = LocalAdsService::kCloseDelaySeconds - (lastTime_ - shownAt_);
        // Whole seconds, rounded up: "Close in 2" from the moment the card is up.
        return left <= 0.0 ? 0 : static_cast<int>(std::ceil(left - 1e-9));
    }
    void Finish(double now) {
        state_->showing = false;
        state_->readyAt = now + LocalAdsService::kReadyDelaySeconds;
    }

    std::shared_ptr<LocalAdsService::State> state_;
    double shownAt_;
    double lastTime_;
};

void BuildCard(SceneObject& root, HouseAdCard& behaviour) {
    root.sortOrder = LocalAdsService::kSortOrder;
    root.transform().Stretch();
    // The whole screen takes the pointer, so nothing below can be pressed while the card is up.
    auto& backdrop = AddImage(root, wordloop::theme::Background());
    backdrop.takesInput = true;

    SceneObject& card = root.CreateChild("InterstitialCard");
    card.transform().extraSize = {880, 1180};
    AddImage(card, wordloop::theme::PanelCard());

    AddLabel(card, "InterstitialTitle", "WORDLOOP", 120, wordloop::theme::TitleText(), {0, 380},
             {800, 160});
    AddLabel(card, "InterstitialText", "Shift the rows, spell the words.", 48,
             wordloop::theme::PanelText(), {0, 200}, {800, 80});
    AddLabel(card, "InterstitialSubtext", "New words every level, forever.", 40,
             wordloop::theme::CaptionText(), {0, 120}, {800, 70});

    // A little row of tiles as the card's picture.
    const std::string word = "LOOP";
    for (std::size_t i = 0; i < word.size(); ++i) {
        SceneObject& tile = card.CreateChild("InterstitialTile" + std::to_string(i + 1));
        tile.transform().extraSize = {150, 150};
        tile.transform().SetOffset({-255.0f + 170.0f * static_cast<float>(i), -110});
        AddImage(tile, i % 2 == 0 ? wordloop::theme::TileCorrect() : wordloop::theme::TileDefault())
            .takesInput = false;
        AddLabel(tile, "Letter", word.substr(i, 1), 90, wordloop::theme::TileLetter(), {0, 0},
                 {150, 150});
    }

    SceneObject& close = card.CreateChild("InterstitialCloseButton");
    close.transform().extraSize = {520, 140};
    close.transform().SetOffset({0, -430});
    AddImage(close, wordloop::theme::ButtonPrimary());
    auto& button = close.Add<engine::Button>();
    auto& label = AddLabel(close, "Label", "Close in 2", 56, wordloop::theme::ButtonText(), {0, 0},
                           {520, 140});
    button.onClick.Subscribe([&behaviour] { behaviour.Close(); });
    behaviour.closeLabel = &label;
}

}  // namespace

LocalAdsService::LocalAdsService() : state_(std::make_shared<State>()) {}

void LocalAdsService::Initialize(const std::string& gameId, bool testMode) {
    ++state_->initializeCalls;
    gameId_ = gameId;
    testMode_ = testMode;
    // A second initialisation (every start of the game scene) keeps what is already loading.
    if (!state_->initialized) {
        state_->initialized = true;
        state_->readyAt = engine::Clock::gameSeconds() + kReadyDelaySeconds;
    }
}

bool LocalAdsService::IsReady(const std::string& placementId) {
    return placementId == kPlacement && state_->initialized && !state_->showing &&
           engine::Clock::gameSeconds() >= state_->readyAt - 1e-9;
}

void LocalAdsService::Show() {
    if (!IsReady(kPlacement)) {
        return;
    }
    state_->showing = true;
    ++state_->shows;
    SceneObject& root = engine::Engine::Get().scene().CreateObject("_HouseInterstitial");
    SceneObject::KeepAcrossScenes(root);
    auto& behaviour = root.Add<HouseAdCard>(state_, engine::Clock::gameSeconds());
    BuildCard(root, behaviour);
}

}  // namespace wordloop
