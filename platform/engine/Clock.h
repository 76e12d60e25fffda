#pragma once
// Game time as the running engine counts it: the sum of the frame durations it was given.
#include <cstdint>

namespace engine {

class Clock {
  public:
    static float frameSeconds();  // duration of the last frame
    static double gameSeconds();  // since the engine started
    static int64_t frameNumber();
};

}  // namespace engine
