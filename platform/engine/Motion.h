#pragma once
// Whether the player asked for reduced motion: what moves only to look alive (panels sliding,
// tiles gliding, decorations swinging) lands at once or fades instead. Nothing a player times
// by changes with it. Asked either by the game's own setting or by the platform (the
// browser's media query); one value for the whole process.
namespace engine {

class Motion {
  public:
    Motion() = delete;
    static bool Reduced() { return requested_ || system_; }
    static void SetRequested(bool reduced) { requested_ = reduced; }
    static void SetSystemReduced(bool reduced) { system_ = reduced; }
    static bool SystemReduced() { return system_; }

  private:
    static inline bool requested_ = false;
    static inline bool system_ = false;
};

}  // namespace engine
