// Creation, first-frame, tick and destroy calls: their order, and that destroyed or template
// objects are never called.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"
#include "tests/engine/Probe.h"

namespace enginetest {
namespace {

using engine::HeadlessHarness;
using engine::Scene;
using engine::SceneObject;

class Lifecycle : public ::testing::Test {
  protected:
    CallLog log;  // outlives the engine, whose teardown still writes to it
    HeadlessHarness h;
};

TEST_F(Lifecycle, EveryCreationCallOfASceneRunsBeforeItsFirstFirstFrameCall) {
    h.RegisterScene("Menu", [&](Scene& s) {
        SceneObject& a = s.CreateObject("A");
        a.Add<Probe>(log, "a");
        // Nothing is called while the builder runs.
        EXPECT_TRUE(log.empty());
        a.CreateChild("B").Add<Probe>(log, "b");
        s.CreateObject("C").Add<Probe>(log, "c");
    });
    h.Start();
    EXPECT_EQ(log, (CallLog{"a:OnCreated", "b:OnCreated", "c:OnCreated"}));
    h.Frames(2);
    EXPECT_EQ(log,
              (CallLog{"a:OnCreated", "b:OnCreated", "c:OnCreated", "a:Start", "b:Start", "c:Start",
                       "a:Update", "b:Update", "c:Update", "a:Update", "b:Update", "c:Update"}));
}

TEST_F(Lifecycle, AComponentMadeDuringAFrameAwakesAtOnceAndStartsBeforeItsFirstTick) {
    struct Case {
        const char* name;
        bool duringStart;  // else during Update
    };
    for (const Case c : {Case{"during Start", true}, Case{"during Update", false}}) {
        SCOPED_TRACE(c.name);
        CallLog calls;
        HeadlessHarness harness;
        harness.RegisterScene("S", [&](Scene& s) {
            SceneObject& tile = s.CreateTemplate("Tile");
            tile.Add<Probe>(calls, "tile");
            SceneObject& board = s.CreateObject("Board");
            auto& p = board.Add<Probe>(calls, "board");
            // The template itself is never called, so every "tile:" entry is the copy's.
            auto spawn = [&calls, &tile, &board](Probe&) {
                if (Count(calls, "spawned") == 0) {
                    SceneObject::Instantiate(tile, board.transform());
                    calls.push_back("spawned");
                }
            };
            (c.duringStart ? p.onStart : p.onUpdate) = spawn;
        });
        harness.Frames(3);
        const int created = IndexOf(calls, "tile:OnCreated");
        const int start = IndexOf(calls, "tile:Start");
        ASSERT_GE(created, 0);
        EXPECT_LT(created, IndexOf(calls, "spawned"));  // at once, inside Instantiate
        EXPECT_LT(created, start);
        EXPECT_LT(start, IndexOf(calls, "tile:Update"));
        EXPECT_EQ(Count(calls, "tile:Start"), 1);
        // Made during the first-frame phase, it starts in that phase and ticks in that frame.
        const int boardFirstTick = IndexOf(calls, "board:Update");
        if (c.duringStart) {
            EXPECT_LT(start, boardFirstTick);
        } else {
            EXPECT_GT(start, boardFirstTick);
        }
    }
}

TEST_F(Lifecycle, TemplatesAreNeverCalledFoundOrDrawn) {
    h.RegisterScene("S", [&](Scene& s) {
        SceneObject& t = s.CreateTemplate("Tile");
        t.Add<Probe>(log, "tile");
        t.Add<engine::Image>();
    });
    h.Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(SceneObject::FindShown("Tile"), nullptr);
    EXPECT_TRUE(h.engine().lastDrawList().commands.empty());
}

TEST_F(Lifecycle, DestroyedObjectsAreGoneAtOnceGetNoCallsAndAreReleasedAtTheFrameEnd) {
    SceneObject* victim = nullptr;
    h.RegisterScene("S", [&](Scene& s) {
        // The killer ticks first and destroys the victim in the middle of the tick phase.
        auto& killer = s.CreateObject("Killer").Add<Probe>(log, "killer");
        victim = &s.CreateObject("Victim");
        victim->Add<Probe>(log, "victim");
        victim->CreateChild("VictimChild").Add<Probe>(log, "child");
        killer.onUpdate = [&](Probe&) {
            if (engine::Clock::frameNumber() == 2) {
                SceneObject::Destroy(*victim);
                EXPECT_EQ(SceneObject::FindShown("Victim"), nullptr);
                EXPECT_EQ(SceneObject::FindShown("VictimChild"), nullptr);
                EXPECT_TRUE(victim->destroyed());
                log.push_back("destroyed");
            }
        };
    });
    h.Frames(3);
    const int destroyed = IndexOf(log, "destroyed");
    ASSERT_GE(destroyed, 0);
    // No tick after the destroy, and OnDestroyed only at the end of that frame.
    EXPECT_EQ(Count(log, "victim:Update"), 1);
    EXPECT_EQ(Count(log, "child:Update"), 1);
    EXPECT_GT(IndexOf(log, "victim:OnDestroyed"), destroyed);
    EXPECT_EQ(Count(log, "victim:OnDestroyed"), 1);
    EXPECT_EQ(Count(log, "child:OnDestroyed"), 1);
    EXPECT_EQ(h.engine().scene().roots().size(), 1u);
}

TEST_F(Lifecycle, AnObjectDestroyedInItsCreationCallNeverStarts) {
    h.RegisterScene("S", [&](Scene& s) {
        SceneObject& o = s.CreateObject("Second");
        auto& p = o.Add<Probe>(log, "self");
        o.Add<Probe>(log, "sibling");
        p.onCreated = [](Probe& me) { SceneObject::Destroy(me.object()); };
    });
    h.Frames(2);
    EXPECT_EQ(log, (CallLog{"self:OnCreated", "self:OnDestroyed"}));
}

TEST_F(Lifecycle, DelayedDestroyHappensOnTheFirstFrameAtOrAfterItsTimeAndFindSeesOnlyShown) {
    h.RegisterScene("S", [&](Scene& s) {
        s.CreateObject("Container");
        SceneObject& hidden = s.CreateObject("Hidden");
        hidden.SetShown(false);
        SceneObject& parent = s.CreateObject("Parent");
        parent.CreateChild("Inner");
        parent.SetShown(false);
    });
    h.Start();
    EXPECT_EQ(SceneObject::FindShown("Hidden"), nullptr);
    EXPECT_EQ(SceneObject::FindShown("Inner"), nullptr);  // hidden through its parent
    SceneObject* container = SceneObject::FindShown("Container");
    ASSERT_NE(container, nullptr);
    SceneObject::Destroy(*container, 1.0);
    // 60 frames of 1/60 s add up to one second (up to rounding): due on the 60th.
    h.Frames(59);
    EXPECT_EQ(SceneObject::FindShown("Container"), container);
    h.Frames(1);
    EXPECT_EQ(SceneObject::FindShown("Container"), nullptr);
    EXPECT_TRUE(h.engine().FindAll("Container").empty());
}

TEST_F(Lifecycle, ShowingHidingOrDestroyingAnAncestorCountsAtOnceAlsoWithinOneTickPhase) {
    SceneObject* mid = nullptr;
    SceneObject* leaf = nullptr;
    h.RegisterScene("S", [&](Scene& s) {
        // The switch ticks before the leaf and hides or shows the leaf's parent.
        auto& toggler = s.CreateObject("Switch").Add<Probe>(log, "switch");
        SceneObject& top = s.CreateObject("Top");
        mid = &top.CreateChild("Mid");
        leaf = &mid->CreateChild("Leaf");
        leaf->Add<Probe>(log, "leaf");
        toggler.onUpdate = [&](Probe&) {
            const int64_t frame = engine::Clock::frameNumber();
            if (frame == 2 || frame == 3) {
                mid->SetShown(frame == 3);
            }
        };
    });
    h.Frames(3);
    // Ticked in frames 1 and 3; not in frame 2, hidden by the switch just before its turn.
    EXPECT_EQ(Count(log, "leaf:Update"), 2);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    const Step steps[] = {
        {"as built", [] {}, true},
        {"its grandparent hidden", [&] { mid->parent()->SetShown(false); }, false},
        {"hidden twice over", [&] { mid->SetShown(false); }, false},
        {"the grandparent shown, the parent still hidden", [&] { mid->parent()->SetShown(true); },
         false},
        {"both shown", [&] { mid->SetShown(true); }, true},
        {"the parent destroyed", [&] { SceneObject::Destroy(*mid); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(leaf->shown(), step.leafActive);
        EXPECT_TRUE(leaf->shownSelf());
    }
}

// Destroys another object when it is itself destroyed.
class TakesAlong : public engine::Component {
  public:
    explicit TakesAlong(SceneObject& other) : other_(&other) {}
    void OnDestroyed() override { SceneObject::Destroy(*other_); }

  private:
    SceneObject* other_;
};

TEST_F(Lifecycle, EveryDestroyOfAFrameIsReleasedAtItsEnd) {
    SceneObject* keeper = nullptr;
    SceneObject* first = nullptr;
    h.RegisterScene("S", [&](Scene& s) {
        keeper = &s.CreateObject("Keeper");
        keeper->CreateChild("Child").Add<Probe>(log, "child");
        SceneObject& second = s.CreateObject("Second");
        second.Add<Probe>(log, "second");
        first = &s.CreateObject("First");
        first->Add<TakesAlong>(second);
    });
    h.Frames(2);  // frames that destroy nothing release nothing
    EXPECT_EQ(h.engine().scene().roots().size(), 3u);

    // A child destroyed, then its root kept across loads, in the same frame.
    SceneObject::Destroy(keeper->child(0));
    SceneObject::KeepAcrossScenes(*keeper);
    h.Frames(1);
    EXPECT_EQ(Count(log, "child:OnDestroyed"), 1);
    EXPECT_EQ(keeper->children().size(), 0u);

    // An object destroyed by another's OnDestroyed goes in that same frame.
    SceneObject::Destroy(*first);
    h.Frames(1);
    EXPECT_EQ(Count(log, "second:OnDestroyed"), 1);
    EXPECT_TRUE(h.engine().scene().roots().empty());
}

}  // namespace
}  // namespace enginetest
