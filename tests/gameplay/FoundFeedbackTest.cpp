#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FoundFeedback.h"
#include "tests/gameplay/PlayFixture.h"

namespace wordloop::testing {
namespace {

using rules::Direction;

class FoundFeedbackTest : public PlayFixture {
  protected:
    void Start(float soundVolume = 0.6f) {
        SkipTutorial();
        StoreFloat("sound_value", soundVolume);
        ForceDeal({"CAT", "DOG"}, CatDogRows());
        Launch();
    }
    static FoundFeedback& feedback() { return Object("_FoundFeedback").Require<FoundFeedback>(); }
    static float LetterScale(int32_t x, int32_t y) {
        return TileAt(x, y).letterText->object().transform().scale.x;
    }
    static float LabelScale(int i) {
        return controller()
            .wordTexts.at(static_cast<std::size_t>(i - 1))
            ->object()
            .transform()
            .scale.x;
    }
    int Chimes() { return h().mixer().PlayCount("found"); }
    // The volumes the chime was played at, oldest first.
    std::vector<float> ChimeVolumes() {
        std::vector<float> volumes;
        for (const auto& play : h().mixer().plays()) {
            if (play.clip == "found") {
                volumes.push_back(play.volume);
            }
        }
        return volumes;
    }
    // Runs frames while the feedback animates, noting the largest scale each part reached.
    struct Peaks {
        std::vector<float> letters;  // [y * 6 + x]
        std::vector<float> labels;   // Word1 … Word6
    };
    Peaks RunThroughBeats() {
        Peaks p{std::vector<float>(48, 1.0f), std::vector<float>(6, 1.0f)};
        for (int frame = 0; frame < 120; ++frame) {
            for (int32_t y = 0; y < 8; ++y) {
                for (int32_t x = 0; x < 6; ++x) {
                    float& peak = p.letters[static_cast<std::size_t>(y * 6 + x)];
                    peak = std::max(peak, LetterScale(x, y));
                }
            }
            for (int i = 1; i <= 6; ++i) {
                float& peak = p.labels[static_cast<std::size_t>(i - 1)];
                peak = std::max(peak, LabelScale(i));
            }
            if (!feedback().animating()) {
                break;
            }
            h().Frames(1);
        }
        return p;
    }
};

// A found word chimes once at the sound volume, its label pops and the letters of its own tiles
// pulse; everything is back at its size once the beat is over, and play goes on unchanged.
TEST_F(FoundFeedbackTest, AFoundWordChimesPopsItsLabelAndPulsesItsTiles) {
    Start();
    Drag({0, 0, Direction::Right});  // CAT on row 0, DOG still to find
    EXPECT_EQ(Chimes(), 1);
    EXPECT_EQ(ChimeVolumes(), std::vector<float>{0.6f});
    EXPECT_EQ(WinSounds(), 0);
    EXPECT_FALSE(feedback().celebrating());
    const Peaks peaks = RunThroughBeats();
    EXPECT_FALSE(feedback().animating());
    EXPECT_GT(peaks.labels[0], 1.1f);
    EXPECT_EQ(peaks.labels[1], 1.0f);
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            const bool cat = y == 0 && x < 3;
            EXPECT_EQ(peaks.letters[static_cast<std::size_t>(y * 6 + x)] > 1.1f, cat)
                << x << ", " << y;
            EXPECT_EQ(LetterScale(x, y), 1.0f);
        }
    }
    EXPECT_EQ(LabelScale(1), 1.0f);
    EXPECT_TRUE(GameState::IsState(GameState::Active));
    EXPECT_EQ(Object("_FoundFeedback").Require<FoundFeedback>().SecondsToNextChange(),
              engine::Component::kNever);  // nothing keeps the frames running once still
}

// The shift that completes the level gets the win sound and a celebration instead of a chime:
// a wave over every tile and every label; the panel still comes one second after.
TEST_F(FoundFeedbackTest, TheCompletingShiftCelebratesInsteadOfChiming) {
    Start();
    Drag({0, 0, Direction::Right});
    RunThroughBeats();
    const int chimes = Chimes();
    Drag({0, 2, Direction::Right});  // DOG: complete
    EXPECT_EQ(Chimes(), chimes);
    EXPECT_EQ(WinSounds(), 1);
    EXPECT_TRUE(feedback().celebrating());
    EXPECT_FALSE(PanelShown(controller().levelCompleteAnimator));
    const Peaks peaks = RunThroughBeats();
    for (const float peak : peaks.letters) {
        EXPECT_GT(peak, 1.1f);
    }
    EXPECT_GT(peaks.labels[0], 1.1f);
    EXPECT_GT(peaks.labels[1], 1.1f);
    EXPECT_FALSE(PanelShown(controller().levelCompleteAnimator));  // over within the second
    ASSERT_TRUE(h().RunUntil([] { return PanelShown(controller().levelCompleteAnimator); }, 70));
}

// One shift that finds two words chimes once, and both their labels and tiles pulse.
TEST_F(FoundFeedbackTest, TwoWordsFoundByOneShiftChimeOnce) {
    Rows rows = ZRows();
    rows[0] = "CAZZZZ";
    rows[1] = "ZZTZZZ";
    rows[2] = "DOZZZZ";
    rows[3] = "ZZGZZZ";
    SkipTutorial();
    ForceDeal({"CAT", "DOG", "EEL"}, rows);
    Launch();
    Drag({2, 5, Direction::Up});  // column 2 up: CAT on row 0, DOG on row 2
    ASSERT_EQ(BoardRows()[2], "DOGZZZ");
    EXPECT_EQ(Chimes(), 1);
    const Peaks peaks = RunThroughBeats();
    EXPECT_GT(peaks.labels[0], 1.1f);
    EXPECT_GT(peaks.labels[1], 1.1f);
    EXPECT_EQ(peaks.labels[2], 1.0f);
    EXPECT_GT(peaks.letters[2 * 6 + 0], 1.1f);  // the D of DOG
}

// At sound volume 0 the chime is silent (and the browser does not vibrate for it).
TEST_F(FoundFeedbackTest, AtSoundVolumeZeroTheChimeIsSilent) {
    Start(0.0f);
    Drag({0, 0, Direction::Right});
    EXPECT_EQ(ChimeVolumes(), std::vector<float>{0.0f});
}

// Undoing a found word takes it back without a chime; redoing it finds it again, with one.
TEST_F(FoundFeedbackTest, OnlyAWordFoundAnewChimes) {
    Start();
    Drag({0, 0, Direction::Right});
    Drag({4, 5, Direction::Up});  // CAT stays found: no second chime
    EXPECT_EQ(Chimes(), 1);
    KeyAndSettle("Ctrl+Z");
    KeyAndSettle("Ctrl+Z");
    EXPECT_EQ(Chimes(), 1);
    KeyAndSettle("Ctrl+Y");
    EXPECT_EQ(Chimes(), 2);
}

// A restart in the middle of a pulse: the old tiles go with their board, the new board stands
// still at its size, and its first found word chimes as before.
TEST_F(FoundFeedbackTest, ARestartMidPulseLeavesTheNewBoardStill) {
    Start();
    Drag({0, 0, Direction::Right});
    h().Frames(3);
    ASSERT_TRUE(feedback().animating());
    Tap("PauseButton");
    SettlePanels();
    Tap("RestartButton");
    SettlePanels();
    RunThroughBeats();
    EXPECT_FALSE(feedback().animating());
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 6; ++x) {
            EXPECT_EQ(LetterScale(x, y), 1.0f) << x << ", " << y;
        }
    }
    EXPECT_EQ(LabelScale(1), 1.0f);
    Drag({0, 0, Direction::Right});
    EXPECT_EQ(Chimes(), 2);
}

}  // namespace
}  // namespace wordloop::testing
