// Creation, first-frame, tick and destroy calls: their order, and that destroyed or template
// objects are never called.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"
#include "tests/engine/Probe.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::HeadlessHarness;
using engine::Scene;

class Lifecycle : public ::testing::Test {
  protected:
    CallLog log;  // outlives the engine, whose teardown still writes to it
    HeadlessHarness h;
};

TEST_F(Lifecycle, EveryCreationCallOfASceneRunsBeforeItsFirstFirstFrameCall) {
    h.RegisterScene("Menu", [&](Scene& s) {
        GameObject& a = s.CreateObject("A");
        a.AddComponent<Probe>(log, "a");
        // Nothing is called while the builder runs.
        EXPECT_TRUE(log.empty());
        a.CreateChild("B").AddComponent<Probe>(log, "b");
        s.CreateObject("C").AddComponent<Probe>(log, "c");
    });
    h.Start();
    EXPECT_EQ(log, (CallLog{"a:Awake", "b:Awake", "c:Awake"}));
    h.Frames(2);
    EXPECT_EQ(log,
              (CallLog{"a:Awake", "b:Awake", "c:Awake", "a:Start", "b:Start", "c:Start", "a:Update",
                       "b:Update", "c:Update", "a:Update", "b:Update", "c:Update"}));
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
            GameObject& tile = s.CreateTemplate("Tile");
            tile.AddComponent<Probe>(calls, "tile");
            GameObject& board = s.CreateObject("Board");
            auto& p = board.AddComponent<Probe>(calls, "board");
            // The template itself is never called, so every "tile:" entry is the copy's.
            auto spawn = [&calls, &tile, &board](Probe&) {
                if (Count(calls, "spawned") == 0) {
                    GameObject::Instantiate(tile, board.transform());
                    calls.push_back("spawned");
                }
            };
            (c.duringStart ? p.onStart : p.onUpdate) = spawn;
        });
        harness.Frames(3);
        const int awake = IndexOf(calls, "tile:Awake");
        const int start = IndexOf(calls, "tile:Start");
        ASSERT_GE(awake, 0);
        EXPECT_LT(awake, IndexOf(calls, "spawned"));  // at once, inside Instantiate
        EXPECT_LT(awake, start);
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
        GameObject& t = s.CreateTemplate("Tile");
        t.AddComponent<Probe>(log, "tile");
        t.AddComponent<engine::Image>();
    });
    h.Frames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(GameObject::Find("Tile"), nullptr);
    EXPECT_TRUE(h.frontEnd().lastFrame().commands.empty());
}

TEST_F(Lifecycle, DestroyedObjectsAreGoneAtOnceGetNoCallsAndAreReleasedAtTheFrameEnd) {
    GameObject* victim = nullptr;
    h.RegisterScene("S", [&](Scene& s) {
        // The killer ticks first and destroys the victim in the middle of the tick phase.
        auto& killer = s.CreateObject("Killer").AddComponent<Probe>(log, "killer");
        victim = &s.CreateObject("Victim");
        victim->AddComponent<Probe>(log, "victim");
        victim->CreateChild("VictimChild").AddComponent<Probe>(log, "child");
        killer.onUpdate = [&](Probe&) {
            if (engine::Time::frameCount() == 2) {
                GameObject::Destroy(*victim);
                EXPECT_EQ(GameObject::Find("Victim"), nullptr);
                EXPECT_EQ(GameObject::Find("VictimChild"), nullptr);
                EXPECT_TRUE(victim->destroyed());
                log.push_back("destroyed");
            }
        };
    });
    h.Frames(3);
    const int destroyed = IndexOf(log, "destroyed");
    ASSERT_GE(destroyed, 0);
    // No tick after the destroy, and OnDestroy only at the end of that frame.
    EXPECT_EQ(Count(log, "victim:Update"), 1);
    EXPECT_EQ(Count(log, "child:Update"), 1);
    EXPECT_GT(IndexOf(log, "victim:OnDestroy"), destroyed);
    EXPECT_EQ(Count(log, "victim:OnDestroy"), 1);
    EXPECT_EQ(Count(log, "child:OnDestroy"), 1);
    EXPECT_EQ(h.engine().scene().roots().size(), 1u);
}

TEST_F(Lifecycle, AnObjectDestroyedInItsCreationCallNeverStarts) {
    h.RegisterScene("S", [&](Scene& s) {
        GameObject& o = s.CreateObject("Second");
        auto& p = o.AddComponent<Probe>(log, "self");
        o.AddComponent<Probe>(log, "sibling");
        p.onAwake = [](Probe& me) { GameObject::Destroy(me.gameObject()); };
    });
    h.Frames(2);
    EXPECT_EQ(log, (CallLog{"self:Awake", "self:OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyHappensOnTheFirstFrameAtOrAfterItsTimeAndFindSeesOnlyShown) {
    h.RegisterScene("S", [&](Scene& s) {
        s.CreateObject("Container");
        GameObject& hidden = s.CreateObject("Hidden");
        hidden.SetActive(false);
        GameObject& parent = s.CreateObject("Parent");
        parent.CreateChild("Inner");
        parent.SetActive(false);
    });
    h.Start();
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Inner"), nullptr);  // hidden through its parent
    GameObject* container = GameObject::Find("Container");
    ASSERT_NE(container, nullptr);
    GameObject::Destroy(*container, 1.0);
    // 60 frames of 1/60 s add up to one second (up to rounding): due on the 60th.
    h.Frames(59);
    EXPECT_EQ(GameObject::Find("Container"), container);
    h.Frames(1);
    EXPECT_EQ(GameObject::Find("Container"), nullptr);
    EXPECT_TRUE(h.engine().FindAll("Container").empty());
}

TEST_F(Lifecycle, ShowingHidingOrDestroyingAnAncestorCountsAtOnceAlsoWithinOneTickPhase) {
    GameObject* mid = nullptr;
    GameObject* leaf = nullptr;
    h.RegisterScene("S", [&](Scene& s) {
        // The switch ticks before the leaf and hides or shows the leaf's parent.
        auto& toggler = s.CreateObject("Switch").AddComponent<Probe>(log, "switch");
        GameObject& top = s.CreateObject("Top");
        mid = &top.CreateChild("Mid");
        leaf = &mid->CreateChild("Leaf");
        leaf->AddComponent<Probe>(log, "leaf");
        toggler.onUpdate = [&](Probe&) {
            const int64_t frame = engine::Time::frameCount();
            if (frame == 2 || frame == 3) {
                mid->SetActive(frame == 3);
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
        {"its grandparent hidden", [&] { mid->parent()->SetActive(false); }, false},
        {"hidden twice over", [&] { mid->SetActive(false); }, false},
        {"the grandparent shown, the parent still hidden", [&] { mid->parent()->SetActive(true); },
         false},
        {"both shown", [&] { mid->SetActive(true); }, true},
        {"the parent destroyed", [&] { GameObject::Destroy(*mid); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive);
        EXPECT_TRUE(leaf->activeSelf());
    }
}

// Destroys another object when it is itself destroyed.
class TakesAlong : public engine::Component {
  public:
    explicit TakesAlong(GameObject& other) : other_(&other) {}
    void OnDestroy() override { GameObject::Destroy(*other_); }

  private:
    GameObject* other_;
};

TEST_F(Lifecycle, EveryDestroyOfAFrameIsReleasedAtItsEnd) {
    GameObject* keeper = nullptr;
    GameObject* first = nullptr;
    h.RegisterScene("S", [&](Scene& s) {
        keeper = &s.CreateObject("Keeper");
        keeper->CreateChild("Child").AddComponent<Probe>(log, "child");
        GameObject& second = s.CreateObject("Second");
        second.AddComponent<Probe>(log, "second");
        first = &s.CreateObject("First");
        first->AddComponent<TakesAlong>(second);
    });
    h.Frames(2);  // frames that destroy nothing release nothing
    EXPECT_EQ(h.engine().scene().roots().size(), 3u);

    // A child destroyed, then its root kept across loads, in the same frame.
    GameObject::Destroy(keeper->GetChild(0));
    GameObject::DontDestroyOnLoad(*keeper);
    h.Frames(1);
    EXPECT_EQ(Count(log, "child:OnDestroy"), 1);
    EXPECT_EQ(keeper->childCount(), 0u);

    // An object destroyed by another's OnDestroy goes in that same frame.
    GameObject::Destroy(*first);
    h.Frames(1);
    EXPECT_EQ(Count(log, "second:OnDestroy"), 1);
    EXPECT_TRUE(h.engine().scene().roots().empty());
}

}  // namespace
}  // namespace enginetest
