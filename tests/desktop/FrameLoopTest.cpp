// The desktop's main loop on the real scenes with a fake clock: frames at the cap while
// anything moves (a slow decorative swing at its own lower rate), a rest until input or the next
// due time otherwise.
#include "platform/sdl/FrameLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "board/Piece.h"
#include "platform/engine/Clock.h"
#include "shell/PieceRotator.h"
#include "tests/desktop/SceneFixture.h"

namespace wordloop::desktop_test {
namespace {

using engine::PointerAction;
using engine::Vec2;
using engine::sdl::FrameLoop;
using engine::sdl::FramePacer;

constexpr double kPeriod = 1.0 / 60.0;

// A clock that only moves when the loop sleeps or waits, and input that arrives at set times.
class FakeHost : public engine::sdl::LoopHost {
  public:
    explicit FakeHost(engine::Engine& engine) : engine_(engine) {}

    struct Input {
        double at;
        PointerAction action;
        Vec2 where;
    };

    double Now() override { return now; }
    bool Pump() override {
        while (!inputs.empty() && inputs.front().at <= now) {
            engine_.QueuePointer(inputs.front().action, inputs.front().where);
            inputs.pop_front();
        }
        return now < end;
    }
    void Sleep(double seconds) override {
        if (seconds > 0.0) {
            now += seconds;
        }
    }
    void WaitForInput(double seconds) override {
        ++waits;
        double wake = now + seconds;
        if (!inputs.empty()) {
            wake = std::min(wake, std::max(now, inputs.front().at));
        }
        now = std::isinf(wake) ? end : wake;
    }
    bool OwesFrames() override { return owedFrames > 0 && owedFrames-- > 0; }
    // Input `after` seconds from now.
    void At(double after, PointerAction action, Vec2 where) {
        inputs.push_back({now + after, action, where});
    }

    double now = 1000.0;
    double end = 0.0;  // Pump() says the window closed from this time on
    int waits = 0;
    int owedFrames = 0;  // frames the window still wants although nothing changes
    std::deque<Input> inputs;

  private:
    engine::Engine& engine_;
};

class Loop : public SceneFixture {
  protected:
    // As the desktop's window does, the loop's front end sleeps while the picture is still.
    Loop() { harness.frontEnd().SetRestsWhenStill(true); }
    // Runs the loop for `seconds` of the fake clock; returns the frames it drew.
    int64_t RunFor(double seconds) {
        const int64_t before = loop.frames();
        host.end = host.now + seconds;
        loop.Run();
        return loop.frames() - before;
    }
    void EnterLevel() {
        EnterGame();
        Tap("GotItButton");
        RunFor(6.0);  // whatever the set-up started comes to rest (the tutorial is removed)
    }
    Vec2 PointOf(const std::string& name) { return harness.ScreenPointOf(Get(name)); }
    const std::string& LetterAt(int x, int y) {
        return Get("Piece [" + std::to_string(x) + ", " + std::to_string(y) + "]")
            .Require<Piece>()
            .letter;
    }

    FakeHost host{harness.engine()};
    FramePacer pacer;
    FrameLoop loop{harness.engine(), host, pacer};
};

TEST_F(Loop, ALevelLeftOnScreenDrawsNothingAndWakesForNothing) {
    EnterLevel();
    const int waits = host.waits;
    // One frame when the run begins; then a single wait that only input could end.
    EXPECT_LE(RunFor(10.0), 1);
    EXPECT_LE(host.waits - waits, 1);
}

TEST_F(Loop, FramesTheWindowStillOwesAreDrawnBeforeTheLoopRests) {
    // A fullscreen switch asks for whole frames for a while: a still level must not rest on
    // the first of them and leave the rest to some later input.
    EnterLevel();
    host.owedFrames = 30;
    const int waits = host.waits;
    EXPECT_GE(RunFor(10.0), 30);
    EXPECT_EQ(host.owedFrames, 0);
    EXPECT_LE(host.waits - waits, 1);
}

TEST_F(Loop, TheMenusSwingingTitleStepsAtItsOwnRateAndRestsBetween) {
    // Each step of the swing is one changed frame and one that finds nothing new, then a rest
    // until the next step is due.
    const int64_t frames = RunFor(2.0);
    const double steps = 2.0 * wordloop::PieceRotator::kStepsPerSecond;
    EXPECT_GE(frames, static_cast<int64_t>(2 * steps * 0.9));
    EXPECT_LE(frames, static_cast<int64_t>(2 * steps * 1.1) + 1);
    EXPECT_GE(host.waits, static_cast<int>(steps * 0.9));
    EXPECT_LE(host.waits, static_cast<int>(steps * 1.1) + 1);
}

TEST_F(Loop, ADragGlidesAtTheCapThenRests) {
    EnterLevel();
    const std::string moved = LetterAt(2, 0);
    const Vec2 from = PointOf("Piece [2, 0]");
    host.At(0.1, PointerAction::Press, from);
    host.At(0.15, PointerAction::Move, from + Vec2{80, 0});
    host.At(0.2, PointerAction::Release, from + Vec2{80, 0});
    const int waits = host.waits;
    const int64_t frames = RunFor(3.0);
    EXPECT_EQ(LetterAt(3, 0), moved);
    // Three inputs and the glide (about half a second at most), not three seconds of frames.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 45);
    EXPECT_GE(host.waits - waits, 1);
    EXPECT_EQ(harness.engine().SecondsUntilDue(), engine::Component::kNever);
}

TEST_F(Loop, APanelSlidesInAtTheCapThenRests) {
    EnterLevel();
    const Vec2 pause = PointOf("PauseButton");
    host.At(0.5, PointerAction::Press, pause);
    host.At(0.55, PointerAction::Release, pause);
    const int64_t frames = RunFor(2.0);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(Get("PausePanel").Require<engine::Panel>().progress(), 1.0f);
    EXPECT_GE(frames, 15);  // a quarter of a second of slide
    EXPECT_LE(frames, 25);
}

TEST_F(Loop, GameTimeKeepsUpWithTheClockAcrossARest) {
    EnterLevel();
    const Vec2 spot = PointOf("LevelValue");
    // A pointer move wakes one frame at its time; between the two lies a rest of 4 s.
    const auto frameAt = [&](double after) {
        host.At(after, PointerAction::Move, spot);
        const double wall = host.now + after;
        RunFor(after + 0.5);
        return std::pair{wall, engine::Clock::gameSeconds()};
    };
    const auto [wall0, game0] = frameAt(0.5);
    const auto [wall1, game1] = frameAt(4.0);
    EXPECT_NEAR(game1 - game0, wall1 - wall0, 1e-6);
}

// Runs a hook in its first frame tick: code that runs inside a frame, as the game's does.
class FirstTick : public engine::Component {
  public:
    std::function<void()> hook;
    void Update() override {
        if (hook) {
            const auto h = std::move(hook);
            hook = nullptr;
            h();
        }
    }
};

TEST_F(Loop, ATimedWaitEndsOnTimeWithoutFramesBetween) {
    EnterLevel();
    double start = -1.0;
    double resumedAfter = -1.0;
    auto& tick = harness.engine().scene().CreateObject("Timer").Add<FirstTick>();
    tick.hook = [&] {
        start = host.now;
        tick.StartRoutine(
            engine::Routine().Then([] { return engine::Wait::Seconds(1.5); }).Then([&] {
                resumedAfter = host.now - start;
                return engine::Wait::Done();
            }));
    };
    const int64_t frames = RunFor(3.0);
    EXPECT_GE(resumedAfter, 1.5 - 1e-9);
    EXPECT_LE(resumedAfter, 1.5 + kPeriod);
    EXPECT_LE(frames, 2);  // the one that starts the wait, the one that ends it
}

TEST_F(Loop, InputDuringARestIsTakenAtOnceButNotFasterThanTheCap) {
    EnterLevel();
    const Vec2 spot = PointOf("LevelValue");
    // A burst of moves, far faster than frames: they are taken one frame period apart.
    for (int i = 0; i < 20; ++i) {
        host.At(1.0 + i * 0.001, PointerAction::Move, spot + Vec2{static_cast<float>(i), 0});
    }
    // The run's first frame, then one per frame period the burst spans.
    const int64_t frames = RunFor(2.0);
    EXPECT_GE(frames, 2);
    EXPECT_LE(frames, 4);
}

}  // namespace
}  // namespace wordloop::desktop_test
