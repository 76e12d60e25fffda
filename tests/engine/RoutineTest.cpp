// Resumable routines: first step inside the start call, waits on game time, on the next frame
// and on service operations; they stop with their component.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessHarness.h"
#include "services/testing/ScriptedReview.h"
#include "tests/engine/Probe.h"

namespace enginetest {
namespace {

using engine::Clock;
using engine::HeadlessHarness;
using engine::Routine;
using engine::Scene;
using engine::SceneObject;
using engine::Wait;

// Every test begins with one scene built and its creation call made, but no frame run: the log
// holds just "owner:OnCreated" and the frame number is 0. The scene owns the probe, so `owner` is
// a borrowed pointer, usable until the frame that releases its object has ended.
class Routines : public ::testing::Test {
  protected:
    void SetUp() override {
        h.RegisterScene(
            "S", [this](Scene& s) { owner = &s.CreateObject("Owner").Add<Probe>(log, "owner"); });
        h.Start();
    }
    CallLog log;  // outlives the engine, whose teardown still writes to it
    HeadlessHarness h;
    Probe* owner = nullptr;
};

TEST_F(Routines, TheFirstStepRunsInsideTheStartCall) {
    std::vector<int64_t> frames;
    log.push_back("before");
    owner->StartRoutine(Routine()
                            .Then([&] {
                                log.push_back("step 1");
                                return Wait::NextFrame();
                            })
                            .Then([&] {
                                // The wait for the next frame, begun before any frame, ends in
                                // frame 1, so the list holds a single 1 however many frames
                                // follow. Done ends the routine even though a step is still queued
                                // behind it.
                                frames.push_back(Clock::frameNumber());
                                return Wait::Done();
                            })
                            .Then([&] {
                                frames.push_back(-1);  // never: the routine ended
                                return Wait::Done();
                            }));
    log.push_back("after");
    // Compared before any frame runs, since frames would add the owner's Start and Update entries.
    // "step 1" between "before" and "after" shows that StartRoutine ran the step before it
    // returned.
    EXPECT_EQ(log, (CallLog{"owner:OnCreated", "before", "step 1", "after"}));
    h.Frames(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));
}

// Each case checks both sides of the limit. A routine started in frame 59 must still be waiting
// after 59 + 59 = 118 frames and must resume in frame 119, which is 59 + 60.
TEST_F(Routines, AOneSecondWaitResumesOnTheFirstFrameAtOrAfterOneSecond) {
    struct Case {
        int64_t startFrame;  // the routine starts in this frame's tick (0: before any frame)
    };
    // 60 frames of 1/60 s never add up to exactly 1 in binary; late starts test drift.
    for (const Case c : {Case{0}, Case{1}, Case{59}, Case{36000}}) {
        SCOPED_TRACE(c.startFrame);
        CallLog calls;
        HeadlessHarness harness;
        Probe* p = nullptr;
        int64_t resumed = -1;
        double startedAt = 0;
        harness.RegisterScene("S",
                              [&](Scene& s) { p = &s.CreateObject("O").Add<Probe>(calls, "p"); });
        harness.Start();
        auto routine = Routine()
                           .Then([&] {
                               startedAt = Clock::gameSeconds();
                               return Wait::Seconds(1.0);
                           })
                           .Then([&] {
                               resumed = Clock::frameNumber();
                               return Wait::Done();
                           });
        if (c.startFrame == 0) {
            p->StartRoutine(routine);
        } else {
            // The hook runs in every tick, so the comparison with the frame number is what starts
            // the routine just once.
            p->onUpdate = [&](Probe& me) {
                if (Clock::frameNumber() == c.startFrame) {
                    me.StartRoutine(routine);
                }
            };
        }
        harness.Frames(static_cast<int>(c.startFrame) + 59);
        EXPECT_EQ(resumed, -1);
        harness.Frames(1);
        EXPECT_EQ(resumed, c.startFrame + 60);
        // The elapsed time is a sum of rounded frame lengths, so it may miss 1.0 by a tiny amount.
        // The late start at frame 36000, ten minutes in, shows that this error does not grow into
        // an extra frame.
        EXPECT_NEAR(Clock::gameSeconds() - startedAt, 1.0, 1e-9);
    }
}

// A wait for the next frame, or for no time at all, ends in the next frame's routine phase and
// never in the phase in which it began: not for a routine started in a tick, nor for a step that
// itself runs in the routine phase.
TEST_F(Routines, AWaitNeverEndsInTheFrameInWhichItBegan) {
    enum class From { BeforeAnyFrame, Start, Update, ARoutineStep };
    struct Case {
        const char* name;
        From from;
        Wait wait;
    };
    const Case cases[] = {
        {"next frame, before any frame", From::BeforeAnyFrame, Wait::NextFrame()},
        {"next frame, from Start", From::Start, Wait::NextFrame()},
        {"next frame, from Update", From::Update, Wait::NextFrame()},
        {"next frame, from a routine step", From::ARoutineStep, Wait::NextFrame()},
        {"no time, before any frame", From::BeforeAnyFrame, Wait::Seconds(0)},
        {"no time, from Start", From::Start, Wait::Seconds(0)},
        {"no time, from Update", From::Update, Wait::Seconds(0)},
        {"no time, from a routine step", From::ARoutineStep, Wait::Seconds(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog calls;
        HeadlessHarness harness;
        Probe* p = nullptr;
        harness.RegisterScene("S",
                              [&](Scene& s) { p = &s.CreateObject("O").Add<Probe>(calls, "p"); });
        harness.Start();
        // Stays -1 until the routine starts and so doubles as the flag that lets `start` act once.
        // Zero cannot serve as "not started", because it is the real value when the start comes
        // before any frame.
        int64_t startedIn = -1;
        std::vector<int64_t> ran;  // the frame of each step
        const auto step = [&] {
            ran.push_back(Clock::frameNumber());
            return c.wait;
        };
        // Both of the first two steps return the wait under test, so it is checked once from the
        // start call and once from a step that runs in the routine phase.
        const Routine routine = Routine().Then(step).Then(step).Then([&] {
            ran.push_back(Clock::frameNumber());
            return Wait::Done();
        });
        const auto start = [&](Probe& me) {
            if (startedIn < 0) {
                startedIn = Clock::frameNumber();
                me.StartRoutine(routine);
            }
        };
        switch (c.from) {
            case From::BeforeAnyFrame:
                start(*p);
                break;
            // Setting the hook here is still in time: harness.Start() made only the creation
            // calls, and the component's own Start comes with frame 1.
            case From::Start:
                p->onStart = start;
                break;
            case From::Update:
                p->onUpdate = [&](Probe& me) {
                    if (Clock::frameNumber() == 2) {
                        start(me);
                    }
                };
                break;
            case From::ARoutineStep:
                // The outer routine's first step runs at once and its second in frame 1, so the
                // inner routine is started from within the routine phase, on the same component.
                // Its expected frames are 1, 2 and 3.
                p->StartRoutine(Routine().Then([] { return Wait::NextFrame(); }).Then([&] {
                    start(*p);
                    return Wait::Done();
                }));
                break;
        }
        // Six frames leave room to spare: the latest start is the one from Update in frame 2,
        // whose steps run in frames 2, 3 and 4. A step run twice would show as an extra entry.
        harness.Frames(6);
        EXPECT_EQ(ran, (std::vector<int64_t>{startedIn, startedIn + 1, startedIn + 2}));
    }
}

TEST_F(Routines, AWaitForAnOperationResumesInTheFirstFrameAfterItCompletes) {
    auto script = std::make_shared<wordloop::ReviewScript>();
    wordloop::ScriptedReviewService service(script);
    auto client = service.CreateClient();
    // Only a marker for whether the second step has run: it stays -1 until that step sets 7, and
    // does not carry the operation's result.
    int error = -1;
    owner->StartRoutine(
        Routine().Then([&] { return Wait::For(client->RequestReviewInfo()); }).Then([&] {
            error = 7;
            return Wait::Done();
        }));
    // The request is already counted before any frame, because the first step makes it inside
    // StartRoutine.
    EXPECT_EQ(script->requests(), 1);
    h.Frames(5);
    EXPECT_EQ(error, -1);
    script->CompleteRequest(3);
    EXPECT_EQ(error, -1);  // only between frames
    h.Frames(1);
    EXPECT_EQ(error, 7);
    // The single request was completed above and the second step made no other, so there is
    // nothing left to complete.
    EXPECT_THROW(script->CompleteRequest(0), std::logic_error);
}

TEST_F(Routines, RoutinesStopWithTheirComponent) {
    int steps = 0;
    owner->StartRoutine(Routine()
                            .Then([&] {
                                ++steps;
                                return Wait::Seconds(0.1);
                            })
                            .Then([&] {
                                ++steps;
                                return Wait::Done();
                            }));
    // The first step has already run, so `steps` is 1. The object is released only at the end of
    // the next frame, which is why `owner` can still be used for the call below but not after the
    // frames have run.
    SceneObject::Destroy(owner->object());
    // Starting one on a destroyed component does nothing, not even its first step.
    owner->StartRoutine(Routine().Then([&] {
        // Adding 100 keeps the two failures apart: a wrongly resumed wait would give 2, a wrongly
        // started routine 101.
        steps += 100;
        return Wait::Done();
    }));
    // The 0.1 s wait would be over after about 6 frames, so 20 are enough to show that it never
    // resumes.
    h.Frames(20);
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace enginetest
