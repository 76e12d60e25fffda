// The automated player against the whole application: from a fresh install through the menu
// and the tutorial, then level after level, only through pointer input.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

#include "content/testing/ContentTesting.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/sqlite/SqlitePrefs.h"
#include "solver/SampleLevels.h"
#include "tests/player/AutoPlayer.h"
#include "tests/player/InProcessGame.h"
#include "tests/player/PipedGame.h"
#include "tests/player/TempDir.h"

namespace wordloop::player {
namespace {

// Moves per level, by the bands in which the level's word lengths change.
class MoveTally {
  public:
    void Add(int32_t level, int moves) {
        Band& b = bands_[BandOf(level)];
        b.levels += 1;
        b.moves += moves;
        b.worst = std::max(b.worst, moves);
    }
    void Print() const {
        for (const auto& [band, b] : bands_) {
            std::printf("levels %-8s %3d levels, %5.1f moves on average, %3d at most\n",
                        SampleLevels::Bands().at(band).Name().c_str(), b.levels,
                        static_cast<double>(b.moves) / b.levels, b.worst);
        }
    }

  private:
    struct Band {
        int levels = 0;
        int moves = 0;
        int worst = 0;
    };
    static std::size_t BandOf(int32_t level) {
        const auto& bands = SampleLevels::Bands();
        for (std::size_t i = 0; i < bands.size(); ++i) {
            if (level >= bands[i].firstLevel &&
                (bands[i].lastLevel == 0 || level <= bands[i].lastLevel)) {
                return i;
            }
        }
        return bands.size() - 1;
    }
    std::map<std::size_t, Band> bands_;
};

class AutomatedPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ContentTesting::Reset();
        // Known deals, so that a failure can be replayed; the real executable deals freely.
        ContentTesting::WordRandom().SeedForTests(150);
        ContentTesting::LetterRandom().SeedForTests(151);
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    TempDir dir_{"player"};
};

TEST_F(AutomatedPlayerTest, FreshInstallPlaysLevels1To150) {
    const std::string prefsPath = dir_.File("prefs.sqlite3");
    const auto started = std::chrono::steady_clock::now();
    MoveTally tally;
    {
        InProcessGame game(engine::OpenSqlitePrefs(prefsPath));
        AutoPlayer player(game);
        try {
            player.EnterGame(/*freshInstall=*/true);
            player.PlayThrough(150, [&](int32_t level, int moves) { tally.Add(level, moves); });
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        EXPECT_EQ(player.view().level, 151);
        // Next was pressed 150 times: an interstitial at every fourth, the review card once.
        EXPECT_EQ(player.interstitialsClosed(), 150 / 4);
        EXPECT_EQ(player.reviewCardsClosed(), 1);
        EXPECT_EQ(player.view().reviewLaunches, 1);
        EXPECT_EQ(player.view().prefs.interstCounter, 150 % 4);
        EXPECT_TRUE(player.unexpectedLog().empty()) << player.unexpectedLog().front();
    }
    // What the next launch finds.
    const std::unique_ptr<engine::PrefsStore> store = engine::OpenSqlitePrefs(prefsPath);
    EXPECT_EQ(store->GetInt("level", 1), 151);
    EXPECT_EQ(store->GetInt("tutorial_completed", 0), 1);
    EXPECT_EQ(store->GetInt("interst_counter", 0), 150 % 4);
    tally.Print();
    std::printf("150 levels in %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

// The real executable through its automation interface: the same player over a pipe, an
// orderly quit from the pause panel, and the next launch going on where the first stopped.
TEST_F(AutomatedPlayerTest, RealExecutableResumesAfterQuit) {
    const std::string prefsPath = dir_.File("prefs.sqlite3");
    {
        PipedGame game(WORDLOOP_EXE, prefsPath, dir_.File("first.stderr"));
        AutoPlayer player(game);
        try {
            player.EnterGame(/*freshInstall=*/true);
            player.PlayThrough(14);
        } catch (const std::exception& e) {
            FAIL() << e.what() << "\n" << game.StderrText();
        }
        EXPECT_EQ(player.reviewCardsClosed(), 1);
        EXPECT_EQ(player.interstitialsClosed(), 3);
        game.Run("tap PauseButton");
        game.Run("wait 0.3");
        game.Run("tap QuitButton");
        EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
    }
    PipedGame game(WORDLOOP_EXE, prefsPath, dir_.File("second.stderr"));
    AutoPlayer player(game);
    try {
        player.EnterGame(/*freshInstall=*/false);
        EXPECT_EQ(player.view().level, 15);
        EXPECT_EQ(player.view().prefs.interstCounter, 14 % 4);
        player.PlayThrough(16);
    } catch (const std::exception& e) {
        FAIL() << e.what() << "\n" << game.StderrText();
    }
    // Two more Nexts from a stored counter of 2: the fourth shows an interstitial.
    EXPECT_EQ(player.interstitialsClosed(), 1);
    EXPECT_EQ(player.view().reviewLaunches, 0);
    EXPECT_EQ(game.CloseAndWait(std::chrono::seconds(30)), 0) << game.StderrText();
}

}  // namespace
}  // namespace wordloop::player
