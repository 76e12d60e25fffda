#pragma once
// The debug log: plain lines to standard error, also kept in memory for tests and automation.
#include <string>
#include <vector>

namespace engine {

class Log {
  public:
    static void Line(const std::string& line);
    // Every line logged in this process, in order.
    static const std::vector<std::string>& Lines();
    // Lines logged since the previous call.
    static std::vector<std::string> TakeNewLines();
    // Tests may silence standard error (lines are still kept).
    static void SetEchoToStderr(bool echo);
};

}  // namespace engine
