#pragma once
// The level in play, kept beside the preferences so that a new launch takes it up where the
// last one left it: one text record in the store's "board" table, committed with the
// preferences at the end of the frame that wrote it.
#include <optional>
#include <string>

namespace wordloop {

class BoardRecord {
  public:
    BoardRecord() = delete;

    // What the last write left, or nothing when no board is kept.
    static std::optional<std::string> Get();
    static void Set(const std::string& text);
    static void Erase();

  private:
    static constexpr const char* kTable = "board";
    static constexpr const char* kKey = "in_play";
};

}  // namespace wordloop
