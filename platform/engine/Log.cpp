#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// Service threads (ads, review) may log too, so appends are serialised.
struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::size_t taken = 0;
    bool echo = true;
};

// Made on first use, so logging from another static's constructor is safe.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Line(const std::string& line) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    // The older half goes when the window is full: constant cost per line, and TakeNewLines
    // still finds every line not yet taken that is in the window.
    if (state.lines.size() >= 2 * kKeptLines) {
        const std::size_t dropped = state.lines.size() - kKeptLines;
        state.lines.erase(state.lines.begin(),
                          state.lines.begin() + static_cast<std::ptrdiff_t>(dropped));
        state.taken = state.taken > dropped ? state.taken - dropped : 0;
    }
    state.lines.push_back(line);
    if (state.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

const std::vector<std::string>& Log::Lines() {
    return State().lines;
}

std::vector<std::string> Log::TakeNewLines() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    std::vector<std::string> fresh(state.lines.begin() + static_cast<std::ptrdiff_t>(state.taken),
                                   state.lines.end());
    state.taken = state.lines.size();
    return fresh;
}

void Log::SetEchoToStderr(bool echo) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.echo = echo;
}

}  // namespace engine
