#pragma once
// The long-drags setting. Off by default: one cell per drag is the game's rule. On, a drag held
// on shifts its line one more cell each time the finger passes another cell's pitch along it.
// Kept as "on" or "off" under "long_drags" in the "settings" records, beside the preferences.
namespace wordloop {

class LongDrags {
  public:
    static constexpr const char* kTable = "settings";
    static constexpr const char* kKey = "long_drags";

    // A missing record reads as off; so does one that is neither "on" nor "off", with a line in
    // the log saying so.
    static bool IsOn();
    static void Set(bool on);
};

}  // namespace wordloop
