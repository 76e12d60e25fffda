#pragma once
// The debug log: plain lines to standard error, also kept in memory for tests and automation.
// Only a window of the latest lines is kept, so a long run does not grow with its log.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    // At least this many of the latest lines are kept, at most twice as many.
    static constexpr std::size_t kKeptLines = 1000;

    static void Line(const std::string& line);
    // The latest lines logged in this process, in order (older ones drop out of the window).
    static const std::vector<std::string>& Lines();
    // Lines logged since the previous call, oldest first: at most the window's.
    static std::vector<std::string> TakeNewLines();
    // Tests may silence standard error (lines are still kept).
    static void SetEchoToStderr(bool echo);
};

}  // namespace engine
