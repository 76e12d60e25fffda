#pragma once
// A headless engine with prefs in memory, for the shell's components.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SharedRandom.h"
#include "platform/headless/HeadlessHarness.h"

namespace wordloop::testing {

// Quiet log, and no scripted random numbers left over from another case. Table cases make
// their own engine per row.
class QuietFixture : public ::testing::Test {
  protected:
    QuietFixture() {
        engine::Log::SetEchoToStderr(false);
        engine::SharedRandom::ScriptForTests({});
    }
    ~QuietFixture() override { engine::SharedRandom::ScriptForTests({}); }
};

class ShellFixture : public QuietFixture {
  protected:
    engine::PrefsStore& prefs() { return harness.engine().prefs(); }

    engine::HeadlessHarness harness;
};

}  // namespace wordloop::testing
