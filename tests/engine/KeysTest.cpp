// Key names as scripts write them, and the dispatch of key presses to the first taker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Keys.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/headless/HeadlessHarness.h"

namespace {

using engine::Key;
using engine::KeyPress;

TEST(KeyNames, ParseAndNameRoundTrip) {
    struct Case {
        const char* name;
        // Empty for a name that must be refused; canonical then goes unchecked, since there is no
        // press to name.
        std::optional<KeyPress> press;
        const char* canonical;
    };
    // The two flags in a KeyPress are shift, then ctrl. Parsing ignores case and takes modifiers
    // in either order, with Cmd read as Ctrl, while naming writes one fixed form: Shift+Ctrl+Z
    // comes back as Ctrl+Shift+Z. A repeated modifier or a missing key refuses the whole name.
    const std::vector<Case> cases{
        {"Left", KeyPress{Key::Left}, "Left"},
        {"shift+up", KeyPress{Key::Up, true, false}, "Shift+Up"},
        {"Ctrl+Z", KeyPress{Key::Z, false, true}, "Ctrl+Z"},
        {"Cmd+Z", KeyPress{Key::Z, false, true}, "Ctrl+Z"},
        {"Shift+Ctrl+Z", KeyPress{Key::Z, true, true}, "Ctrl+Shift+Z"},
        {"Space", KeyPress{Key::Space}, "Space"},
        {"Escape", KeyPress{Key::Escape}, "Escape"},
        {"", std::nullopt, ""},
        {"Alt+Left", std::nullopt, ""},
        {"Shift+Shift+Up", std::nullopt, ""},
        {"Shift+", std::nullopt, ""},
        {"PageUp", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = engine::ParseKeyPress(c.name);
        EXPECT_EQ(parsed, c.press) << c.name;
        if (parsed) {
            EXPECT_EQ(engine::KeyPressName(*parsed), c.canonical) << c.name;
        }
    }
}

// Records the keys it sees and takes those it is told to.
class KeyProbe : public engine::Component, public engine::KeyTarget {
  public:
    // The log is held by reference, so probes sharing one vector record the order in which they
    // were asked; it must outlive the last key delivered.
    KeyProbe(std::vector<std::string>& log, std::string name, bool takes)
        : log_(log), name_(std::move(name)), takes_(takes) {}
    bool OnKey(const KeyPress& press) override {
        // Logged before answering, so a probe that passes the key on still leaves a trace.
        log_.push_back(name_ + ":" + engine::KeyPressName(press));
        return takes_;
    }

  private:
    std::vector<std::string>& log_;
    std::string name_;
    bool takes_;
};

TEST(KeyDispatch, EachPressGoesToTheFirstShownTakerInCreationOrderOnTheNextFrame) {
    engine::HeadlessHarness h;
    std::vector<std::string> log;
    engine::SceneObject* hidden = nullptr;
    h.RegisterScene("S", [&](engine::Scene& s) {
        hidden = &s.CreateObject("Hidden");
        // Created first and willing to take everything, so it would head the log and stop both
        // keys if hiding did not exclude it.
        hidden->Add<KeyProbe>(log, "hidden", true);
        s.CreateObject("Passes").Add<KeyProbe>(log, "passes", false);
        s.CreateObject("Takes").Add<KeyProbe>(log, "takes", true);
        s.CreateObject("Last").Add<KeyProbe>(log, "last", true);
    });
    h.Frames(1);
    hidden->SetShown(false);

    h.engine().QueueKey({Key::Left});
    h.engine().QueueKey({Key::Z, false, true});
    EXPECT_TRUE(log.empty());  // queued, not delivered inside the call
    h.Frames(1);
    // Both queued keys arrive in one frame, in queue order, and each starts again from the first
    // shown probe. Passes declines, Takes accepts, and Last is never asked.
    EXPECT_EQ(log, (std::vector<std::string>{"passes:Left", "takes:Left", "passes:Ctrl+Z",
                                             "takes:Ctrl+Z"}));
}

}  // namespace
