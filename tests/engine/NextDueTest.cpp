// When the next frame is due: what lets a front end sleep while nothing would change, and the
// time that passes while it sleeps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Ui.h"
#include "platform/headless/HeadlessHarness.h"

namespace enginetest {
namespace {

using engine::Clock;
using engine::HeadlessHarness;
using engine::Routine;
using engine::Scene;
using engine::SceneObject;
using engine::Wait;

constexpr double kNever = std::numeric_limits<double>::infinity();

// A component that says when it next changes by itself.
class Timed : public engine::Component {
  public:
    explicit Timed(double next) : next_(next) {}
    double SecondsToNextChange() const override { return next_; }

  private:
    double next_;
};

// A scene with one object that has nothing coming and one drawn image, its first frames run.
struct World {
    World() {
        h.frontEnd().SetRestsWhenStill(true);
        h.RegisterScene("S", [this](Scene& s) {
            owner = &s.CreateObject("Owner").Add<Timed>(kNever);
            SceneObject& tile = s.CreateObject("Tile");
            tile.transform().extraSize = {100, 100};
            image = &tile.Add<engine::Image>();
        });
        h.Start();
        h.Frames(2);  // the first frames draw the picture for the first time
    }
    double Due() { return h.engine().SecondsUntilDue(); }

    HeadlessHarness h;
    engine::Component* owner = nullptr;
    engine::Image* image = nullptr;
};

class NextDue : public ::testing::Test {
  protected:
    double Due() { return w.Due(); }
    World w;
    HeadlessHarness& h = w.h;
    engine::Component*& owner = w.owner;
    engine::Image*& image = w.image;
};

TEST_F(NextDue, NothingComingMeansOnlyInputCanChangeAnything) {
    EXPECT_EQ(Due(), kNever);
    h.Frames(10);
    EXPECT_EQ(Due(), kNever);
}

TEST(NextDueCases, EachKindOfPendingWorkSetsTheTime) {
    struct Case {
        const char* what;
        std::function<void(World&)> arrange;
        double due;  // seconds after the frame that follows `arrange`
    };
    const Case cases[] = {
        {"a routine waiting 2 s",
         [](World& t) {
             t.owner->StartRoutine(Routine().Then([] { return Wait::Seconds(2.0); }).Then([] {
                 return Wait::Done();
             }));
         },
         2.0 - HeadlessHarness::kFrameSeconds},
        {"a routine waiting for the next frame",
         [](World& t) {
             t.owner->StartRoutine(Routine()
                                       .Then([] { return Wait::NextFrame(); })
                                       .Then([] { return Wait::NextFrame(); })
                                       .Then([] { return Wait::Done(); }));
         },
         0.0},
        {"a routine waiting for an operation",
         [](World& t) {
             auto op = std::make_shared<engine::PendingResult<int>>();
             t.owner->StartRoutine(
                 Routine().Then([op] { return Wait::For(op); }).Then([] { return Wait::Done(); }));
         },
         0.0},
        {"a delayed destroy in 1.5 s",
         [](World& t) { SceneObject::Destroy(t.h.engine().scene().CreateObject("Doomed"), 1.5); },
         1.5 - HeadlessHarness::kFrameSeconds},
        {"a component changing in 0.25 s",
         [](World& t) { t.h.engine().scene().CreateObject("Soon").Add<Timed>(0.25); }, 0.25},
        {"an animating component",
         [](World& t) { t.h.engine().scene().CreateObject("Busy").Add<Timed>(0.0); }, 0.0},
        {"the picture changed in the last frame",
         [](World& t) {
             t.image->color = {1, 0, 0, 1};
         },
         0.0},
        {"a routine that ended",
         [](World& t) { t.owner->StartRoutine(Routine().Then([] { return Wait::Done(); })); },
         kNever},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on an engine of its own, so one's leftovers cannot hide another's.
        World world;
        c.arrange(world);
        world.h.Frames(1);
        if (std::isinf(c.due)) {
            EXPECT_EQ(world.Due(), c.due);
        } else {
            EXPECT_NEAR(world.Due(), c.due, 1e-9);
        }
    }
}

TEST_F(NextDue, QueuedInputIsDueAtOnce) {
    h.engine().QueuePointer(engine::PointerAction::Move, {10, 10});
    EXPECT_EQ(Due(), 0.0);
    h.Frames(1);
    EXPECT_EQ(Due(), kNever);
}

TEST_F(NextDue, AComponentUnderAHiddenObjectDoesNotKeepFramesComing) {
    SceneObject& hidden = h.engine().scene().CreateObject("Hidden");
    hidden.SetShown(false);
    hidden.Add<Timed>(0.0);
    h.Frames(1);
    EXPECT_EQ(Due(), kNever);
}

TEST_F(NextDue, AnUnchangedPictureIsNotAChange) {
    image->color = {0, 1, 0, 1};
    h.Frames(1);
    EXPECT_EQ(Due(), 0.0);
    EXPECT_FALSE(h.engine().lastDrawList().sameAsLastFrame);
    h.Frames(1);  // drawn the same again
    EXPECT_EQ(Due(), kNever);
    EXPECT_TRUE(h.engine().lastDrawList().sameAsLastFrame);
}

TEST_F(NextDue, APanelAnimatesUntilItArrives) {
    SceneObject& panel = h.engine().scene().CreateObject("Panel");
    auto& p = panel.Add<engine::Panel>();
    h.Frames(1);
    EXPECT_EQ(Due(), kNever);
    p.Show();
    int frames = 0;
    do {
        h.Frames(1);
        ++frames;
    } while (Due() == 0.0 && frames < 100);
    EXPECT_EQ(p.progress(), 1.0f);
    EXPECT_LE(frames, 17);  // a quarter of a second, and the frame that sees it still
}

TEST_F(NextDue, PassedTimeEndsWaitsWithoutAFrame) {
    bool resumed = false;
    owner->StartRoutine(Routine().Then([] { return Wait::Seconds(1.0); }).Then([&] {
        resumed = true;
        return Wait::Done();
    }));
    h.Frames(1);
    const double before = Clock::gameSeconds();
    const int64_t frame = Clock::frameNumber();
    h.engine().PassTime(1.0);
    EXPECT_DOUBLE_EQ(Clock::gameSeconds(), before + 1.0);
    EXPECT_EQ(Clock::frameNumber(), frame);
    EXPECT_FALSE(resumed);  // routines resume in frames only
    EXPECT_EQ(Due(), 0.0);
    h.Frames(1);
    EXPECT_TRUE(resumed);
    for (const double nonsense : {-1.0, std::nan(""), kNever}) {
        const double t = Clock::gameSeconds();
        h.engine().PassTime(nonsense);
        EXPECT_EQ(Clock::gameSeconds(), t);
    }
}

// A store that finds its problem while it commits, after the frame's ticks have run: as the
// browser store does when another tab takes the game over.
class StoreThatLosesItsFile : public engine::MemoryPrefsStore {
  public:
    void Flush() override {
        if (loseAtNextFlush) {
            problem_ = "the file was taken";
            loseAtNextFlush = false;
        }
    }
    const std::string& Problem() const override { return problem_; }
    bool loseAtNextFlush = false;

  private:
    std::string problem_;
};

// Notes the store's problem as its tick sees it.
class ProblemWatcher : public engine::Component {
  public:
    void Update() override { seen = engine::Engine::Get().prefs().Problem(); }
    std::string seen;
};

TEST(NextDueStore, AProblemFoundWhileCommittingGetsAFrameThatSeesIt) {
    auto owned = std::make_unique<StoreThatLosesItsFile>();
    StoreThatLosesItsFile& store = *owned;
    HeadlessHarness h(std::move(owned));
    h.frontEnd().SetRestsWhenStill(true);
    ProblemWatcher* watcher = nullptr;
    h.RegisterScene("S",
                    [&](Scene& s) { watcher = &s.CreateObject("Notice").Add<ProblemWatcher>(); });
    h.Start();
    h.Frames(2);
    ASSERT_EQ(h.engine().SecondsUntilDue(), kNever);
    store.loseAtNextFlush = true;
    h.Frames(1);
    EXPECT_EQ(watcher->seen, "");  // the ticks ran before the commit found it
    EXPECT_EQ(h.engine().SecondsUntilDue(), 0.0);
    h.Frames(1);
    EXPECT_EQ(watcher->seen, "the file was taken");
    EXPECT_EQ(h.engine().SecondsUntilDue(), kNever);
}

}  // namespace
}  // namespace enginetest
