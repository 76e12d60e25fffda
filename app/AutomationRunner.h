#pragma once
// Runs an automation script against any front end, one line at a time as the lines arrive
// (see docs/automation.md).
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/AutomationScript.h"
#include "platform/engine/Driver.h"

namespace wordloop::automation {

// Exit codes of a script run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadLine = 2;
// The output could not be written, or the script could not be read.
inline constexpr int kExitFailed = 1;
// No command comes near this; a longer line is refused without reading the rest of it.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

class ScriptRunner {
  public:
    // Names of the one-shot clips played since the previous call; empty function: the front
    // end cannot tell, and dumps say null.
    using SoundTap = std::function<std::vector<std::string>()>;

    static constexpr float kDragDistance = 60.0f;  // screen pixels
    static constexpr int kDragSteps = 4;
    static constexpr int kMaxSettleFrames = 600;

    // Whether the front end draws pixels that `screenshot` can capture.
    enum class Screenshots { Unavailable, Available };

    ScriptRunner(engine::FrameDriver& driver, SoundTap sounds,
                 Screenshots screenshots = Screenshots::Unavailable);

    // Reads commands until `quit`, the end of input, the application quitting (exit 0) or a
    // malformed line (its reason on `err`, exit 2).
    int Run(std::istream& in, std::ostream& out, std::ostream& err);

    // Executes one command; the reason when it cannot be carried out.
    std::optional<std::string> Execute(const Command& command, std::ostream& out);

    // True once `quit` ran or the application asked to quit.
    bool finished() const { return quit_ || !driver_.running(); }

  private:
    std::optional<std::string> RunFrames(int64_t count);
    std::optional<std::string> WaitSeconds(double seconds);
    std::optional<std::string> Pointer(engine::PointerAction action, engine::Vec2 position);
    std::optional<std::string> Key(const engine::KeyPress& press);
    std::optional<std::string> Tap(const std::string& name);
    std::optional<std::string> Drag(const DragCommand& drag);
    std::optional<std::string> Slide(const SlideCommand& slide);
    std::optional<std::string> Screenshot(const std::string& path);
    void Dump(std::ostream& out);

    engine::FrameDriver& driver_;
    SoundTap sounds_;
    Screenshots screenshots_;
    engine::Vec2 pointer_;
    bool quit_ = false;
};

}  // namespace wordloop::automation
