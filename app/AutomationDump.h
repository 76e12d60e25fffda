#pragma once
// The automation dump: the state of the running game as one line of JSON (see
// docs/automation.md for every field).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace wordloop::automation {

struct DumpSources {
    // One-shot clips played since the previous dump; nullopt when the front end cannot tell.
    std::optional<std::vector<std::string>> sounds;
};

// Also takes the debug log lines written since the previous dump.
std::string DumpState(engine::Engine& engine, const DumpSources& sources);

}  // namespace wordloop::automation
