#pragma once
// Between the game's look and the platform: whether the platform prefers a dark look (the
// browser's media query; the desktop cannot tell and leaves it false), and the colour the
// game asks the platform's own chrome around it to take (the page's theme colour).
#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

class SystemLook {
  public:
    SystemLook() = delete;
    static bool PrefersDark() { return prefersDark_; }
    static void SetPrefersDark(bool dark) { prefersDark_ = dark; }
    static Rgba8 Chrome() { return chrome_; }
    static void SetChrome(Rgba8 colour) { chrome_ = colour; }

  private:
    static inline bool prefersDark_ = false;
    static inline Rgba8 chrome_{243, 240, 255, 255};
};

}  // namespace engine
